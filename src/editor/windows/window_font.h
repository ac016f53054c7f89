#pragma once
// The editor's one system font for window drawing (Qt faces), shared by the windows tab, the
// viewport's window layer and the play-test through the core's default renderer.
namespace tw {
class SystemFont;
}

namespace tw::editor {
// Created on first use (the QApplication must exist); also made the core's default font.
SystemFont& editorSystemFont();
}  // namespace tw::editor
