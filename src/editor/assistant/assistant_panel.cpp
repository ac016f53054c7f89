/*
 * Runs the chat between the user and the model that works on the project. send() takes the typed
 * text and the attachments: a line starting with a slash runs locally as a command, other text
 * becomes an AgentRequest for startAgent(). While the run lasts, its events feed the live reply;
 * finished() then turns the result into a message, or starts one more run without pictures. run_
 * marks the busy state, refreshInput() derives the controls from it, and addMessage() feeds log,
 * transcript and history. The run's callbacks hold alive_ weakly and do nothing once the panel is
 * gone.
 */
#include "editor/assistant/assistant_panel.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/assistant/ai_settings.h"
#include "core/assistant/chat_send.h"
#include "core/assistant/command_table.h"
#include "core/util/jsnum.h"
#include "editor/assistant/ai_services.h"
#include "editor/assistant/ai_settings_dialog.h"
#include "editor/assistant/attachment_chip.h"
#include "editor/assistant/chat_bubble.h"
#include "editor/assistant/chat_input.h"
#include "editor/assistant/chat_texts.h"
#include "editor/assistant/live_reply.h"
#include "editor/shell/editor_session.h"
#include "platform/reference/reference_reader.h"

namespace tw::editor {
namespace {
constexpr int kBodyHeight = 200;
// Counts single messages, not exchanges: eight entries are about four questions with their
// answers.
constexpr std::size_t kHistoryTurns = 8;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

ChatSpeaker speaker_of(AssistantPanel::Speaker s) {
  switch (s) {
    case AssistantPanel::Speaker::User:
      return ChatSpeaker::User;
    case AssistantPanel::Speaker::Bot:
      return ChatSpeaker::Bot;
    default:
      return ChatSpeaker::Error;
  }
}

// A file read in this process (when no reader is installed).
ReferenceFile read_here(const QString& path) {
  // Name, kind and type are filled in before the first check, so that each failed_reference()
  // below gets them.
  QFileInfo info(path);
  ReferenceFile f;
  f.name = info.fileName().toStdString();
  f.kind = reference_kind(f.name, "");
  f.mediaType = media_type_for_name(f.name);
  if (!info.isFile()) return failed_reference(f, "无法读取文件：" + path.toStdString());
  f.size = info.size();
  // Checked on the file's size, before a byte is read. Unknown kinds skip this and go on without
  // opening the file at all, with empty content.
  if (f.kind != ReferenceKind::Unknown && f.size > kReferenceFileLimit)
    return failed_reference(f, platform::reference_too_big_text(f.name, f.size));
  if (f.kind == ReferenceKind::Unknown) return platform::read_reference_file({}, f.name, f.mediaType, f.size);
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return failed_reference(f, "无法读取文件：" + path.toStdString());
  // One byte past the limit is enough to show that a file has grown too large since its size was
  // taken, without reading all of it.
  const QByteArray bytes = file.read(kReferenceFileLimit + 1);
  return platform::read_reference_file(std::string_view(bytes.constData(), std::size_t(bytes.size())), f.name,
                                       f.mediaType, bytes.size());
}
}  // namespace

// Builds the widgets from top to bottom, then connects the signals. The three calls at the end set
// the first state; they read members made on the way, so they have to stay last.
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
  model_ = new QLabel(QStringLiteral("未配置"), this);
  model_->setObjectName(QStringLiteral("twAssistantModel"));
  model_->setTextFormat(Qt::PlainText);
  model_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* settings = new QPushButton(QStringLiteral("模型设置"), this);
  settings->setObjectName(QStringLiteral("twAssistantSettings"));
  settings->setToolTip(QStringLiteral("配置大模型"));
  connect(settings, &QPushButton::clicked, this, &AssistantPanel::openSettings);
  collapse_ = new QToolButton(this);
  collapse_->setObjectName(QStringLiteral("twAssistantCollapse"));
  collapse_->setFocusPolicy(Qt::NoFocus);
  // Only the session is changed here. The widgets follow in applyCollapsed() through
  // assistantCollapsedChanged, so a change made elsewhere shows in the same way.
  connect(collapse_, &QToolButton::clicked, this,
          [this] { session_.setAssistantCollapsed(!session_.assistantCollapsed()); });
  header->addWidget(dot);
  header->addWidget(title);
  header->addWidget(badge);
  header->addStretch();
  header->addWidget(model_);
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
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* log = new QWidget(scroll_);
  messages_ = new QVBoxLayout(log);
  messages_->setContentsMargins(0, 0, 4, 0);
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
    auto* chips = new QGridLayout;
    chips->setSpacing(6);
    int n = 0;
    for (const QString& text : quick_start_texts()) {
      auto* chip = new QPushButton(empty_);
      // Only the label is shortened to 300 pixels; the tooltip and the click handler keep the full
      // text. The Ignored width policy stops a long label from widening the panel.
      chip->setText(chip->fontMetrics().elidedText(text, Qt::ElideRight, 300));
      chip->setObjectName(QStringLiteral("twQuickStart"));
      chip->setToolTip(text);
      chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      chip->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
      connect(chip, &QPushButton::clicked, this, [this, text] {
        input_->setPlainText(text);
        input_->setFocus();
        input_->moveCursor(QTextCursor::End);
      });
      chips->addWidget(chip, n / 2, n % 2);
      ++n;
    }
    ev->addLayout(chips);
  }
  messages_->addWidget(empty_);
  // This stretch stays the last item: new bubbles go in at count() - 1 or before the live reply,
  // which keeps a short log at the top.
  messages_->addStretch();
  scroll_->setWidget(log);
  // The newest entry stays in view: the range grows once the new row is laid out.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
          [bar = scroll_->verticalScrollBar()](int, int max) { bar->setValue(max); });
  bv->addWidget(scroll_, 1);

  attachmentRow_ = new QWidget(body_);
  // Order in this row: accepted chips, failed chips, widgets from addAttachmentWidget(), then the
  // stretch. The insert positions in attachReference() are worked out from the two chip lists and
  // rely on it.
  attachmentLayout_ = new QHBoxLayout(attachmentRow_);
  attachmentLayout_->setContentsMargins(22, 0, 0, 0);
  attachmentLayout_->setSpacing(4);
  attachmentLayout_->addStretch();
  attachmentRow_->hide();
  bv->addWidget(attachmentRow_);
  note_ = new QLabel(body_);
  note_->setObjectName(QStringLiteral("twAssistantNote"));
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  note_->setProperty("error", true);
  note_->hide();
  bv->addWidget(note_);
  visionWarning_ = new QWidget(body_);
  {
    auto* h = new QHBoxLayout(visionWarning_);
    h->setContentsMargins(22, 0, 0, 0);
    visionText_ = new QLabel(visionWarning_);
    visionText_->setTextFormat(Qt::PlainText);
    visionText_->setObjectName(QStringLiteral("twHint"));
    auto* change = new QPushButton(QStringLiteral("换个能看图的模型"), visionWarning_);
    connect(change, &QPushButton::clicked, this, &AssistantPanel::openSettings);
    h->addWidget(visionText_);
    h->addWidget(change);
    h->addStretch();
  }
  visionWarning_->hide();
  bv->addWidget(visionWarning_);

  auto* inputRow = new QHBoxLayout;
  auto* prompt = new QLabel(QStringLiteral("›"), body_);
  prompt->setObjectName(QStringLiteral("twSection"));
  input_ = new ChatInput(body_);
  attach_ = new QPushButton(QStringLiteral("📎"), body_);
  attach_->setObjectName(QStringLiteral("twAssistantAttach"));
  attach_->setToolTip(
      QStringLiteral("添加参考文件（图片 / TXT / CSV / Excel / PDF），也可以直接 Ctrl+V 粘贴"));
  connect(attach_, &QPushButton::clicked, this, &AssistantPanel::choose);
  send_ = new QPushButton(QStringLiteral("发送"), body_);
  send_->setObjectName(QStringLiteral("twAssistantSend"));
  send_->setProperty("primary", true);
  stop_ = new QPushButton(QStringLiteral("停止"), body_);
  stop_->setObjectName(QStringLiteral("twAssistantStop"));
  stop_->hide();
  // This signal does not pass through the send button's enabled state, so send() checks for a
  // running request and empty input itself.
  connect(input_, &ChatInput::sendRequested, this, &AssistantPanel::send);
  connect(input_, &QPlainTextEdit::textChanged, this, &AssistantPanel::refreshInput);
  connect(input_, &ChatInput::filesPasted, this, &AssistantPanel::addFiles);
  connect(input_, &ChatInput::picturePasted, this, &AssistantPanel::attachPicture);
  connect(input_, &ChatInput::pathPasted, this, [this] { setNote(QString::fromUtf8(kPastedPathText)); });
  connect(send_, &QPushButton::clicked, this, &AssistantPanel::send);
  connect(stop_, &QPushButton::clicked, this, &AssistantPanel::stop);
  inputRow->addWidget(prompt, 0, Qt::AlignTop);
  inputRow->addWidget(input_, 1);
  inputRow->addWidget(attach_, 0, Qt::AlignTop);
  inputRow->addWidget(send_, 0, Qt::AlignTop);
  inputRow->addWidget(stop_, 0, Qt::AlignTop);
  bv->addLayout(inputRow);

  auto* generators = new QHBoxLayout;
  generators->setContentsMargins(22, 0, 0, 0);
  generators->setSpacing(4);
  auto* group = new QLabel(QStringLiteral("按资源类型生成"), body_);
  group->setObjectName(QStringLiteral("twHint"));
  generators->addWidget(group);
  auto* request = new QToolButton(body_);
  request->setText(QStringLiteral("提交需求"));
  request->setToolTip(QStringLiteral("直接写需求：点一下聚焦输入框，打字描述你要的东西"));
  connect(request, &QToolButton::clicked, this, [this] { input_->setFocus(); });
  generators->addWidget(request);
  for (const ChatTemplate& t : chat_templates()) {
    auto* b = new QToolButton(body_);
    b->setText(t.label);
    b->setToolTip(t.tooltip);
    b->setProperty("template", t.id);
    connect(b, &QToolButton::clicked, this, [this, text = t.text] {
      input_->setPlainText(text);
      input_->setFocus();
      input_->moveCursor(QTextCursor::End);
    });
    generators->addWidget(b);
  }
  generators->addStretch();
  bv->addLayout(generators);
  v->addWidget(body_);
  body_->setFixedHeight(kBodyHeight);

  connect(&session_, &EditorSession::assistantCollapsedChanged, this, &AssistantPanel::applyCollapsed);
  // A lesson that moves on installs another document: what was running belongs to the old one.
  connect(&session_, &EditorSession::documentReset, this, &AssistantPanel::stop);
  // These two connections bind to the services present now, so the application's own must be
  // installed before the panel is built.
  connect(&aiServices(), &AiServices::keysLoaded, this, &AssistantPanel::showModel);
  connect(&aiServices(), &AiServices::settingsSaved, this, [this] {
    showModel();
    refreshInput();
  });
  showModel();
  applyCollapsed();
  refreshInput();
}

AssistantPanel::~AssistantPanel() {
  // First, so that callbacks set off by cancel() find alive_ expired and leave the half-destroyed
  // panel alone.
  alive_.reset();
  if (run_) run_->cancel();
}

void AssistantPanel::showModel() {
  const AiSettings s = aiServices().load();
  model_->setText(ai_configured(s) ? q(js::trim(s.model)) : QStringLiteral("未配置"));
}

AiSettingsDialog* AssistantPanel::openSettings() {
  // One dialog at a time: a second request brings the open one forward. This rests on
  // settingsDialog_ being null again after WA_DeleteOnClose has destroyed the dialog.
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

// Hides the body only. The header with the button to open it again stays, and a running request is
// not stopped.
void AssistantPanel::applyCollapsed() {
  const bool collapsed = session_.assistantCollapsed();
  body_->setVisible(!collapsed);
  collapse_->setText(collapsed ? QStringLiteral("▴") : QStringLiteral("▾"));
  collapse_->setToolTip(collapsed ? QStringLiteral("展开 AI 对话框") : QStringLiteral("收起 AI 对话框"));
}

// Derives the controls below the log from run_, reading_, the attachments and the stored settings.
// Call it after changing one of them; it also runs on each edit of the input.
void AssistantPanel::refreshInput() {
  const bool busy = bool(run_);
  const bool hasText = !js::trim(input_->toPlainText().toStdString()).empty();
  send_->setEnabled(hasText || !attachments_.empty());
  send_->setVisible(!busy);
  stop_->setVisible(busy);
  attach_->setEnabled(!busy && !reading_);
  input_->setEnabled(!busy);
  input_->setPlaceholderText(busy ? QStringLiteral("正在执行，可点「停止」中断…")
                                  : ChatInput::idlePlaceholder());
  bool picture = false;
  for (const auto& f : attachments_) picture = picture || f.kind == ReferenceKind::Image;
  const AiSettings s = aiServices().load();
  const bool warn = picture && !supports_vision(s);
  if (warn) {
    const std::string model = js::trim(s.model);
    visionText_->setText(QStringLiteral("当前模型 %1 读不了图，图片会被跳过。")
                             .arg(model.empty() ? QStringLiteral("未配置") : q(model)));
  }
  visionWarning_->setVisible(warn);
  // The stretch is one item, so a count above 1 means the layout holds some widget, even one that
  // is in neither chip list.
  attachmentRow_->setVisible(!attachments_.empty() || !failedChips_.empty() ||
                             attachmentLayout_->count() > 1);
}

void AssistantPanel::setNote(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
}

// ---- attachments ---------------------------------------------------------------------------

void AssistantPanel::choose() {
  QStringList patterns;
  for (const char* ext : reference_extensions()) patterns << QStringLiteral("*.") + QString::fromUtf8(ext);
  const QStringList paths =
      QFileDialog::getOpenFileNames(this, QStringLiteral("添加参考文件"), QString(),
                                    QStringLiteral("参考文件 (%1)").arg(patterns.join(QLatin1Char(' '))));
  if (!paths.isEmpty()) addFiles(paths);
}

void AssistantPanel::addFiles(const QStringList& paths) {
  // A batch starts with an empty note and without the failed chips of the last one; an empty list
  // leaves both as they are. With a reader installed the paths go to it, else the files are read
  // here one after another.
  if (paths.isEmpty()) return;
  noteMessages_.clear();
  droppedNoted_ = false;
  setNote({});
  clearFailed();
  if (reader_) {
    reader_(paths);
    return;
  }
  for (const QString& p : paths) attachReference(read_here(p));
}

void AssistantPanel::attachPicture(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return;
  // The running number gives each pasted picture a name of its own; otherwise two pictures of
  // equal byte size would count as one in attachReference(). It goes up only once the PNG has been
  // made.
  ++pasted_;
  const std::string name = "粘贴的图片-" + std::to_string(pasted_) + ".png";
  noteMessages_.clear();
  droppedNoted_ = false;
  setNote({});
  clearFailed();
  attachReference(platform::read_reference_file(std::string_view(png.constData(), std::size_t(png.size())),
                                                name, "image/png", png.size()));
}

// Checks in this order: failed, already present, list full. A file that is already attached, by
// name and size, is thus ignored without a message even when the list is full.
void AssistantPanel::attachReference(const ReferenceFile& file) {
  auto report = [this](const std::string& message) {
    noteMessages_ << q(message);
    setNote(noteMessages_.join(QStringLiteral("；")));
  };
  if (!file.ok) {
    report(file.error);
    auto* chip = new AttachmentChip(file, attachmentRow_);
    connect(chip, &AttachmentChip::removeRequested, this, [this, chip] { removeAttachment(chip); });
    failedChips_.push_back(chip);
    // With two accepted chips the first failed one goes to 2 + 1 - 1 = 2, right after them. Its
    // file never enters attachments_, so it is not sent.
    attachmentLayout_->insertWidget(int(chips_.size() + failedChips_.size()) - 1, chip);
    refreshInput();
    return;
  }
  for (const auto& a : attachments_)
    if (a.name == file.name && a.size == file.size) return;
  if (int(attachments_.size()) >= kMaxReferenceFiles) {
    if (!droppedNoted_) report("最多一次带 5 个参考文件，多出来的没有加进来。");
    droppedNoted_ = true;
    return;
  }
  // attachments_ and chips_ run in parallel: entry i of one belongs to entry i of the other. Add
  // to and remove from both together, since removeAttachment() finds the file by the chip's index.
  attachments_.push_back(file);
  auto* chip = new AttachmentChip(file, attachmentRow_);
  connect(chip, &AttachmentChip::removeRequested, this, [this, chip] { removeAttachment(chip); });
  chips_.push_back(chip);
  attachmentLayout_->insertWidget(int(chips_.size()) - 1, chip);
  refreshInput();
}

void AssistantPanel::clearFailed() {
  for (AttachmentChip* c : failedChips_) {
    // deleteLater() waits for the event loop, so the chip is hidden at once.
    c->hide();
    c->deleteLater();
  }
  failedChips_.clear();
  refreshInput();
}

void AssistantPanel::removeAttachment(AttachmentChip* chip) {
  std::erase(failedChips_, chip);
  for (std::size_t i = 0; i < chips_.size(); ++i)
    if (chips_[i] == chip) {
      chips_.erase(chips_.begin() + std::ptrdiff_t(i));
      attachments_.erase(attachments_.begin() + std::ptrdiff_t(i));
      break;
    }
  // The chip is still sending removeRequested at this point and must not be deleted directly.
  chip->deleteLater();
  chip->hide();
  refreshInput();
}

void AssistantPanel::clearAttachments() {
  for (AttachmentChip* c : chips_) c->deleteLater();
  chips_.clear();
  attachments_.clear();
  refreshInput();
}

void AssistantPanel::setReading(bool reading) {
  reading_ = reading;
  refreshInput();
}

void AssistantPanel::addAttachmentWidget(QWidget* widget) {
  attachmentLayout_->insertWidget(attachmentLayout_->count() - 1, widget);
  refreshInput();
}

// ---- sending -------------------------------------------------------------------------------

void AssistantPanel::send() {
  if (run_) return;
  const std::string typed = input_->toPlainText().toStdString();
  const std::string text = js::trim(typed);
  if (text.empty() && attachments_.empty()) return;
  AiSettings settings = aiServices().load();

  // Commands run here without the model: "/help" calls run_script() with "help". Question and
  // answer still enter history_ through addMessage(), unless the answer is an error, so the model
  // sees them as earlier turns.
  if (!text.empty() && text[0] == '/') {
    if (!attachments_.empty()) {
      setNote(QString::fromUtf8(kSlashWithAttachmentsText));
      return;
    }
    input_->clear();
    addMessage(Speaker::User, q(text));
    const CommandResult result = run_script(text.substr(1), session_.commandContext());
    QStringList lines;
    for (const auto& line : result.lines) lines << q(line);
    addMessage(result.ok ? Speaker::Bot : Speaker::Error,
               lines.isEmpty() ? QStringLiteral("（无输出）") : lines.join(QLatin1Char('\n')), true);
    // A command that opens another scene moves the focus to its tab: the next message is typed
    // here all the same.
    input_->setFocus();
    return;
  }

  const ChatSend message = chat_send(text, attachments_);
  // Comes before the input is cleared, so the text and the pictures are kept for another model.
  if (!message.images.empty() && !supports_vision(settings)) {
    addMessage(Speaker::Error, q(images_unreadable_text(js::trim(settings.model))));
    return;  // the input keeps its text
  }
  // From here on the message counts as sent. The attachments stay, though, until finished() has a
  // good reply.
  input_->clear();
  setNote({});
  clearFailed();
  addMessage(Speaker::User, q(message.displayed));
  if (!ai_configured(settings)) {
    addMessage(
        Speaker::Error,
        QStringLiteral("还没有配置大模型。点右上角「模型设置」填 API Key，或先用 /help 看 CLI 命令。"));
    openSettings();
    return;
  }
  AgentRequest request;
  // The last eight earlier turns, without errors; the new message is the last of history_.
  const std::size_t earlier = history_.size() - 1;
  for (std::size_t i = earlier > kHistoryTurns ? earlier - kHistoryTurns : 0; i < earlier; ++i)
    request.history.push_back(
        Json{{"role", history_[i].user ? "user" : "assistant"}, {"content", history_[i].text}});
  request.text = message.modelText;
  request.images = message.images;
  // A retry goes straight to startAgent(), so the note it sets survives until its reply and is
  // dropped here for the next message.
  notePrefix_.clear();
  startAgent(std::move(request), !message.images.empty());
}

void AssistantPanel::enterRunning() {
  stoppedByUser_ = false;
  // On a retry the live reply of the first run is still there and is used again.
  if (!live_) {
    live_ = new LiveReply(messages_->parentWidget());
    messages_->insertWidget(messages_->count() - 1, live_);
  }
  refreshInput();
}

void AssistantPanel::leaveRunning() {
  if (live_) {
    live_->deleteLater();
    live_->hide();
    live_ = nullptr;
  }
  run_.reset();
  refreshInput();
  // After refreshInput(), because the input is disabled during a run and a disabled widget cannot
  // take the focus.
  input_->setFocus();
}

void AssistantPanel::startAgent(AgentRequest request, bool imagesSent) {
  const AiSettings settings = aiServices().load();
  // Kept for a retry, as request itself is moved into run_agent() below.
  request_ = request;
  imagesSent_ = imagesSent;
  AgentEvents events;
  std::weak_ptr<bool> alive = alive_;
  events.onRound = [this, alive](int n) {
    if (alive.expired() || !live_) return;
    live_->setStatus(QStringLiteral("第 %1 轮…").arg(n));
  };
  events.onDelta = [this, alive](ChatDeltaKind kind, const std::string& t) {
    if (alive.expired() || !live_) return;
    live_->addDelta(kind, t);
  };
  events.onToolStart = [this, alive](const std::string& name, const Json& args) {
    if (alive.expired() || !live_) return;
    live_->flush();
    // Reads the round back from the status line, whose second word by spaces is the number: "第 3
    // 轮…" gives 3. A status without spaces, such as the first "思考中…", gives 0. Changing the
    // wording in onRound means changing this too.
    const int round = live_->status().section(QLatin1Char(' '), 1, 1).toInt();
    const QString what = name == "run_commands" ? QStringLiteral("执行 ") + stepTitle(name, args)
                                                : QStringLiteral("读取 读取工程");
    live_->setStatus(QStringLiteral("第 %1 轮 · %2").arg(round).arg(what));
    live_->addPendingStep(name, args);
  };
  events.onToolEnd = [this, alive](const AgentStep& step) {
    if (alive.expired() || !live_) return;
    live_->finishStep(step);
  };
  enterRunning();
  live_->setStatus(QStringLiteral("思考中…"));
  // done may come before run_agent returns (settings refused): it then waits until run_ is set.
  auto started = std::make_shared<bool>(false);
  auto early = std::make_shared<std::optional<AgentResult>>();
  run_.reset();
  std::shared_ptr<AgentRun> run =
      run_agent(aiServices().http(), session_.commandContext(), settings, std::move(request),
                std::move(events), [this, alive, started, early](const AgentResult& r) {
                  if (alive.expired()) return;
                  if (!*started) {
                    *early = r;
                    return;
                  }
                  finished(r);
                });
  *started = true;
  // Until now run_ was null and enterRunning() could not show the busy state; the next call does.
  run_ = run;
  refreshInput();
  // Handled only after run_ is set: leaveRunning() clears run_, and an assignment after that would
  // leave the panel busy for good.
  if (*early) finished(**early);
}

void AssistantPanel::stop() {
  if (!run_) return;
  // Set before cancel(), which may report the end at once. The controls change back only when
  // finished() runs.
  stoppedByUser_ = true;
  run_->cancel();
}

void AssistantPanel::finished(const AgentResult& result) {
  if (live_) live_->flush();
  if (!result.ok && !stoppedByUser_ && retry_without_images(result, imagesSent_)) {
    // The model refused the pictures before anything ran: once more with the text only.
    const AiSettings settings = aiServices().load();
    const std::string note = no_image_note(js::trim(settings.model));
    // The same request with the pictures removed and a note added to the text; that note also
    // heads the reply through notePrefix_.
    AgentRequest again = request_;
    again.images.clear();
    again.text += "\n" + note;
    notePrefix_ = q(note) + QLatin1Char('\n');
    run_.reset();
    // Queued, because this still runs inside the callback of the old run. The live reply stays in
    // place, since leaveRunning() is skipped, and Qt drops the call if the panel is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this, again] { startAgent(again, false); }, Qt::QueuedConnection);
    return;
  }
  if (result.ok) {
    addReply(result, notePrefix_);
    // A failed or stopped run keeps the attachments for another try. After a retry imagesSent_ is
    // false, so the second condition is what clears them.
    if (imagesSent_ || !attachments_.empty()) clearAttachments();
  } else if (stoppedByUser_ || result.cancelled) {
    addMessage(Speaker::Bot, QStringLiteral("已停止。"));
  } else {
    addMessage(Speaker::Error, q(result.error));
  }
  leaveRunning();
}

void AssistantPanel::addReply(const AgentResult& result, const QString& notePrefix) {
  ChatBubble* bubble = addMessage(Speaker::Bot, notePrefix + q(result.reply));
  bubble->setThoughts(q(result.thoughts));
  bubble->setSteps(result.steps);
}

// A message enters the log and transcript_ whoever speaks; errors are kept out of history_, so
// they are not sent to the model later. Monospaced output differs only in the bubble.
ChatBubble* AssistantPanel::addMessage(Speaker speaker, const QString& text, bool monospaced) {
  empty_->hide();
  auto* bubble = new ChatBubble(speaker_of(speaker), text, monospaced, messages_->parentWidget());
  // Before the live bubble while a request runs, else last.
  int at = messages_->count() - 1;
  if (live_) at = messages_->indexOf(live_);
  messages_->insertWidget(at, bubble);
  transcript_ << chatMark(speaker_of(speaker)) + QLatin1Char(' ') + text;
  if (speaker != Speaker::Error) history_.push_back({speaker == Speaker::User, text.toStdString()});
  return bubble;
}

QStringList AssistantPanel::transcript() const {
  return transcript_;
}
}  // namespace tw::editor
