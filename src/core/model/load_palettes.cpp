// Repair rules of the palettes, including the colour renumbering of revision-1 files.
#include <optional>

#include "core/model/default_palettes.h"
#include "core/model/load_rules.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
using PaletteList = std::vector<std::array<int, 4>>;

PaletteList load_list(const Json& stored, const PaletteList& defaults, bool revision1) {
  // Only stored palettes are renumbered: the defaults are already in today's numbering. A stored
  // list keeps as many palettes as it holds; users of a missing palette see $0F (black).
  if (!stored.is_array()) return defaults;
  PaletteList out;
  out.reserve(stored.size());
  for (const Json& raw : stored) {
    std::array<int, 4> p{0, 0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
      std::optional<double> n;
      if (raw.is_array() && i < raw.size()) n = js::to_number(raw[i]);
      int v = n ? js::to_int32(*n) : 0;
      p[i] = revision1 ? revision1_colour(v) : (v & 63);
    }
    out.push_back(p);
  }
  return out;
}
}  // namespace

Palettes load_palettes(const Json& raw, bool revision1) {
  const Palettes defaults = default_palettes();
  Palettes p;
  p.bg = load_list(field(raw, "bg"), defaults.bg, revision1);
  p.spr = load_list(field(raw, "spr"), defaults.spr, revision1);
  return p;
}
}  // namespace tw::load
