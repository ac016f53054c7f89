/*
 * Builds styled labels, a scrolling pane body and a title row. The labels and the scroll area get
 * their parent at creation, so Qt deletes them with it. The row layout comes back without a
 * parent, and the caller must add it to another layout.
 */
#include "editor/resources/pane_parts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::editor {

QLabel* heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("twHeading"));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QLabel* hintLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("twHint"));
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color:#9aa3b5;"));
  return l;
}

QLabel* badge(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QStringLiteral("twBadge"));
  l->setStyleSheet(QStringLiteral("background:#3a4150;color:#e6e9ef;border-radius:8px;padding:1px 8px;"));
  return l;
}

QVBoxLayout* scrollingBody(QWidget* pane, QScrollArea** areaOut) {
  auto* outer = new QVBoxLayout(pane);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea(pane);
  // The content widget follows the viewport's width. With the horizontal bar off, a child whose
  // minimum width exceeds the pane is cut off at the right.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the pane follows the panel's width
  auto* content = new QWidget(area);
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(6, 6, 6, 8);
  v->setSpacing(8);
  area->setWidget(content);
  outer->addWidget(area);
  if (areaOut) *areaOut = area;
  return v;
}

QBoxLayout* headingRow(QLabel* title, QLabel* b) {
  auto* h = new QHBoxLayout;
  h->addWidget(title);
  h->addStretch(1);
  // A null badge is allowed and leaves the title alone, pushed left by the stretch.
  if (b) h->addWidget(b);
  return h;
}

}  // namespace tw::editor
