#include "editor/assistant/chat_input.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace tw::editor {
namespace {
constexpr int kMaxHeight = 120;
}

ChatInput::ChatInput(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("twChatInput"));
  setTabChangesFocus(true);
  setPlaceholderText(QStringLiteral(
      "描述你要的场景 / 角色 / 怪物，或输入 /命令；参考文件可直接 Ctrl+V 粘贴（Shift+Enter 换行）"));
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QPlainTextEdit::textChanged, this, &ChatInput::fitHeight);
  fitHeight();
}

void ChatInput::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
    event->accept();
    emit sendRequested();
    return;
  }
  if (enter) {
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ChatInput::fitHeight() {
  const int lines = std::max(1, document()->blockCount());
  const int line = fontMetrics().lineSpacing();
  const int frame =
      int(document()->documentMargin() * 2) + contentsMargins().top() + contentsMargins().bottom() + 6;
  setFixedHeight(std::min(kMaxHeight, lines * line + frame));
}
}  // namespace tw::editor
