#include "editor/assistant/assistant_panel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/assistant/ai_settings.h"
#include "core/assistant/command_table.h"
#include "core/util/jsnum.h"
#include "editor/assistant/ai_services.h"
#include "editor/assistant/ai_settings_dialog.h"
#include "editor/assistant/chat_input.h"
#include "editor/shell/editor_session.h"

namespace tw::editor {
namespace {
constexpr int kBodyHeight = 200;

QString markOf(AssistantPanel::Speaker s) {
  switch (s) {
    case AssistantPanel::Speaker::User:
      return QStringLiteral("你");
    case AssistantPanel::Speaker::Bot:
      return QStringLiteral("AI");
    case AssistantPanel::Speaker::Error:
      return QStringLiteral("!");
  }
  return {};
}
}  // namespace

AssistantPanel::AssistantPanel(EditorSession& session, QWidget* parent) : QFrame(parent), session_(session) {
  setObjectName(QStringLiteral("twAssistant"));
  setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 4, 8, 6);
  v->setSpacing(4);

  auto* header = new QHBoxLayout;
  auto* dot = new QLabel(QStringLiteral("●"), this);
  dot->setObjectName(QStringLiteral("twAssistantDot"));
  auto* title = new QLabel(QStringLiteral("AI 助手"), this);
  title->setObjectName(QStringLiteral("twSection"));
  auto* badge = new QLabel(QStringLiteral("Tilwick Copilot"), this);
  badge->setObjectName(QStringLiteral("twHint"));
  auto* model = new QLabel(QStringLiteral("未配置"), this);
  model->setObjectName(QStringLiteral("twAssistantModel"));
  model->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  collapse_ = new QToolButton(this);
  collapse_->setObjectName(QStringLiteral("twAssistantCollapse"));
  collapse_->setFocusPolicy(Qt::NoFocus);
  connect(collapse_, &QToolButton::clicked, this,
          [this] { session_.setAssistantCollapsed(!session_.assistantCollapsed()); });
  header->addWidget(dot);
  header->addWidget(title);
  header->addWidget(badge);
  header->addStretch();
  auto* settings = new QPushButton(QStringLiteral("模型设置"), this);
  settings->setObjectName(QStringLiteral("twAssistantSettings"));
  settings->setToolTip(QStringLiteral("配置大模型"));
  connect(settings, &QPushButton::clicked, this, &AssistantPanel::openSettings);
  model_ = model;
  connect(&aiServices(), &AiServices::keysLoaded, this, &AssistantPanel::showModel);
  connect(&aiServices(), &AiServices::settingsSaved, this, &AssistantPanel::showModel);
  showModel();
  header->addWidget(model);
  header->addWidget(settings);
  header->addWidget(collapse_);
  v->addLayout(header);

  body_ = new QWidget(this);
  auto* bv = new QVBoxLayout(body_);
  bv->setContentsMargins(0, 0, 0, 0);
  bv->setSpacing(4);
  scroll_ = new QScrollArea(body_);
  scroll_->setObjectName(QStringLiteral("twAssistantLog"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* log = new QWidget(scroll_);
  messages_ = new QVBoxLayout(log);
  messages_->setContentsMargins(0, 0, 0, 0);
  messages_->setSpacing(6);
  empty_ = new QWidget(log);
  {
    auto* ev = new QVBoxLayout(empty_);
    ev->setContentsMargins(0, 0, 0, 0);
    auto* t = new QLabel(QStringLiteral("用一句话把游戏做出来"), empty_);
    t->setObjectName(QStringLiteral("twSection"));
    auto* h = new QLabel(
        QStringLiteral("你的要求会变成编辑器命令执行；也可以输入 /命令 手动执行（/help 列出全部命令）。"
                       "参考文件可以 Ctrl+V 粘贴，或点 📎 选择。"),
        empty_);
    h->setObjectName(QStringLiteral("twHint"));
    h->setWordWrap(true);
    ev->addWidget(t);
    ev->addWidget(h);
  }
  messages_->addWidget(empty_);
  messages_->addStretch();
  scroll_->setWidget(log);
  // The newest message stays in view: the range grows once the new row is laid out.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
          [bar = scroll_->verticalScrollBar()](int, int max) { bar->setValue(max); });
  bv->addWidget(scroll_, 1);

  auto* inputRow = new QHBoxLayout;
  auto* prompt = new QLabel(QStringLiteral("›"), body_);
  prompt->setObjectName(QStringLiteral("twSection"));
  input_ = new ChatInput(body_);
  auto* sendButton = new QPushButton(QStringLiteral("发送"), body_);
  sendButton->setObjectName(QStringLiteral("twAssistantSend"));
  sendButton->setProperty("primary", true);
  connect(input_, &ChatInput::sendRequested, this, &AssistantPanel::send);
  connect(sendButton, &QPushButton::clicked, this, &AssistantPanel::send);
  inputRow->addWidget(prompt, 0, Qt::AlignTop);
  inputRow->addWidget(input_, 1);
  inputRow->addWidget(sendButton, 0, Qt::AlignTop);
  bv->addLayout(inputRow);
  v->addWidget(body_);
  body_->setFixedHeight(kBodyHeight);

  connect(&session_, &EditorSession::assistantCollapsedChanged, this, &AssistantPanel::applyCollapsed);
  applyCollapsed();
}

void AssistantPanel::showModel() {
  const AiSettings s = aiServices().load();
  model_->setText(ai_configured(s) ? QString::fromStdString(js::trim(s.model)) : QStringLiteral("未配置"));
}

AiSettingsDialog* AssistantPanel::openSettings() {
  if (settingsDialog_) {
    settingsDialog_->raise();
    settingsDialog_->activateWindow();
    return settingsDialog_;
  }
  auto* dialog =
      new AiSettingsDialog([this](const QString& text) { session_.toast(text, ToastKind::Ok); }, window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  settingsDialog_ = dialog;
  dialog->open();
  return dialog;
}

void AssistantPanel::applyCollapsed() {
  const bool collapsed = session_.assistantCollapsed();
  body_->setVisible(!collapsed);
  collapse_->setText(collapsed ? QStringLiteral("▴") : QStringLiteral("▾"));
  collapse_->setToolTip(collapsed ? QStringLiteral("展开 AI 对话框") : QStringLiteral("收起 AI 对话框"));
}

void AssistantPanel::send() {
  const QString typed = input_->toPlainText();
  const QString text = QString::fromStdString(js::trim(typed.toStdString()));
  if (text.isEmpty()) return;
  input_->clear();
  addMessage(Speaker::User, text);
  if (text.startsWith(QLatin1Char('/'))) {
    const CommandResult result = run_script(text.mid(1).toStdString(), session_.commandContext());
    QStringList lines;
    for (const auto& line : result.lines) lines << QString::fromStdString(line);
    addMessage(result.ok ? Speaker::Bot : Speaker::Error,
               lines.isEmpty() ? QStringLiteral("（无输出）") : lines.join(QLatin1Char('\n')), true);
    // A command that opens another scene moves the focus to its tab: the next message is typed
    // here all the same.
    input_->setFocus();
    return;
  }
  addMessage(Speaker::Error,
             QStringLiteral("还没有配置大模型。点右上角「模型设置」填 API Key，或先用 /help 看 CLI 命令。"));
}

void AssistantPanel::addMessage(Speaker speaker, const QString& text, bool monospaced) {
  empty_->hide();
  auto* row = new QWidget(messages_->parentWidget());
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  auto* mark = new QLabel(markOf(speaker), row);
  mark->setObjectName(QStringLiteral("twChatMark"));
  mark->setFixedWidth(22);
  mark->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* body = new QLabel(text, row);
  body->setObjectName(speaker == Speaker::Error ? QStringLiteral("twChatError")
                                                : QStringLiteral("twChatText"));
  body->setTextFormat(Qt::PlainText);
  body->setWordWrap(!monospaced);
  body->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (monospaced) body->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  h->addWidget(mark);
  h->addWidget(body, 1);
  messages_->insertWidget(messages_->count() - 1, row);
  transcript_ << markOf(speaker) + QLatin1Char(' ') + text;
}

QStringList AssistantPanel::transcript() const {
  return transcript_;
}
}  // namespace tw::editor
