#pragma once
// One finished message of the conversation: the speaker mark ("你", "AI", "!") and the text,
// always plain text; a bot reply can carry a folded "思考过程" and a folded list of the steps
// it ran ("执行了 {n} 条命令").
#include <QWidget>
#include <vector>

#include "core/assistant/agent.h"

class QLabel;
class QToolButton;

namespace tw::editor {
enum class ChatSpeaker { User, Bot, Error };
QString chatMark(ChatSpeaker speaker);

// The number of commands over all run_commands steps that ran.
int commandCount(const std::vector<AgentStep>& steps);
// What a step's output shows: for commands, their output lines in order; else the tool's text.
std::string stepOutputText(const AgentStep& step);
// A step as the panel lists it: its commands joined by "；", or the tool name.
QString stepTitle(const std::string& name, const Json& args);

class ChatBubble final : public QWidget {
  Q_OBJECT
 public:
  ChatBubble(ChatSpeaker speaker, const QString& text, bool monospaced, QWidget* parent = nullptr);
  void setThoughts(const QString& thoughts);
  void setSteps(const std::vector<AgentStep>& steps);
  QLabel* textLabel() const { return text_; }
  QToolButton* thoughtsToggle() const { return thoughtsToggle_; }
  QToolButton* stepsToggle() const { return stepsToggle_; }

 private:
  QToolButton* fold(const QString& title, QWidget* content);

  QLabel* text_ = nullptr;
  QToolButton* thoughtsToggle_ = nullptr;
  QToolButton* stepsToggle_ = nullptr;
};
}  // namespace tw::editor
