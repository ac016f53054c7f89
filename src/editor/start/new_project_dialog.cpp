/*
 * Collects the save location and sample mode for a new project and shows the path that would
 * result. It creates nothing itself: the owner reads location() and mode(). The path text comes
 * from a function passed to setPreview(), which refresh() calls again whenever the location text
 * changes.
 */
#include "editor/start/new_project_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/queries.h"
#include "editor/shell/project_storage.h"
#include "editor/start/choice_card.h"

namespace tw::editor {
namespace {
QLabel* heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("twSection"));
  return l;
}
QLabel* hint(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("twHint"));
  l->setWordWrap(true);
  return l;
}
}  // namespace

NewProjectDialog::NewProjectDialog(ProjectStorage& storage, const std::string& defaultFolder, QWidget* parent)
    : QDialog(parent), storage_(storage) {
  setObjectName(QStringLiteral("twNewProjectDialog"));
  setWindowTitle(QStringLiteral("工程设置"));
  setFixedWidth(560);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(22, 18, 22, 18);
  v->setSpacing(8);
  v->addWidget(heading(QStringLiteral("保存位置"), this));
  auto* row = new QHBoxLayout;
  location_ = new QLineEdit(this);
  location_->setObjectName(QStringLiteral("twDialogLocation"));
  // The default folder is only a placeholder, so location() still returns an empty string when the
  // user types nothing.
  location_->setPlaceholderText(defaultFolder.empty() ? QStringLiteral("默认工程目录")
                                                      : QString::fromStdString(defaultFolder));
  row->addWidget(location_, 1);
  if (storage_.hostPresent()) {
    auto* browse = new QPushButton(QStringLiteral("浏览…"), this);
    browse->setToolTip(QStringLiteral("选择文件夹"));
    connect(browse, &QPushButton::clicked, this, [this] {
      storage_.pickFolder("选择保存位置", [this](std::string folder) {
        // An empty folder leaves the typed location alone. A real one goes through setText(),
        // whose textChanged signal also updates the preview.
        if (!folder.empty()) location_->setText(QString::fromStdString(folder));
      });
    });
    row->addWidget(browse);
  }
  v->addLayout(row);
  if (storage_.hostPresent())
    v->addWidget(
        hint(QStringLiteral(
                 "填文件夹，按工程名称自动起名；也可以直接写完整文件名（带 .json 后缀）。留空就用默认目录") +
                 (defaultFolder.empty() ? QStringLiteral("。")
                                        : QStringLiteral("：") + QString::fromStdString(defaultFolder)),
             this));
  else
    v->addWidget(hint(QStringLiteral("浏览器预览模式：工程存在浏览器里，装成桌面版才能选文件夹。"), this));

  v->addSpacing(6);
  v->addWidget(heading(QStringLiteral("示例关卡"), this));
  auto* modeRow = new QHBoxLayout;
  modes_ = new QButtonGroup(this);
  int i = 0;
  for (const auto& m : game_modes()) {
    auto* b = choiceCard(QString::fromStdString(m.label), QString::fromStdString(m.description), this);
    b->setProperty("mode", QString::fromStdString(m.id));
    // The button id is the mode's index in game_modes(). The click handler and setMode() both rely
    // on this, so buttons must be added in list order.
    modes_->addButton(b, i++);
    modeRow->addWidget(b);
  }
  connect(modes_, &QButtonGroup::idClicked, this,
          [this](int id) { mode_ = game_modes()[std::size_t(id)].id; });
  v->addLayout(modeRow);
  v->addWidget(
      hint(QStringLiteral("只是开局的示例场景：横版跳跃给一张 128×30 的长横屏关卡（带坑、平台与怪物）， "
                          "俯视冒险给 32×30 单屏。玩法之后还能在「工程设置 → 玩法」里改。"),
           this));
  v->addSpacing(6);
  v->addWidget(heading(QStringLiteral("文件"), this));
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("twDialogPreview"));
  preview_->setWordWrap(true);
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(preview_);
  v->addWidget(hint(QStringLiteral("同名文件已存在时会自动加序号，不会覆盖已有工程。"), this));
  v->addSpacing(8);
  auto* done = new QPushButton(QStringLiteral("完成"), this);
  done->setProperty("primary", true);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  v->addWidget(done, 0, Qt::AlignRight);
  connect(location_, &QLineEdit::textChanged, this, &NewProjectDialog::refresh);
  // Checks the card for the initial mode_. This must follow the loop above, because setMode()
  // looks the buttons up in modes_.
  setMode(mode_);
}

void NewProjectDialog::setLocation(const QString& text) {
  location_->setText(text);
}
QString NewProjectDialog::location() const {
  return location_->text();
}

// Stores the mode and checks its card. setChecked() does not emit idClicked, so mode_ has to be
// assigned here as well. An id that is not in game_modes() is still stored, and the checked card
// then stays as it was.
void NewProjectDialog::setMode(const std::string& mode) {
  mode_ = mode;
  const auto& modes = game_modes();
  for (std::size_t i = 0; i < modes.size(); ++i)
    if (modes[i].id == mode) modes_->button(int(i))->setChecked(true);
}

// Refreshes at once, because a location set earlier had no preview function to work with.
void NewProjectDialog::setPreview(std::function<QString(const QString&)> preview) {
  previewFn_ = std::move(preview);
  refresh();
}

// Does nothing until setPreview() has supplied a function; text changes before that leave the
// label empty.
void NewProjectDialog::refresh() {
  if (previewFn_) preview_->setText(previewFn_(location_->text()));
}

}  // namespace tw::editor
