#pragma once
// The assistant's text box: one line that grows with its text up to 120 pixels; Enter sends,
// Shift+Enter starts a new line.
#include <QPlainTextEdit>

namespace tw::editor {
class ChatInput final : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ChatInput(QWidget* parent = nullptr);

 signals:
  void sendRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fitHeight();
};
}  // namespace tw::editor
