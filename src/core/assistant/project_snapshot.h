#pragma once
// The project as the assistant's model reads it (the get_project tool and the guide's "当前工程"):
// mode, players, the current scene with its entities and windows, every scene and resource, and
// the motion types. Keys keep this order; numbers print in their shortest form.
#include <string>

#include "core/model/document.h"
#include "core/util/json.h"

namespace tw {
// sceneId: the current scene (empty or unknown: none, so "当前场景" is empty).
Json project_snapshot(const ProjectDocument& doc, const std::string& sceneId);
}  // namespace tw
