/*
 * Shows a single centred label as its content, in a window that opens at 1280×840 and cannot
 * shrink below 1024×700.
 */
#include "editor/shell/placeholder_window.h"

#include <QLabel>

namespace tw::editor {
PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Tilwick · 像素游戏工坊"));
  resize(1280, 840);
  setMinimumSize(1024, 700);
  auto* label = new QLabel(QStringLiteral("Tilwick · 像素游戏工坊"), this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
}
}  // namespace tw::editor
