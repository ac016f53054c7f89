#pragma once
// One undo step per focus session of a text field: the gesture begins when the field gains the
// focus and ends when it loses it (or goes away), so every keystroke in between is one step.
#include <QObject>
#include <QString>

class QWidget;

namespace tw::editor {
class EditorContext;

class FocusGesture final : public QObject {
 public:
  FocusGesture(QWidget* field, EditorContext& ctx, QString label);
  ~FocusGesture() override;
  bool active() const { return active_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish();
  EditorContext& ctx_;
  QString label_;
  bool active_ = false;
};
}  // namespace tw::editor
