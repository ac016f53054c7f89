/*
 * Asks for confirmation before a listed project is deleted, then hands the deletion to StartScreen
 * and waits for its answer. The dialog shows the entry's name and, when there is one, its path.
 * While the request runs, the screen's busy flag locks the dialog, and the answer closes it
 * whether the deletion worked or not. An error text appears on the start screen, not here.
 */
#include "editor/start/delete_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/start/start_screen.h"

namespace tw::editor {

DeleteDialog::DeleteDialog(StartScreen& screen, ProjectEntry entry, QWidget* parent)
    : QDialog(parent), screen_(screen), entry_(std::move(entry)) {
  setObjectName(QStringLiteral("twDeleteDialog"));
  setWindowTitle(QStringLiteral("删除工程"));
  setFixedWidth(440);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(22, 18, 22, 18);
  auto* title = new QLabel(QStringLiteral("删除工程"), this);
  title->setObjectName(QStringLiteral("twSection"));
  v->addWidget(title);
  auto* name = new QLabel(QString::fromStdString(entry_.name), this);
  name->setStyleSheet(QStringLiteral("font-weight: 600;"));
  v->addWidget(name);
  if (!entry_.path.empty()) {
    auto* path = new QLabel(QString::fromStdString(entry_.path), this);
    path->setObjectName(QStringLiteral("twHint"));
    path->setWordWrap(true);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(path);
  }
  auto* warning = new QLabel(QStringLiteral("删除后工程文件会被移除，无法恢复。确定要删除吗？"), this);
  warning->setWordWrap(true);
  v->addWidget(warning);
  v->addSpacing(8);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  connect(cancel_, &QPushButton::clicked, this, &DeleteDialog::reject);
  buttons->addWidget(cancel_);
  ok_ = new QPushButton(QStringLiteral("确定删除"), this);
  ok_->setObjectName(QStringLiteral("twConfirmDelete"));
  ok_->setStyleSheet(QStringLiteral(
      "QPushButton { background: #d64545; color: white; border-color: #d64545; font-weight: 600; }"));
  connect(ok_, &QPushButton::clicked, this, &DeleteDialog::confirm);
  buttons->addWidget(ok_);
  v->addLayout(buttons);
}

void DeleteDialog::confirm() {
  // deleteEntry() returns without calling its callback when the screen is busy, so going on here
  // would leave both buttons disabled with nothing to close the dialog.
  if (screen_.busy()) return;
  ok_->setText(QStringLiteral("删除中…"));
  ok_->setEnabled(false);
  cancel_->setEnabled(false);
  screen_.deleteEntry(entry_, [this](bool) { accept(); });
}

// Escape and the window's close button also arrive here, so this one check covers them along with
// the cancel button.
void DeleteDialog::reject() {
  if (screen_.busy()) return;  // not while the delete runs
  QDialog::reject();
}

}  // namespace tw::editor
