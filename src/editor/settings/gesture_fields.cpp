/*
 * Ties a begin/end pair on the editor context to the focus of an input field: focus in opens the
 * gesture, focus out closes it, and a flag keeps repeated calls from unbalancing the pair. The
 * three field classes apply this to text, whole and decimal input.
 */
#include "editor/settings/gesture_fields.h"

#include <QSignalBlocker>

#include "editor/shell/editor_context.h"

namespace tw::editor {

FieldGesture::FieldGesture(EditorContext& context, QString label)
    : context_(&context), label_(std::move(label)) {}

// A field destroyed while focused still ends its gesture.
FieldGesture::~FieldGesture() {
  close();
}

void FieldGesture::open() {
  if (open_ || !context_) return;
  open_ = true;
  context_->begin(label_);
}

void FieldGesture::close() {
  if (!open_) return;
  open_ = false;
  if (context_) context_->end();
}

GestureLineEdit::GestureLineEdit(EditorContext& context, const QString& label, QWidget* parent)
    : QLineEdit(parent), gesture_(context, label) {}

void GestureLineEdit::showText(const QString& t) {
  if (hasFocus() || text() == t) return;
  setText(t);
  setCursorPosition(0);
}

void GestureLineEdit::focusInEvent(QFocusEvent* e) {
  gesture_.open();
  QLineEdit::focusInEvent(e);
}

void GestureLineEdit::focusOutEvent(QFocusEvent* e) {
  // The base handler goes first because it can emit editingFinished, and an apply made from that
  // signal must still fall inside the gesture.
  QLineEdit::focusOutEvent(e);
  gesture_.close();
}

GestureSpinBox::GestureSpinBox(EditorContext& context, const QString& label, QWidget* parent)
    : QSpinBox(parent), gesture_(context, label) {
  // Strong focus takes Tab and clicks but not the wheel, so scrolling over the box does not open a
  // gesture.
  setFocusPolicy(Qt::StrongFocus);
}

void GestureSpinBox::showValue(int v) {
  if (hasFocus() || value() == v) return;
  QSignalBlocker block(this);
  setValue(v);
}

void GestureSpinBox::focusInEvent(QFocusEvent* e) {
  gesture_.open();
  QSpinBox::focusInEvent(e);
}

void GestureSpinBox::focusOutEvent(QFocusEvent* e) {
  QSpinBox::focusOutEvent(e);
  gesture_.close();
}

GestureDoubleSpinBox::GestureDoubleSpinBox(EditorContext& context, const QString& label, QWidget* parent)
    : QDoubleSpinBox(parent), gesture_(context, label) {
  setFocusPolicy(Qt::StrongFocus);
}

void GestureDoubleSpinBox::showValue(double v) {
  if (hasFocus() || value() == v) return;
  QSignalBlocker block(this);
  setValue(v);
}

void GestureDoubleSpinBox::focusInEvent(QFocusEvent* e) {
  gesture_.open();
  QDoubleSpinBox::focusInEvent(e);
}

void GestureDoubleSpinBox::focusOutEvent(QFocusEvent* e) {
  QDoubleSpinBox::focusOutEvent(e);
  gesture_.close();
}
}  // namespace tw::editor
