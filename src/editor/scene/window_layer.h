#pragma once
// The window layer of the viewport: the scene's window slots on its first screen. Until windows
// are designed in their own pane, each slot shows its frame at its placement size.
class QPainter;

namespace tw {
struct ProjectDocument;
struct SceneRecord;
}  // namespace tw

namespace tw::editor {
// Paints in scene pixels: (0, 0) is the top-left of the first screen, 256 x 240.
void paint_window_frames(QPainter& painter, const ProjectDocument& doc, const SceneRecord& scene);
}  // namespace tw::editor
