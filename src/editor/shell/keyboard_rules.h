#pragma once
// Window-wide keyboard rules: Ctrl+S always saves, even inside a text field; every other
// shortcut is left to the text input that has the focus (so Ctrl+Z edits the field, not the
// project, and F5 or "b" do nothing there).
#include <QObject>
#include <functional>

class QWidget;

namespace tw::editor {

// True for line edits, text areas, spin boxes and editable combo boxes.
bool isTextInput(const QWidget* widget);

class KeyboardRules : public QObject {
  Q_OBJECT
 public:
  // Watches key events for the window of `scope`; save runs on Ctrl+S.
  KeyboardRules(QWidget* scope, std::function<void()> save);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* scope_;
  std::function<void()> save_;
};
}  // namespace tw::editor
