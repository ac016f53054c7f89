/*
 * Pairs every begin on the editor context with one end, either for a gesture driven by a view or
 * for the time a field has focus. An open_ flag in each class makes repeated begins and ends
 * harmless, and both destructors close what is still open.
 */
#include "editor/shell/edit_gesture.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "editor/shell/editor_context.h"

namespace tw::editor {

void EditGesture::begin(const QString& label) {
  if (open_) return;
  open_ = true;
  ctx_.begin(label);
}

void EditGesture::end() {
  if (!open_) return;
  open_ = false;
  ctx_.end();
}

namespace {
class FocusGesture final : public QObject {
 public:
  // The field is the parent, so the filter is deleted with it, and a session still open then is
  // closed by the destructor.
  FocusGesture(QWidget* field, EditorContext& ctx, QString label)
      : QObject(field), ctx_(&ctx), label_(std::move(label)) {}
  ~FocusGesture() override { end(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && ctx_ && !open_) {
      open_ = true;
      ctx_->begin(label_);
    } else if (event->type() == QEvent::FocusOut) {
      end();
    }
    // The base filter returns false, so the field still handles its focus events normally.
    return QObject::eventFilter(watched, event);
  }

 private:
  void end() {
    if (!open_) return;
    open_ = false;
    if (ctx_) ctx_->end();  // a context that went away first is not told
  }
  QPointer<EditorContext> ctx_;
  QString label_;
  bool open_ = false;
};
}  // namespace

void groupFocusEdits(QWidget* field, EditorContext& ctx, const QString& label) {
  field->installEventFilter(new FocusGesture(field, ctx, label));
}

}  // namespace tw::editor
