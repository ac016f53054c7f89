#pragma once
// Which scene a command works on: --scene ID, else the players' start scene, else the active one.
#include <string>

#include "core/model/document.h"

namespace tw::cli {

// Throws UserError "工程里没有 ID 为「{id}」的场景" for an unknown id.
const SceneRecord& chosen_scene(const ProjectDocument& doc, const std::string& id);

}  // namespace tw::cli
