/*
 * Builds a checkable button whose content is a layout of two labels instead of its own text. The
 * parent owns the card and the card owns its labels; grouping cards and reacting to clicks is left
 * to the caller.
 */
#include "editor/start/choice_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::editor {
QPushButton* choiceCard(const QString& title, const QString& description, QWidget* parent) {
  auto* card = new QPushButton(parent);
  card->setObjectName(QStringLiteral("twChoiceCard"));
  card->setCheckable(true);
  // The button has no text of its own for a screen reader to announce.
  card->setAccessibleName(title);
  card->setCursor(Qt::PointingHandCursor);
  card->setFixedHeight(76);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* v = new QVBoxLayout(card);
  v->setContentsMargins(12, 8, 12, 8);
  v->setSpacing(2);
  auto* t = new QLabel(title, card);
  t->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
  // Lets clicks on the label reach the button beneath it.
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  v->addWidget(t);
  auto* d = new QLabel(description, card);
  d->setObjectName(QStringLiteral("twHint"));
  d->setWordWrap(true);
  d->setStyleSheet(QStringLiteral("background: transparent;"));
  d->setAttribute(Qt::WA_TransparentForMouseEvents);
  v->addWidget(d);
  v->addStretch();
  return card;
}
}  // namespace tw::editor
