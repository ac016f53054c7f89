#pragma once
// The change transaction of the command language: one command, at most one undo step.
#include <functional>
#include <string>

#include "core/editing/command_context.h"
#include "core/model/document.h"

namespace tw {
// A copy of the open project and its current scene, for a command to change.
class ProjectEdit {
 public:
  ProjectEdit(ProjectDocument doc, int scene) : doc_(std::move(doc)), scene_(scene) {}
  ProjectDocument& doc() { return doc_; }
  const ProjectDocument& view() const { return doc_; }
  int sceneIndex() const { return scene_; }
  // The current scene, detached for editing.
  SceneRecord& scene() { return doc_.scenes[std::size_t(scene_)].edit(); }
  const SceneRecord& currentScene() const { return *doc_.scenes[std::size_t(scene_)]; }

 private:
  ProjectDocument doc_;
  int scene_;
};

using ProjectChange = std::function<std::string(ProjectEdit&)>;

// Runs the change on a copy of the project (records it does not touch stay shared). When it
// completes and the copy differs, the current project goes onto the undo history and the copy
// replaces it as one undo step named `label`. A failing change leaves project and history untouched. A
// returned text goes to the status line and is returned.
std::string edit_project(const CommandContext& ctx, const std::string& label, const ProjectChange& change);

// The project the context lends (refused when it lends none).
const ProjectDocument& command_project(const CommandContext& ctx);
}  // namespace tw
