#pragma once
// Fills the editor's view slots with the views this build has: the scene tree, the scene
// editor (also answering the shell's scene commands) and the scene's entity list.
namespace tw::editor {
void installStandardViews();
}  // namespace tw::editor
