#pragma once
// The editor's tab row: scene tabs and the project-settings tab, and which one is active.
#include <string>
#include <vector>

namespace tw {

struct EditorTab {
  std::string id;     // scene id, or "project"
  std::string label;  // scene name, or "工程设置"
  bool isProject() const { return id == kProjectId; }
  static constexpr const char* kProjectId = "project";
};

class EditorTabs {
 public:
  const std::vector<EditorTab>& tabs() const { return tabs_; }
  const std::string& active() const { return active_; }  // empty = none
  bool has(const std::string& id) const { return find(id) >= 0; }

  // Starts over with one tab for the scene (none when the id is empty).
  void reset(const std::string& scene_id, const std::string& label);
  // Adds the scene's tab at the end when missing and activates it.
  void open_scene(const std::string& scene_id, const std::string& label);
  void open_project();
  bool activate(const std::string& id);
  // A tab can be closed while more than one is open; the project tab can always be closed.
  bool can_close(const std::string& id) const;
  // Closing the active tab activates the last remaining one (or none). False when refused.
  bool close(const std::string& id);
  void rename(const std::string& id, const std::string& label);
  // A deleted scene loses its tab whatever the count.
  void remove(const std::string& id);

 private:
  int find(const std::string& id) const;
  std::vector<EditorTab> tabs_;
  std::string active_;
};
}  // namespace tw
