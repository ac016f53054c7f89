/*
 * Small builders and setters that the inspector sections share, so that their forms look alike and
 * a refresh leaves a widget alone when it already shows the right content.
 */
#include "editor/entities/inspector_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tw::editor {

QLabel* titleLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QFormLayout* titledForm(const QString& title, QWidget* owner, QVBoxLayout* into) {
  into->addWidget(titleLabel(title, owner));
  auto* form = new QFormLayout;
  form->setContentsMargins(8, 0, 0, 4);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  into->addLayout(form);
  return form;
}

QLabel* hintLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  l->setProperty("muted", true);
  l->setStyleSheet(QStringLiteral("color:#8a8fa3;"));
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Comparing first keeps the items and their state, for example a disabled heading row. A rebuild
// moves the current index, so handlers should listen to activated, which fires on a user's choice,
// and not to currentIndexChanged.
void setChoices(QComboBox* combo, const Choices& choices, const QString& value) {
  bool same = combo->count() == int(choices.size());
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i) == choices[std::size_t(i)].first &&
           combo->itemData(i).toString() == choices[std::size_t(i)].second;
  if (!same) {
    combo->clear();
    for (const auto& [text, data] : choices) combo->addItem(text, data);
  }
  int index = combo->findData(value);
  // An empty list has no row 0, hence -1. findData takes the first match, so values should be
  // distinct.
  combo->setCurrentIndex(index >= 0 ? index : (combo->count() ? 0 : -1));
}

QString choiceValue(const QComboBox* combo) {
  return combo->currentData().toString();
}

void setChecked(QCheckBox* box, bool on) {
  if (box->isChecked() != on) box->setChecked(on);
}

}  // namespace tw::editor
