#pragma once
// The assistant panel under the page: header with collapse, the conversation and the text box.
// A message starting with "/" runs as a command script on the editor's command context, right
// away and without any model; everything else needs a configured model.
#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tw::editor {
class AiSettingsDialog;
class ChatInput;
class EditorSession;

class AssistantPanel final : public QFrame {
  Q_OBJECT
 public:
  enum class Speaker { User, Bot, Error };

  AssistantPanel(EditorSession& session, QWidget* parent = nullptr);

  // What the send button and Enter do with the text box.
  void send();
  // The conversation so far as "{mark} {text}" lines, for tests and accessibility.
  QStringList transcript() const;
  ChatInput* input() const { return input_; }
  // "模型设置": the settings dialog (one at a time).
  AiSettingsDialog* openSettings();

 private:
  void addMessage(Speaker speaker, const QString& text, bool monospaced = false);
  void applyCollapsed();
  void showModel();

  EditorSession& session_;
  QToolButton* collapse_ = nullptr;
  QLabel* model_ = nullptr;
  QPointer<AiSettingsDialog> settingsDialog_;
  QWidget* body_ = nullptr;
  QWidget* empty_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* messages_ = nullptr;
  ChatInput* input_ = nullptr;
  QStringList transcript_;
};
}  // namespace tw::editor
