#pragma once
// The pixel pattern argument of image.pattern, sprite.pattern and sprite.frame.pattern: one
// argument per row, 8/16/24/32 rows of 8/16/24/32 characters ("." or 0 transparent, 1-3 colours).
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
// The rows from args[from] on, checked and stored with "." for transparency; refused with the
// exact message otherwise.
PixelGrid read_pixel_pattern(const std::vector<std::string>& args, std::size_t from);
}  // namespace tw
