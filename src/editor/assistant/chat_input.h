#pragma once
// The assistant's text box: one line that grows with its text up to 120 pixels; Enter sends,
// Shift+Enter starts a new line. Pasting never inserts rich text: files copied in a file
// manager and pictures become attachments, and a pasted file path is refused (its content
// cannot be read from the text).
#include <QImage>
#include <QPlainTextEdit>
#include <QStringList>

namespace tw::editor {
class ChatInput final : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ChatInput(QWidget* parent = nullptr);
  static QString idlePlaceholder();

 signals:
  void sendRequested();
  void filesPasted(const QStringList& paths);
  void picturePasted(const QImage& image);
  void pathPasted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void fitHeight();
};
}  // namespace tw::editor
