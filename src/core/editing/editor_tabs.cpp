/*
 * Keeps an ordered row of tabs and the id of the active one. Every lookup goes through find, so
 * opening a tab that is already there only activates it and adds no duplicate. Closing asks
 * can_close first and then shares remove with scene deletion, which is also where a lost active id
 * is replaced.
 */
#include "core/editing/editor_tabs.h"

namespace tw {

int EditorTabs::find(const std::string& id) const {
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i].id == id) return int(i);
  return -1;
}

void EditorTabs::reset(const std::string& scene_id, const std::string& label) {
  tabs_.clear();
  active_.clear();
  if (!scene_id.empty()) open_scene(scene_id, label);
}

void EditorTabs::open_scene(const std::string& scene_id, const std::string& label) {
  if (scene_id.empty()) return;
  // An existing tab keeps its old label here; only rename changes it.
  if (find(scene_id) < 0) tabs_.push_back({scene_id, label});
  active_ = scene_id;
}

void EditorTabs::open_project() {
  if (find(EditorTab::kProjectId) < 0) tabs_.push_back({EditorTab::kProjectId, "工程设置"});
  active_ = EditorTab::kProjectId;
}

bool EditorTabs::activate(const std::string& id) {
  if (find(id) < 0) return false;
  active_ = id;
  return true;
}

bool EditorTabs::can_close(const std::string& id) const {
  int i = find(id);
  if (i < 0) return false;
  return tabs_[std::size_t(i)].isProject() || tabs_.size() > 1;
}

void EditorTabs::remove(const std::string& id) {
  int i = find(id);
  if (i < 0) return;
  tabs_.erase(tabs_.begin() + i);
  // Runs after the erase, so back() is a surviving tab: with A, B, C and B active, removing B
  // activates C. Removing an inactive tab leaves the selection alone.
  if (active_ == id) active_ = tabs_.empty() ? std::string() : tabs_.back().id;
}

bool EditorTabs::close(const std::string& id) {
  if (!can_close(id)) return false;
  remove(id);
  return true;
}

void EditorTabs::rename(const std::string& id, const std::string& label) {
  int i = find(id);
  if (i >= 0) tabs_[std::size_t(i)].label = label;
}
}  // namespace tw
