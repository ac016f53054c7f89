#pragma once
// "＋ 新建" of the windows tab: a window of a kind with that kind's defaults, named after the
// scene, placed at the kind's default anchor when a scene is given.
#include <optional>
#include <string>

#include "core/model/document.h"

namespace tw {
struct NewWindow {
  ProjectDocument doc;
  std::string window_id;
  std::optional<UiSlot> slot;  // set when placed into the scene
  std::string name;
};
// Throws UserError "没有这种界面类型：{k}（可选 textbox / hud / menu / title / text）" for an unknown
// kind. An empty scene id, or one the project does not hold, places nothing.
NewWindow new_window(const ProjectDocument& doc, const std::string& kind, const std::string& scene_id);
// A fresh record id with the prefix that no record of the document holds yet.
std::string unused_id(const ProjectDocument& doc, const std::string& prefix);
}  // namespace tw
