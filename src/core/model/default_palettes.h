#pragma once
// The palettes a new project starts with, and the colour renumbering of revision-1 files.
#include "core/model/document.h"

namespace tw {
// Current palette revision written into every file.
inline constexpr int kPaletteRevision = 2;
// Four background and four sprite palettes.
Palettes default_palettes();
// A colour index of a revision-1 file in today's numbering (uses the low six bits).
int revision1_colour(int stored);
}  // namespace tw
