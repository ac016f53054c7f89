/*
 * Lets the user fill in name, location and game mode, and hands them to the start screen, which
 * creates the project. Edits to the fields and signals from the screen both end in refresh(),
 * which recomputes placeholders, path preview and the create button. The mode goes through
 * setMode() instead, whether it comes from the buttons here or from the settings dialog, so mode_,
 * the checked button and the hint change together.
 */
#include "editor/start/create_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/queries.h"
#include "editor/shell/project_storage.h"
#include "editor/start/new_project_dialog.h"
#include "editor/start/pixel_stage.h"
#include "editor/start/start_screen.h"

namespace tw::editor {

// Widgets come first and the field and screen signals last, because refresh() uses name_,
// location_, preview_ and create_ and needs all of them to exist.
CreatePage::CreatePage(StartScreen& screen, ProjectStorage& storage, QWidget* parent)
    : QWidget(parent), screen_(screen), storage_(storage) {
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(20);
  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("创建新工程"), this);
  title->setObjectName(QStringLiteral("twSection"));
  left->addWidget(title);
  auto* desc = new QLabel(
      QStringLiteral("新工程会自带一张生成好的起始场景，以及内置的背景图块、精灵和对话框模板，"
                     "全部符合 NES 的限制：8 × 8 图案、每块 4 色。创建后马上保存，直接进入编辑器。"),
      this);
  desc->setObjectName(QStringLiteral("twSubtitle"));
  desc->setWordWrap(true);
  left->addWidget(desc);

  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("twCard"));
  card->setAttribute(Qt::WA_StyledBackground);
  auto* form = new QVBoxLayout(card);
  form->setContentsMargins(20, 16, 20, 18);
  form->setSpacing(8);
  auto* cardTitle = new QLabel(QStringLiteral("工程信息"), card);
  cardTitle->setObjectName(QStringLiteral("twSection"));
  form->addWidget(cardTitle);
  form->addWidget(new QLabel(QStringLiteral("工程名称"), card));
  name_ = new QLineEdit(card);
  name_->setObjectName(QStringLiteral("twNewName"));
  name_->setPlaceholderText(screen_.defaultName());
  name_->setMaxLength(60);
  form->addWidget(name_);
  auto* nameHint = new QLabel(QStringLiteral("留空则使用默认名称，之后可在工程设置里改。"), card);
  nameHint->setObjectName(QStringLiteral("twHint"));
  form->addWidget(nameHint);
  form->addSpacing(4);
  form->addWidget(new QLabel(QStringLiteral("工程路径"), card));
  auto* pathRow = new QHBoxLayout;
  location_ = new QLineEdit(card);
  location_->setObjectName(QStringLiteral("twNewLocation"));
  pathRow->addWidget(location_, 1);
  auto* settings = new QPushButton(QStringLiteral("⚙ 设置"), card);
  settings->setObjectName(QStringLiteral("twNewSettings"));
  settings->setToolTip(QStringLiteral("保存位置与示例关卡"));
  connect(settings, &QPushButton::clicked, this, &CreatePage::openSettingsDialog);
  pathRow->addWidget(settings);
  form->addLayout(pathRow);
  preview_ = new QLabel(card);
  preview_->setObjectName(QStringLiteral("twHint"));
  preview_->setWordWrap(true);
  // Lets the user select and copy the path.
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addWidget(preview_);
  form->addSpacing(4);
  // The first level's game mode, visible before creating (the settings dialog offers it too).
  form->addWidget(new QLabel(QStringLiteral("示例关卡"), card));
  auto* modeRow = new QHBoxLayout;
  modes_ = new QButtonGroup(this);
  modes_->setExclusive(true);
  // Each button's group id is its index in game_modes(); the click handler and setMode() both rely
  // on this to get from button to mode and back.
  for (std::size_t i = 0; i < game_modes().size(); ++i) {
    const GameModeInfo& m = game_modes()[i];
    auto* b = new QPushButton(QString::fromStdString(m.label), card);
    b->setObjectName(QStringLiteral("twNewMode_") + QString::fromStdString(m.id));
    b->setCheckable(true);
    b->setProperty("segment", true);
    b->setToolTip(QString::fromStdString(m.description));
    modes_->addButton(b, int(i));
    modeRow->addWidget(b);
  }
  modeRow->addStretch();
  form->addLayout(modeRow);
  modeHint_ = new QLabel(card);
  modeHint_->setObjectName(QStringLiteral("twHint"));
  modeHint_->setWordWrap(true);
  form->addWidget(modeHint_);
  // idClicked is emitted for user clicks only, so the setChecked() in setMode() does not call back
  // into this handler.
  connect(modes_, &QButtonGroup::idClicked, this,
          [this](int id) { setMode(game_modes()[std::size_t(id)].id); });
  // Checks the initial mode's button and fills the hint; needs both the button group and
  // modeHint_.
  setMode(mode_);
  form->addSpacing(6);
  auto* buttons = new QHBoxLayout;
  create_ = new QPushButton(QStringLiteral("创建并进入编辑器"), card);
  create_->setObjectName(QStringLiteral("twCreate"));
  create_->setProperty("primary", true);
  // The fields and mode_ are read at the moment of the click. The name is passed as typed, so it
  // may be empty although the placeholder shows a default.
  connect(create_, &QPushButton::clicked, this,
          [this] { screen_.createProject(name_->text(), mode_, location_->text()); });
  buttons->addWidget(create_);
  auto* open = new QPushButton(QStringLiteral("打开已有工程"), card);
  connect(open, &QPushButton::clicked, this, [this] { screen_.setPage(QStringLiteral("open")); });
  buttons->addWidget(open);
  buttons->addStretch();
  form->addLayout(buttons);
  left->addWidget(card);
  auto* tip =
      new QLabel(QStringLiteral("小贴士：进入编辑器后，按 Ctrl+S 随时保存；停笔约两秒也会自动保存到这个文件。"
                                "按 F5 可以直接试玩当前场景。"),
                 this);
  tip->setObjectName(QStringLiteral("twHint"));
  tip->setWordWrap(true);
  left->addWidget(tip);
  left->addStretch();
  // Stretch factors 5 and 4 share the width: 920 pixels less the spacing of 20 gives 500 for the
  // form and 400 for the stage, if their size limits allow it.
  h->addLayout(left, 5);

  auto* stage = new PixelStage(this);
  h->addWidget(stage, 4, Qt::AlignTop);

  connect(name_, &QLineEdit::textChanged, this, &CreatePage::refresh);
  connect(location_, &QLineEdit::textChanged, this, &CreatePage::refresh);
  connect(&screen_, &StartScreen::folderChanged, this, &CreatePage::refresh);
  connect(&screen_, &StartScreen::defaultNameChanged, this, &CreatePage::refresh);
  connect(&screen_, &StartScreen::busyChanged, this, &CreatePage::refresh);
  refresh();
}

// Applies the same fallbacks the placeholders show: a blank location means the screen's project
// folder and a blank name its default name. Input of only spaces counts as blank.
QString CreatePage::previewText() const {
  const std::string folder =
      location_->text().trimmed().isEmpty() ? screen_.projectFolder() : location_->text().toStdString();
  const QString name = name_->text().trimmed().isEmpty() ? screen_.defaultName() : name_->text().trimmed();
  return QStringLiteral("工程文件：") +
         QString::fromStdString(storage_.pathPreview(folder, name.toStdString()));
}

// Reads everything again from the fields and the screen, so it does not matter which signal
// arrived. The button stays disabled while the screen is busy, which prevents a second create from
// being started by a click.
void CreatePage::refresh() {
  const QString folder = QString::fromStdString(screen_.projectFolder());
  location_->setPlaceholderText(folder.isEmpty() ? QStringLiteral("默认工程目录") : folder);
  name_->setPlaceholderText(screen_.defaultName());
  preview_->setText(previewText());
  create_->setText(screen_.busy() ? QStringLiteral("创建中…") : QStringLiteral("创建并进入编辑器"));
  create_->setEnabled(!screen_.busy());
}

// An id that is not in game_modes() matches nothing and leaves the mode, the checked button and
// the hint as they were.
void CreatePage::setMode(const std::string& mode) {
  const auto& all = game_modes();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].id != mode) continue;
    mode_ = mode;
    // The group is exclusive, so checking this button unchecks the previous one.
    if (QAbstractButton* b = modes_->button(int(i))) b->setChecked(true);
    QString text = QString::fromStdString(all[i].description) + QStringLiteral("。");
    // The size create_project gives the first scene of this mode.
    if (const SizePreset* p = find_size_preset(mode == "platformer" ? "long" : "screen"))
      text += QStringLiteral("开局场景：%1 %2 × %3。")
                  .arg(QString::fromStdString(p->label))
                  .arg(p->cols)
                  .arg(p->rows);
    modeHint_->setText(text + QStringLiteral("玩法之后还能在「工程设置」里改。"));
  }
}

// Opens the dialog with the page's current location and mode, then takes both back when it closes.
void CreatePage::openSettingsDialog() {
  NewProjectDialog dialog(storage_, screen_.projectFolder(), this);
  dialog.setLocation(location_->text());
  dialog.setMode(mode_);
  // Answers the dialog's question of where a given location would put the project file. It puts
  // that location into the page's field for a moment so that previewText() can be reused with the
  // page's name, then restores the user's text.
  dialog.setPreview([this](const QString& location) {
    QString saved = location_->text();
    // Holds back textChanged for both setText() calls until the lambda returns; otherwise each
    // would run refresh() and the page's own preview would be recomputed for the temporary text.
    QSignalBlocker block(location_);
    location_->setText(location);
    QString text = previewText();
    location_->setText(saved);
    return text;
  });
  dialog.exec();
  location_->setText(dialog.location());
  // Goes through setMode() so that the buttons and hint follow the dialog's choice.
  setMode(dialog.mode());
  // setText() emits nothing when the text is unchanged, so the page is refreshed explicitly.
  refresh();
}

}  // namespace tw::editor
