/*
 * Turns one chat message into a widget: a narrow speaker mark on the left and a column with the
 * text on the right. Thoughts and agent steps are added to that column afterwards as folded
 * sections, in the order the setters are called. The free functions reduce agent steps to text and
 * counts, and the step list is built from them.
 */
#include "editor/assistant/chat_bubble.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/util/jsnum.h"

namespace tw::editor {
namespace {
// PlainText stops Qt from detecting rich text, so markup in a message or command output is shown
// literally.
QLabel* plain(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}
}  // namespace

QString chatMark(ChatSpeaker speaker) {
  switch (speaker) {
    case ChatSpeaker::User:
      return QStringLiteral("你");
    case ChatSpeaker::Bot:
      return QStringLiteral("AI");
    case ChatSpeaker::Error:
      return QStringLiteral("!");
  }
  return {};
}

// Counts commands, not steps: a run_commands step with three commands plus a refused one with two
// gives 3. Steps of other tools add nothing.
int commandCount(const std::vector<AgentStep>& steps) {
  int n = 0;
  for (const auto& s : steps)
    if (s.name == "run_commands" && !s.refused) n += int(step_commands(s).size());
  return n;
}

// Outputs of a command run are joined by line breaks, skipping empty ones:
// [{"output":"a"},{"output":""},{"output":"b"}] gives "a" and "b" on two lines. Refused steps,
// other tools and output that is not a JSON array are returned unchanged.
std::string stepOutputText(const AgentStep& step) {
  if (step.name != "run_commands" || step.refused) return step.output;
  const Json ran = try_parse_json(step.output);
  if (!ran.is_array()) return step.output;
  std::string text;
  for (const auto& entry : ran) {
    if (!entry.is_object()) continue;
    const std::string out = entry.value("output", "");
    if (out.empty()) continue;
    if (!text.empty()) text += "\n";
    text += out;
  }
  return text;
}

// Fills a temporary step so that step_commands can be reused on a bare name and arguments. The
// tool name is the fallback when it yields no commands.
QString stepTitle(const std::string& name, const Json& args) {
  AgentStep s;
  s.name = name;
  s.args = args;
  const std::vector<std::string> lines = step_commands(s);
  if (lines.empty()) return QString::fromStdString(name);
  QStringList parts;
  for (const auto& l : lines) parts << QString::fromStdString(l);
  return parts.join(QStringLiteral("；"));
}

ChatBubble::ChatBubble(ChatSpeaker speaker, const QString& text, bool monospaced, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("twChatBubble"));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  auto* mark = new QLabel(chatMark(speaker), this);
  mark->setObjectName(QStringLiteral("twChatMark"));
  mark->setFixedWidth(22);
  mark->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  h->addWidget(mark, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  text_ = plain(text, this);
  text_->setObjectName(speaker == ChatSpeaker::Error ? QStringLiteral("twChatError")
                                                     : QStringLiteral("twChatText"));
  if (speaker == ChatSpeaker::Error) text_->setProperty("error", true);
  if (monospaced) {
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping, columns aligned by spaces in fixed-width text stay aligned.
    text_->setWordWrap(false);
  }
  column->addWidget(text_);
  h->addLayout(column, 1);
}

// Hides content behind a toggle and appends both to the text column. Content should already be a
// child of this bubble, since the handler uses the raw pointer for as long as the toggle lives.
QToolButton* ChatBubble::fold(const QString& title, QWidget* content) {
  auto* toggle = new QToolButton(this);
  toggle->setCheckable(true);
  toggle->setText(QStringLiteral("▸ ") + title);
  toggle->setObjectName(QStringLiteral("twChatFold"));
  content->setVisible(false);
  connect(toggle, &QToolButton::toggled, this, [toggle, content, title](bool open) {
    content->setVisible(open);
    toggle->setText((open ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + title);
  });
  // Index 1 is the text column only because the constructor adds the mark first and the column
  // second; the static casts are unchecked, so a change there must be matched here.
  auto* column = static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(1)->layout());
  column->addWidget(toggle, 0, Qt::AlignLeft);
  column->addWidget(content);
  return toggle;
}

void ChatBubble::setThoughts(const QString& thoughts) {
  if (thoughts.isEmpty()) return;
  QLabel* body = plain(thoughts, this);
  body->setObjectName(QStringLiteral("twHint"));
  thoughtsToggle_ =
      fold(QStringLiteral("思考过程 · %1 字").arg(js::code_points(thoughts.toStdString())), body);
}

void ChatBubble::setSteps(const std::vector<AgentStep>& steps) {
  if (steps.empty()) return;
  auto* list = new QWidget(this);
  auto* v = new QVBoxLayout(list);
  v->setContentsMargins(8, 0, 0, 0);
  v->setSpacing(4);
  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  int i = 0;
  for (const AgentStep& s : steps) {
    const std::vector<std::string> lines = step_commands(s);
    QStringList head;
    for (const auto& l : lines) head << QString::fromStdString(l);
    if (head.isEmpty()) head << QString::fromStdString(s.name);
    // The number is filled in first, then the two texts in a single arg call, so a "%3" inside a
    // command stays literal. A failed second step with commands a and b reads "2. a", then "b（失败）"
    // on the next line.
    QLabel* title =
        plain(QStringLiteral("%1. %2%3")
                  .arg(++i)
                  .arg(head.join(QLatin1Char('\n')), s.ok ? QString() : QStringLiteral("（失败）")),
              list);
    title->setFont(mono);
    if (!s.ok) title->setProperty("error", true);
    // The limit of 600 applies to the joined output, so all commands of a step share it.
    QLabel* output = plain(QString::fromStdString(js::utf16_cut(stepOutputText(s), 600)), list);
    output->setObjectName(QStringLiteral("twHint"));
    output->setFont(mono);
    v->addWidget(title);
    v->addWidget(output);
  }
  // The title can differ from the numbering inside, because one entry may hold several commands
  // and refused steps are listed but not counted.
  stepsToggle_ = fold(QStringLiteral("执行了 %1 条命令").arg(commandCount(steps)), list);
}
}  // namespace tw::editor
