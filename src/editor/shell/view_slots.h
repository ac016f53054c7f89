#pragma once
// Where the other areas of the window plug into the editor frame. Each slot is a factory called
// when the editor is built (or the tab is shown); an empty slot shows a placeholder that says
// what will be there. The program's start-up fills the slots with the views it has.
#include <QString>
#include <functional>
#include <map>
#include <string>

class QWidget;

namespace tw::editor {
class EditorSession;

using ViewFactory = std::function<QWidget*(EditorSession& session, QWidget* parent)>;

struct EditorViewSlots {
  ViewFactory sceneTree;                         // the left column
  ViewFactory scenePage;                         // toolbar and viewport of the current scene
  ViewFactory projectPage;                       // the project settings tab
  ViewFactory assistant;                         // the panel under the page
  ViewFactory lessonPanel;                       // above the assistant while a lesson runs
  std::map<QString, ViewFactory> resourcePanes;  // by resource tab id
  // Opens (or raises) the run window of the session on a scene; `window` is the editor view, which
  // outlives it and goes before the session.
  std::function<void(EditorSession& session, QWidget* window, const std::string& sceneId)> runWindow;
  // Builds the open scene's ROM and shows the publish dialog over the editor view `window`.
  std::function<void(EditorSession& session, QWidget* window)> publishDialog;
};

EditorViewSlots& editorViewSlots();
}  // namespace tw::editor
