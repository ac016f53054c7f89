#pragma once
// The system message of every assistant request: the console's limits, what the tools can do,
// the facts and command recipes per topic, the command reference, the working rules, the
// procedures for a whole game and for reference pictures, pixel-art rules, the current project
// and the reply language. Rebuilt for every request.
#include <string>

#include "core/model/document.h"

namespace tw {
std::string agent_guide(const ProjectDocument& doc, const std::string& sceneId);
}  // namespace tw
