/*
 * Brackets the time a widget has the focus with begin and end on the editor context, by filtering
 * that widget's events.
 */
#include "editor/windows/focus_gesture.h"

#include <QEvent>
#include <QWidget>

#include "editor/shell/editor_context.h"

namespace tw::editor {
FocusGesture::FocusGesture(QWidget* field, EditorContext& ctx, QString label)
    : QObject(field), ctx_(ctx), label_(std::move(label)) {
  field->installEventFilter(this);
}

// The field owns this object, so destroying a focused field still closes its gesture.
FocusGesture::~FocusGesture() {
  finish();
}

void FocusGesture::finish() {
  // Hide and FocusOut can both arrive; only the first may call end.
  if (!active_) return;
  active_ = false;
  ctx_.end();
}

bool FocusGesture::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && !active_) {
    active_ = true;
    ctx_.begin(label_);
  } else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
    finish();
  }
  return QObject::eventFilter(watched, event);
}
}  // namespace tw::editor
