/*
 * Mirrors a growing message log in a list widget by changing only the rows that differ. Each row
 * carries its entry's number, and show compares these with the log to drop old rows and append new
 * ones. The clear button only emits a signal; the rows go when the owner passes in an emptied log.
 */
#include "editor/play/run_log_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::editor {
namespace {
// An invalid colour means the kind has none of its own; show then leaves the list's default text
// colour.
QColor kind_colour(const std::string& kind) {
  if (kind == "ok") return QColor(0x3f, 0xb9, 0x50);
  if (kind == "warn") return QColor(0xe0, 0x8a, 0x1e);
  if (kind == "error") return QColor(0xe5, 0x48, 0x3f);
  return QColor();
}
}  // namespace

RunLogView::RunLogView(QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("信息输出"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold"));
  count_ = new QLabel(QStringLiteral("0 条"), this);
  count_->setObjectName(QStringLiteral("twRunLogCount"));
  auto* clear = new QPushButton(QStringLiteral("清空"), this);
  clear->setObjectName(QStringLiteral("twRunLogClear"));
  clear->setToolTip(QStringLiteral("清空信息输出"));
  clear->setFocusPolicy(Qt::NoFocus);
  connect(clear, &QPushButton::clicked, this, &RunLogView::clearRequested);
  top->addWidget(title);
  top->addWidget(count_);
  top->addStretch();
  top->addWidget(clear);
  v->addLayout(top);
  empty_ = new QLabel(QStringLiteral("启动、变量变化、受伤、掉出画面等消息都会打印在这里"), this);
  empty_->setWordWrap(true);
  empty_->setStyleSheet(QStringLiteral("color: gray"));
  v->addWidget(empty_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("twRunLog"));
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setWordWrap(true);
  list_->setUniformItemSizes(false);
  v->addWidget(list_, 1);
}

void RunLogView::show(const std::deque<game::PlayLogEntry>& log) {
  const int last = log.empty() ? -1 : log.back().number;
  if (last == shownLast_ && log.size() == shownSize_) return;
  // Drop what fell off the front, add what is new at the back.
  const int first = log.empty() ? 0 : log.front().number;
  while (list_->count() > 0 && list_->item(0)->data(Qt::UserRole).toInt() < first) delete list_->takeItem(0);
  // With an empty log first is 0, so the loop above keeps the rows numbered 0 and up; they are
  // removed here.
  if (log.empty()) list_->clear();
  for (const auto& e : log) {
    // With rows 1 to 5 shown and a log now holding 3 to 7, rows 1 and 2 are already gone, 3 to 5
    // are skipped here, and 6 and 7 are appended.
    if (e.number <= shownLast_ && list_->count() > 0) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(e.time + "  " + e.text), list_);
    item->setData(Qt::UserRole, e.number);
    if (QColor c = kind_colour(e.kind); c.isValid()) item->setForeground(c);
  }
  shownLast_ = last;
  shownSize_ = log.size();
  count_->setText(QString::number(log.size()) + QStringLiteral(" 条"));
  empty_->setVisible(log.empty());
  list_->setVisible(!log.empty());
  list_->scrollToBottom();
}

}  // namespace tw::editor
