/*
 * Watches the events of the whole application until a key press yields a code, Escape is pressed
 * or cancel() is called, then removes the filter and hands the result to the callback once.
 */
#include "editor/settings/key_capture.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/model/key_codes.h"
#include "platform/key_event_codes.h"

namespace tw::editor {

KeyCapture::KeyCapture(std::function<void(const std::string&)> done, QObject* parent)
    : QObject(parent), done_(std::move(done)) {
  qApp->installEventFilter(this);
}

KeyCapture::~KeyCapture() {
  if (qApp) qApp->removeEventFilter(this);
}

void KeyCapture::cancel() {
  finish({});
}

void KeyCapture::finish(const std::string& code) {
  if (!active_) return;
  active_ = false;
  qApp->removeEventFilter(this);
  // Moved to a local so that the callable stays alive even if the callback releases this capture.
  auto done = std::move(done_);
  if (done) done(code);
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
  if (!active_) return QObject::eventFilter(watched, event);
  const auto type = event->type();
  if (type == QEvent::ShortcutOverride || type == QEvent::KeyRelease) {
    event->accept();
    return true;  // no shortcut fires while a key is being taken
  }
  if (type != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat()) return true;
  if (key->key() == Qt::Key_Escape) {
    finish({});
    return true;
  }
  std::string code = key_event_code(*key);
  if (code.empty()) code = key_from_name(key->text().toStdString());
  // A key that neither route can name leaves the capture waiting, though its press is still
  // consumed.
  if (!code.empty()) finish(code);
  return true;
}
}  // namespace tw::editor
