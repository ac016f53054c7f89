/*
 * Builds a fixed-width dialog from a title, a two-column form and a footer with the close button.
 * All the work happens in the constructor, and the dialog keeps no state of its own.
 */
#include "editor/shell/about_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::editor {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("开发商说明"));
  setFixedWidth(420);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(22, 18, 22, 18);
  auto* title = new QLabel(QStringLiteral("开发商说明"), this);
  title->setObjectName(QStringLiteral("twSection"));
  v->addWidget(title);
  auto* form = new QFormLayout;
  form->setHorizontalSpacing(24);
  form->setVerticalSpacing(8);
  // Each pair is a caption and its text, held as UTF-8 and converted by fromUtf8 in the loop, so a
  // further entry here becomes a further form row.
  const std::pair<const char*, const char*> rows[] = {
      {"版本", "V1.0"},
      {"开发", "Tilwick 工作室"},
      {"邮箱", "hello@tilwick.example"},
      {"网站", "tilwick.example"},
  };
  for (const auto& [k, val] : rows) {
    auto* key = new QLabel(QString::fromUtf8(k), this);
    key->setObjectName(QStringLiteral("twMuted"));
    auto* value = new QLabel(QString::fromUtf8(val), this);
    // A plain QLabel does not let its text be selected; this lets the user copy the values with
    // the mouse.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(key, value);
  }
  v->addLayout(form);
  v->addSpacing(8);
  auto* footer = new QHBoxLayout;
  auto* note = new QLabel(QStringLiteral("Tilwick 游戏工坊 · NES 游戏编辑器"), this);
  note->setObjectName(QStringLiteral("twHint"));
  // The stretch of 1 gives the note the spare width and keeps the button at the right edge.
  footer->addWidget(note, 1);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  close->setProperty("primary", true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  footer->addWidget(close);
  v->addLayout(footer);
}

}  // namespace tw::editor
