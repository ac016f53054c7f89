/*
 * A plain-text box that turns key presses and pastes into signals or plain text. Enter becomes a
 * send request; pasted content is tried as local files, then as a picture, then as a path, and
 * only what remains is inserted. Every text change sets the fixed height again.
 */
#include "editor/assistant/chat_input.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "core/assistant/chat_send.h"
#include "core/util/jsnum.h"

namespace tw::editor {
namespace {
constexpr int kMaxHeight = 120;
}

ChatInput::ChatInput(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("twChatInput"));
  setTabChangesFocus(true);
  setPlaceholderText(idlePlaceholder());
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QPlainTextEdit::textChanged, this, &ChatInput::fitHeight);
  fitHeight();
}

QString ChatInput::idlePlaceholder() {
  return QStringLiteral(
      "描述你要的场景 / 角色 / 怪物，或输入 /命令；参考文件可直接 Ctrl+V 粘贴（Shift+Enter 换行）");
}

bool ChatInput::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasUrls() || source->hasImage() || source->hasText();
}

void ChatInput::insertFromMimeData(const QMimeData* source) {
  QStringList files;
  // Web links have no local path and are skipped, so a copied link falls through to its text.
  for (const QUrl& url : source->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  if (!files.isEmpty()) {
    emit filesPasted(files);
    return;
  }
  if (source->hasImage()) {
    const QImage image = qvariant_cast<QImage>(source->imageData());
    if (!image.isNull()) {
      emit picturePasted(image);
      return;
    }
  }
  if (!source->hasText()) return;
  const QString text = source->text();
  if (pasted_text_is_path(js::trim(text.toStdString()))) {
    emit pathPasted();
    return;
  }
  insertPlainText(text);
}

void ChatInput::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
    event->accept();
    emit sendRequested();
    return;
  }
  // Qt's own Shift+Enter puts a line separator inside the same block, which fitHeight() would not
  // count as a line.
  if (enter) {
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ChatInput::fitHeight() {
  // With a 17-pixel line and a 14-pixel frame, 3 blocks give 65 pixels; 10 would give 184 and are
  // held at 120, where the scroll bar takes over.
  const int lines = std::max(1, document()->blockCount());
  const int line = fontMetrics().lineSpacing();
  const int frame =
      int(document()->documentMargin() * 2) + contentsMargins().top() + contentsMargins().bottom() + 6;
  setFixedHeight(std::min(kMaxHeight, lines * line + frame));
}
}  // namespace tw::editor
