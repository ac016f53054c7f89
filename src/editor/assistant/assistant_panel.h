#pragma once
// The assistant panel under the page: header with the model and "模型设置", the conversation,
// the running request (streamed "思考过程", steps, "停止"), the attachments and the text box.
// A message starting with "/" runs as a command script on the editor's command context, right
// away and without any model; everything else goes to the configured model through run_agent,
// every command one undo step of the editor. Leaving the editor (the panel goes away, or a
// lesson switches the document) stops a running request.
//
// Reference files: the panel keeps the attachments and their rules (order, failures reported,
// the same name and size once, at most five). Reading a file is pluggable: setReferenceReader()
// takes the files to read (from 📎 or pasted file addresses); each finished file comes back
// through attachReference(), and setReading(true/false) marks the time in between (📎 is
// disabled meanwhile). A reading chip ("◐ 读取中…") goes into attachmentRow() with
// addAttachmentWidget(). Without a reader the files are read here, in this process.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/assistant/agent.h"
#include "core/assistant/reference_file.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tw::editor {
class AiSettingsDialog;
class AttachmentChip;
class ChatBubble;
class ChatInput;
class EditorSession;
class LiveReply;

class AssistantPanel final : public QFrame {
  Q_OBJECT
 public:
  enum class Speaker { User, Bot, Error };

  AssistantPanel(EditorSession& session, QWidget* parent = nullptr);
  ~AssistantPanel() override;

  // What the send button and Enter do with the text box.
  void send();
  // "停止": the running request ends at its current model request; done commands stay.
  void stop();
  bool running() const { return bool(run_); }
  // The conversation so far as "{mark} {text}" lines, for tests and accessibility.
  QStringList transcript() const;
  ChatInput* input() const { return input_; }
  LiveReply* live() const { return live_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* stopButton() const { return stop_; }
  QLabel* note() const { return note_; }
  // "模型设置": the settings dialog (one at a time).
  AiSettingsDialog* openSettings();

  // Reference files (see above).
  using ReferenceReader = std::function<void(const QStringList& paths)>;
  void setReferenceReader(ReferenceReader reader) { reader_ = std::move(reader); }
  void addFiles(const QStringList& paths);
  void attachReference(const ReferenceFile& file);
  void attachPicture(const QImage& image);
  void setReading(bool reading);
  QWidget* attachmentRow() const { return attachmentRow_; }
  void addAttachmentWidget(QWidget* widget);
  const std::vector<ReferenceFile>& attachments() const { return attachments_; }
  // Chips of the files of the last batch that could not be read (their errors as tooltips).
  const std::vector<AttachmentChip*>& failedChips() const { return failedChips_; }

 private:
  ChatBubble* addMessage(Speaker speaker, const QString& text, bool monospaced = false);
  void addReply(const AgentResult& result, const QString& notePrefix);
  void applyCollapsed();
  void showModel();
  void refreshInput();
  void setNote(const QString& text);
  void enterRunning();
  void leaveRunning();
  void startAgent(AgentRequest request, bool imagesSent);
  void finished(const AgentResult& result);
  void clearAttachments();
  void removeAttachment(AttachmentChip* chip);
  void clearFailed();
  void choose();

  struct Turn {
    bool user;
    std::string text;
  };

  EditorSession& session_;
  QToolButton* collapse_ = nullptr;
  QLabel* model_ = nullptr;
  QPointer<AiSettingsDialog> settingsDialog_;
  QWidget* body_ = nullptr;
  QWidget* empty_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* messages_ = nullptr;
  LiveReply* live_ = nullptr;
  QWidget* attachmentRow_ = nullptr;
  QHBoxLayout* attachmentLayout_ = nullptr;
  QLabel* note_ = nullptr;
  QWidget* visionWarning_ = nullptr;
  QLabel* visionText_ = nullptr;
  ChatInput* input_ = nullptr;
  QPushButton* attach_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* stop_ = nullptr;
  QStringList transcript_;
  std::vector<Turn> history_;
  std::vector<ReferenceFile> attachments_;
  std::vector<AttachmentChip*> chips_;
  std::vector<AttachmentChip*> failedChips_;
  QStringList noteMessages_;
  bool droppedNoted_ = false;
  bool reading_ = false;
  int pasted_ = 0;
  ReferenceReader reader_;

  // The running request.
  std::shared_ptr<AgentRun> run_;
  bool stoppedByUser_ = false;
  bool imagesSent_ = false;
  AgentRequest request_;
  QString notePrefix_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
}  // namespace tw::editor
