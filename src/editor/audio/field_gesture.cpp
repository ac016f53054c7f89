/*
 * Turns focus events or slider presses into one paired begin and end on the editor context. open_
 * makes repeated calls harmless: a second begin() or a stray end() does nothing. Each gesture is a
 * child of its widget and is deleted with it.
 */
#include "editor/audio/field_gesture.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QWidget>

#include "editor/shell/editor_context.h"

namespace tw::editor {

FieldGesture::FieldGesture(QObject* owner, EditorContext& ctx, const QString& label)
    : QObject(owner), ctx_(&ctx), label_(label) {}

FieldGesture::~FieldGesture() {
  // Closes a gesture still open when the widget is destroyed, so the context is not left inside
  // one.
  end();
}

FieldGesture* FieldGesture::onFocus(QWidget* field, EditorContext& ctx, const QString& label) {
  auto* g = new FieldGesture(field, ctx, label);
  field->installEventFilter(g);
  return g;
}

FieldGesture* FieldGesture::onPress(QAbstractSlider* slider, EditorContext& ctx, const QString& label) {
  auto* g = new FieldGesture(slider, ctx, label);
  connect(slider, &QAbstractSlider::sliderPressed, g, &FieldGesture::begin);
  connect(slider, &QAbstractSlider::sliderReleased, g, &FieldGesture::end);
  return g;
}

void FieldGesture::begin() {
  if (open_ || !ctx_) return;
  open_ = true;
  ctx_->begin(label_);
}

void FieldGesture::end() {
  if (!open_) return;
  open_ = false;
  // ctx_ is a QPointer and reads null once the context is destroyed.
  if (ctx_) ctx_->end();
}

bool FieldGesture::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) begin();
  if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) end();
  return QObject::eventFilter(watched, event);
}

}  // namespace tw::editor
