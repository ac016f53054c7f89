/*
 * Builds the page of guided lessons once, in the constructor: a title, an explanation, a line with
 * the lesson count and a grid with one button per lesson of the catalogue. A click passes the
 * lesson's id to the screen's startLesson; the page opens nothing itself. In the other direction,
 * the screen's busyChanged signal switches the cards off and on. The page keeps a reference to the
 * screen, so the screen has to outlive it.
 */
#include "editor/start/wizard_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/start/lesson_catalogue.h"
#include "editor/start/start_screen.h"

namespace tw::editor {

WizardPage::WizardPage(StartScreen& screen, const LessonCatalogue* lessons, QWidget* parent)
    : QWidget(parent), screen_(screen), lessons_(lessons) {
  // Without a catalogue the list is empty, so the count reads 0 and the grid stays bare without
  // further null tests. The list is read only here; a later change in the catalogue does not reach
  // the cards.
  const std::vector<LessonCard> cards = lessons_ ? lessons_->lessons() : std::vector<LessonCard>{};
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("向导工程"), this);
  title->setObjectName(QStringLiteral("twSection"));
  v->addWidget(title);
  auto* desc = new QLabel(QStringLiteral("跟着提示一步步做：每一步都写清要做什么，条件达成后自动进入下一步。 "
                                         "每课都是独立的练习工程，只在内存里打开，不会覆盖你的工程文件。"),
                          this);
  desc->setObjectName(QStringLiteral("twSubtitle"));
  desc->setWordWrap(true);
  v->addWidget(desc);
  auto* head = new QHBoxLayout;
  auto* section = new QLabel(QStringLiteral("入门课程（从简到难）"), this);
  section->setStyleSheet(QStringLiteral("font-weight: 600;"));
  head->addWidget(section);
  auto* count = new QLabel(QStringLiteral("%1 课").arg(cards.size()), this);
  count->setObjectName(QStringLiteral("twHint"));
  head->addWidget(count);
  head->addStretch();
  auto* tip = new QLabel(QStringLiteral("点卡片开始 · 过程中随时可退出"), this);
  tip->setObjectName(QStringLiteral("twHint"));
  head->addWidget(tip);
  v->addLayout(head);
  auto* grid = new QGridLayout;
  grid->setSpacing(12);
  grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  int i = 0;
  for (const auto& lesson : cards) {
    auto* card = new QPushButton(this);
    card->setObjectName(QStringLiteral("twProjectCard"));
    card->setFixedSize(300, 130);
    card->setProperty("lesson", QString::fromStdString(lesson.id));
    auto* cv = new QVBoxLayout(card);
    cv->setContentsMargins(14, 10, 14, 10);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(
        QString::fromStdString(lesson.icon) + QStringLiteral("  第 %1 课").arg(lesson.number), card));
    top->addStretch();
    auto* level = new QLabel(QString::fromStdString(lesson.level), card);
    level->setObjectName(QStringLiteral("twThumb"));
    level->setStyleSheet(QStringLiteral("padding: 1px 8px; font-size: 11px;"));
    top->addWidget(level);
    cv->addLayout(top);
    auto* t = new QLabel(QString::fromStdString(lesson.title), card);
    t->setStyleSheet(QStringLiteral("font-weight: 600;"));
    cv->addWidget(t);
    auto* d = new QLabel(QString::fromStdString(lesson.description), card);
    d->setObjectName(QStringLiteral("twHint"));
    d->setWordWrap(true);
    // The stretch gives the description all spare height, which keeps the step count at the bottom
    // edge of the fixed-size card.
    cv->addWidget(d, 1);
    auto* steps = new QLabel(QStringLiteral("≡ %1 步").arg(lesson.steps), card);
    steps->setObjectName(QStringLiteral("twHint"));
    cv->addWidget(steps);
    // Copied because cards is local to the constructor, while the click handler runs long after
    // it.
    const std::string id = lesson.id;
    connect(card, &QPushButton::clicked, this, [this, id] { screen_.startLesson(id); });
    // With the card as context, Qt drops the connection when the card is destroyed, so the
    // captured pointer cannot dangle.
    connect(&screen_, &StartScreen::busyChanged, card, [card](bool busy) { card->setEnabled(!busy); });
    // Three cards to a row: the fourth, i = 3, goes to row 1, column 0.
    grid->addWidget(card, i / 3, i % 3);
    ++i;
  }
  v->addLayout(grid);
  v->addStretch();
}

}  // namespace tw::editor
