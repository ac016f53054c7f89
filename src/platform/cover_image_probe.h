#pragma once
// Whether downloaded bytes are a picture the cover may use: it decodes, and it is at most
// 4096 × 4096 (the size is read from the header before any pixel is decoded).
#include <optional>
#include <string_view>

#include "core/assistant/cover_generator.h"

namespace tw::platform {
std::optional<CoverImage> probe_cover_image(std::string_view bytes);
}  // namespace tw::platform
