#pragma once
// Small building blocks shared by the picture panes: headings, hints, badges, the scrolling body.
#include <QLabel>
#include <QString>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tw::editor {
QLabel* heading(const QString& text, QWidget* parent);
QLabel* hintLabel(const QString& text, QWidget* parent);
QLabel* badge(QWidget* parent);
// A vertical scroll area filling `pane`; returns the layout of its content.
QVBoxLayout* scrollingBody(QWidget* pane, QScrollArea** area = nullptr);
// A row "heading ... badge".
QBoxLayout* headingRow(QLabel* title, QLabel* badge);
}  // namespace tw::editor
