#pragma once
// Spin boxes and choice boxes in a scrolling pane change their value only on a wheel turn
// once they have the focus: scrolling the pane past them must not edit the window.
class QWidget;

namespace tw::editor {
// Guards every spin box and combo box inside root (root included).
void guardWheel(QWidget* root);
}  // namespace tw::editor
