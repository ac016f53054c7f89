/*
 * Filters events of the whole application and decides, before Qt matches shortcuts, who gets a
 * key. Ctrl+S runs the save callback, keys typed into an editable field are claimed for that
 * field, and the rest go on to the shortcuts.
 */
#include "editor/shell/keyboard_rules.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tw::editor {

bool isTextInput(const QWidget* w) {
  if (!w) return false;
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
  if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (qobject_cast<const QAbstractSpinBox*>(w)) return true;
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
  return false;
}

KeyboardRules::KeyboardRules(QWidget* scope, std::function<void()> save)
    : QObject(scope), scope_(scope), save_(std::move(save)) {
  qApp->installEventFilter(this);
}

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // A dialog is a window of its own, so its keys pass untouched, as do all keys while scope is
  // hidden.
  if (!widget || widget->window() != scope_->window() || !scope_->isVisible()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Other flags, such as the keypad's, are masked out. Ctrl+Shift+S keeps two flags, matches
  // neither test and does not save.
  const auto mods =
      key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (key->key() == Qt::Key_S && (mods == Qt::ControlModifier || mods == Qt::MetaModifier)) {
    // Holding the keys down saves once, yet the repeats are still consumed.
    if (!key->isAutoRepeat()) save_();
    key->accept();
    return true;  // handled here: the field never sees it, no other shortcut fires
  }
  if (isTextInput(QApplication::focusWidget())) {
    key->accept();  // the field takes the key instead of the window's shortcuts
    return false;
  }
  return false;
}

}  // namespace tw::editor
