#pragma once
// The mouse wheel changes a drop-down, spin box or slider only while it has the focus; over an
// unfocused one it scrolls the surrounding area instead. One filter on the application covers
// every such widget, including those created later (inspectors, toolbars, panels, dialogs).
namespace tw::editor {
// Installs the filter once for the whole application (later calls do nothing).
void installWheelGuard();
}  // namespace tw::editor
