/*
 * Builds the project's ROM while the dialog is being constructed, then shows the build log with
 * the cover, style and summary sections, or only the error. The outcome decides the title, the
 * sections and which export buttons work. Later changes go through fields: refreshButtons and
 * refreshCover derive the widgets' state from them, so each change needs the matching call. The
 * cartridge picture arrives through a future watcher that hands its result to finishCart.
 * installPublishDialog registers the function that opens the dialog in the editor's view slots.
 */
#include "editor/publish/publish_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "editor/publish/cart_style_cards.h"
#include "editor/publish/cover_generator.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/project_storage.h"
#include "editor/shell/view_slots.h"

namespace tw::editor {
namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QLabel* heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The scene to publish: the players' start scene, else the scene open in the editor.
std::string publishSceneId(const EditorSession& session) {
  const ProjectDocument& doc = session.document();
  // The start scene counts only if it is found in the document; an id that matches no scene falls
  // through to the scene open in the editor.
  if (find_scene(doc, doc.meta->playerSetup.start.sceneId)) return doc.meta->playerSetup.start.sceneId;
  return session.currentSceneId();
}

}  // namespace

PublishDialog::PublishDialog(EditorSession& session, QWidget* parent)
    : QDialog(parent), session_(session), project_(session.document()), sceneId_(publishSceneId(session)) {
  setObjectName(QStringLiteral("publishDialog"));
  romName_ = rom_file_name(project_);
  // The build comes before any widget is made, because the title, the sections, the footer and the
  // buttons all ask succeeded(). It runs inside the constructor, so the dialog appears only once
  // it is done.
  try {
    BuildOptions options;
    options.sceneId = sceneId_;
    result_ = build_rom(project_, options);
    // The build reports the scene it used; taking that id over keeps the dialog and the ROM on the
    // same scene.
    sceneId_ = result_->sceneId;
  } catch (const std::exception& e) {
    error_ = e.what();
    // The error becomes the only line of the log, so an exception without text still needs a
    // message.
    if (error_.empty()) error_ = "编译失败";
  }
  setWindowTitle(succeeded() ? QStringLiteral("发布 · NES ROM") : QStringLiteral("发布失败"));
  resize(760, 680);

  auto* v = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  v->addWidget(scroll, 1);
  buildSections(body);

  exportRow_ = new QWidget(this);
  auto* er = new QHBoxLayout(exportRow_);
  er->setContentsMargins(0, 0, 0, 0);
  er->addWidget(new QLabel(QStringLiteral("导出文件："), exportRow_));
  exportLink_ = new QLabel(exportRow_);
  exportLink_->setObjectName(QStringLiteral("publishExportLink"));
  exportLink_->setTextFormat(Qt::RichText);
  connect(exportLink_, &QLabel::linkActivated, this, [this] { openExportedFile(); });
  er->addWidget(exportLink_, 1);
  exportRow_->hide();
  v->addWidget(exportRow_);

  auto* footer = new QHBoxLayout;
  footer_ = new QLabel(footerText(), this);
  footer_->setObjectName(QStringLiteral("publishFooter"));
  footer->addWidget(footer_, 1);
  close_ = new QPushButton(QStringLiteral("关闭"), this);
  cartButton_ = new QPushButton(QStringLiteral("导出卡带图"), this);
  cartButton_->setObjectName(QStringLiteral("publishCart"));
  cartButton_->setToolTip(QStringLiteral(
      "导出仿红白机卡带图 PNG：1600×1140，与「Quorlin」的卡带图格式完全兼容，可直接选图载入；内嵌这份 "
      "ROM（约 1.6 MB 容量）"));
  nesButton_ = new QPushButton(QStringLiteral("导出 .nes"), this);
  nesButton_->setObjectName(QStringLiteral("publishNes"));
  nesButton_->setProperty("primary", true);
  // Enter in the dialog triggers this button when no other push button has the focus.
  nesButton_->setDefault(true);
  for (auto* b : {close_, cartButton_, nesButton_}) footer->addWidget(b);
  v->addLayout(footer);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(nesButton_, &QPushButton::clicked, this, &PublishDialog::exportNes);
  connect(cartButton_, &QPushButton::clicked, this, &PublishDialog::exportCartridge);
  connect(&cartWatcher_, &QFutureWatcher<CartOutcome>::finished, this,
          [this] { finishCart(cartWatcher_.result()); });
  // Comes last because it needs the export buttons to exist.
  refreshButtons();
}

PublishDialog::~PublishDialog() {
  // Cancelling a running cover keeps its done callback from reaching a dialog that no longer
  // exists; CoverGenerator promises no call after cancel().
  if (coverWorking_)
    if (auto g = coverGenerator()) g->cancel();
  // The order matters: with the connection cut first, the finished signal cannot call finishCart
  // on a dialog being destroyed. The wait then blocks until a running job has ended, so the job
  // does not outlive the dialog.
  cartWatcher_.disconnect(this);
  cartWatcher_.waitForFinished();
}

void PublishDialog::buildSections(QWidget* body) {
  auto* v = new QVBoxLayout(body);
  // A read-only text, one paragraph per line: long lines wrap (under their text, past the
  // number) and the log can be selected and copied.
  log_ = new QTextEdit(body);
  log_->setObjectName(QStringLiteral("publishLog"));
  log_->setReadOnly(true);
  log_->setAcceptRichText(false);
  log_->setLineWrapMode(QTextEdit::WidgetWidth);
  log_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const std::vector<std::string> lines = succeeded() ? result_->log : std::vector<std::string>{error_};
  const qreal indent = log_->fontMetrics().horizontalAdvance(QStringLiteral("00  "));
  QTextBlockFormat para;
  // The margin moves the whole paragraph right by the width of "00  ", and the negative indent
  // pulls its first line back by as much. The number thus stands at the edge and wrapped lines
  // start below the text.
  para.setLeftMargin(indent);
  para.setTextIndent(-indent);
  para.setBottomMargin(2);
  QTextCharFormat chars;
  if (!succeeded()) chars.setForeground(QColor(0xd0, 0x3b, 0x2c));
  QTextCursor cursor(log_->document());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A new document already has one empty block. The first line uses it; inserting a block here
    // would leave a blank line on top.
    if (i == 0)
      cursor.setBlockFormat(para);
    else
      cursor.insertBlock(para);
    // Numbers start at 1 and are padded to two digits, so the first line begins with "01  ". The
    // log text is filled in last, so a "%1" inside it is not taken for a marker.
    cursor.insertText(QStringLiteral("%1  %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(q(lines[i])), chars);
  }
  log_->moveCursor(QTextCursor::Start);
  log_->setMinimumHeight(succeeded() ? 240 : 80);
  v->addWidget(log_, succeeded() ? 1 : 0);  // the log takes the room the other sections leave
  // After a failed build the cover and style widgets are not created, which is why refreshCover
  // and chosenStyle test their pointers.
  if (!succeeded()) {
    v->addStretch(1);
    return;
  }
  v->addWidget(coverSection(body));
  v->addWidget(heading(QStringLiteral("卡带图样式"), body));
  // The style is remembered across dialogs: the stored preference selects the card, "classic" when
  // nothing is stored, and each click writes the new choice back at once.
  styles_ = new CartStyleCards(session_.preferences().get("tw.cartStyle").value_or("classic"), body);
  connect(styles_, &CartStyleCards::chosenChanged, this,
          [this](const QString& id) { session_.preferences().set("tw.cartStyle", id.toStdString()); });
  v->addWidget(styles_);
  v->addWidget(summarySection(body));
}

QWidget* PublishDialog::coverSection(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 8, 0, 0);
  v->addWidget(heading(QStringLiteral("游戏封面"), box));
  auto* row = new QHBoxLayout;
  coverPreview_ = new QLabel(box);
  coverPreview_->setObjectName(QStringLiteral("publishCoverPreview"));
  coverPreview_->setAccessibleDescription(QStringLiteral("AI 生成的游戏封面"));
  coverPreview_->setToolTip(QStringLiteral("AI 生成的游戏封面"));
  coverPreview_->setFixedSize(128, 120);
  // The picture is stretched to the label's 128 by 120 pixels, whatever its own proportions.
  coverPreview_->setScaledContents(true);
  row->addWidget(coverPreview_);
  auto* col = new QVBoxLayout;
  coverHint_ = new QLabel(box);
  coverHint_->setObjectName(QStringLiteral("publishCoverHint"));
  coverHint_->setTextFormat(Qt::PlainText);
  coverHint_->setWordWrap(true);
  col->addWidget(coverHint_);
  auto* buttons = new QHBoxLayout;
  coverButton_ = new QPushButton(QStringLiteral("AI 生成复古封面"), box);
  coverButton_->setObjectName(QStringLiteral("publishCoverGenerate"));
  coverButton_->setToolTip(
      QStringLiteral("按当前工程的名称、玩法、场景和角色，让 AI 画一张复古 FC 卡带封面；只用于卡带图"));
  restoreButton_ = new QPushButton(QStringLiteral("恢复游戏画面"), box);
  restoreButton_->setObjectName(QStringLiteral("publishCoverRestore"));
  restoreButton_->setToolTip(QStringLiteral("不用 AI 封面，改回出生点的游戏画面"));
  buttons->addWidget(coverButton_);
  buttons->addWidget(restoreButton_);
  buttons->addStretch(1);
  col->addLayout(buttons);
  col->addStretch(1);
  row->addLayout(col, 1);
  v->addLayout(row);
  connect(coverButton_, &QPushButton::clicked, this, &PublishDialog::generateCover);
  connect(restoreButton_, &QPushButton::clicked, this, &PublishDialog::dropCover);
  // Sets the first state once the widgets exist; without a cover the preview and the restore
  // button are hidden.
  refreshCover();
  return box;
}

QWidget* PublishDialog::summarySection(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 8, 0, 0);
  auto* toggle = new QToolButton(box);
  toggle->setObjectName(QStringLiteral("publishSummaryToggle"));
  toggle->setText(QStringLiteral("工程摘要"));
  toggle->setCheckable(true);
  toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle->setArrowType(Qt::RightArrow);
  toggle->setAutoRaise(true);
  auto* text = new QPlainTextEdit(box);
  text->setObjectName(QStringLiteral("publishSummary"));
  text->setReadOnly(true);
  // The project text is cut at 1200 to keep the view short, so it can stop in the middle of an
  // entry and is for reading only.
  text->setPlainText(q(js::utf16_cut(serialize_project(project_), 1200)));
  text->setMinimumHeight(160);
  text->hide();
  // The text view is the connection's context object, so the lambda is no longer called once the
  // view is destroyed.
  connect(toggle, &QToolButton::toggled, text, [toggle, text](bool on) {
    toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    text->setVisible(on);
  });
  v->addWidget(toggle, 0, Qt::AlignLeft);
  v->addWidget(text);
  return box;
}

// Reads the lines back from the text document, one per block, so each still has its number in
// front: a first message "ok" comes back as "01  ok".
QStringList PublishDialog::logLines() const {
  QStringList out;
  for (QTextBlock b = log_->document()->begin(); b.isValid(); b = b.next()) out << b.text();
  return out;
}

QString PublishDialog::footerText() const {
  return succeeded() ? QStringLiteral("%1 字节 · iNES（Mapper 0）").arg(result_->bytes.size())
                     : QStringLiteral("请按日志修正后重试");
}

std::string PublishDialog::chosenStyle() const {
  // Without style cards, as after a failed build, the style falls back to "classic".
  return styles_ ? styles_->chosen() : "classic";
}

QString PublishDialog::exportedName() const {
  return q(exportedName_);
}

void PublishDialog::refreshButtons() {
  // Exporting the .nes file stays possible while a cartridge picture is being made; only the
  // picture's own button waits.
  nesButton_->setEnabled(succeeded());
  cartButton_->setEnabled(succeeded() && !cartBusy_);
  cartButton_->setText(cartBusy_ ? QStringLiteral("生成卡带图…") : QStringLiteral("导出卡带图"));
}

void PublishDialog::refreshCover() {
  if (!coverButton_) return;
  coverButton_->setEnabled(!coverWorking_);
  coverButton_->setText(coverWorking_ ? QStringLiteral("AI 生成中…") : QStringLiteral("AI 生成复古封面"));
  QPixmap picture;
  if (!cover_.empty())
    picture.loadFromData(reinterpret_cast<const uchar*>(cover_.data()), static_cast<uint>(cover_.size()));
  // With no cover the pixmap is null, which also clears the picture shown before.
  coverPreview_->setPixmap(picture);
  coverPreview_->setVisible(!cover_.empty());
  restoreButton_->setVisible(!cover_.empty());
  // An error message comes first, even while an earlier cover is still in place, since the preview
  // depends on cover_ alone. Without an error, the hint tells whether the game picture or the
  // cover is used.
  coverHint_->setText(!coverError_.isEmpty() ? coverError_
                      : cover_.empty()
                          ? QStringLiteral("不生成时使用出生点的游戏画面；生成后会替换卡带标贴里的封面。")
                          : QStringLiteral("已用于卡带图；不满意可以重新生成。"));
  // Qt does not apply style sheet rules again when a dynamic property changes, so the label is
  // unpolished and polished by hand. This happens only when the state flips; a property not yet
  // set reads as false.
  if (coverHint_->property("error").toBool() != !coverError_.isEmpty()) {
    coverHint_->setProperty("error", !coverError_.isEmpty());
    coverHint_->style()->unpolish(coverHint_);
    coverHint_->style()->polish(coverHint_);
  }
}

// Has to run before the editor uses the slot. open() returns at once while the dialog stays up, so
// the dialog lives on the heap and deletes itself when closed.
void installPublishDialog() {
  editorViewSlots().publishDialog = [](EditorSession& session, QWidget* window) {
    auto* dialog = new PublishDialog(session, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  };
}

}  // namespace tw::editor
