#pragma once
// The JSON reader of project files. It accepts every valid JSON text (numbers too large for a
// double become infinities, unpaired \u surrogates become U+FFFD), refuses nesting deeper than
// kMaxJsonDepth, and keeps the scenes' tile arrays, by far the largest part of a file, out of the
// DOM: each is captured as a list of indices into one table of distinct tile texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.h"

namespace tw::load {
inline constexpr std::uint32_t kNotText = 0xFFFFFFFFu;  // a tile entry that is not a string

struct ParsedProject {
  Json root;
  std::vector<std::string> tile_names;                  // distinct tile texts
  std::vector<std::vector<std::uint32_t>> tile_arrays;  // per captured array: index or kNotText
};

// Throws UserError("文件不是合法的 JSON，无法解析") for text that is not JSON. The text must be
// valid UTF-8.
ParsedProject read_project_text(std::string_view text);
// The captured array a scene's "tiles" value stands for, if it was captured.
std::optional<std::size_t> captured_tiles(const Json& value);
}  // namespace tw::load
