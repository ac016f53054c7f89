#pragma once
// A checkable card with a bold title and a wrapped description (theme and mode choices).
#include <QPushButton>

namespace tw::editor {
QPushButton* choiceCard(const QString& title, const QString& description, QWidget* parent);
}  // namespace tw::editor
