#pragma once
// The publish dialog's "游戏封面" through the configured image model.
#include <memory>

#include "editor/publish/cover_generator.h"

namespace tw::editor {
std::shared_ptr<CoverGenerator> model_cover_generator();
}  // namespace tw::editor
