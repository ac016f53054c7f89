/*
 * Builds the 64-byte animation table and the lookup from animation id to target tile. Images are
 * numbered first; each animation's frame ids are resolved through those numbers, and animated
 * tiles take the numbers right after the images. Only the project's first eight animations are
 * considered, so a skipped one makes no room for a ninth.
 */
#include "core/publish/tile_animations.h"

#include <algorithm>
#include <unordered_map>

#include "core/util/jsnum.h"

namespace tw {

TileAnimations encode_tile_animations(const ProjectDocument& project,
                                      const std::vector<Cow<ImageRecord>>& images) {
  TileAnimations out;
  // The keys borrow the ids held by images, which outlives this map.
  std::unordered_map<std::string_view, int> number;  // image id -> table-0 number (first image wins)
  for (std::size_t i = 0; i < images.size() && i < 255; ++i)
    number.emplace(images[i]->id, static_cast<int>(i) + 1);
  const int n = static_cast<int>(images.size());

  const auto& anims = project.assets.animations;
  for (std::size_t a = 0; a < anims.size() && a < 8; ++a) {
    const AnimationRecord& anim = *anims[a];
    std::vector<int> frames;
    for (const std::string& id : anim.frames) {
      auto it = number.find(id);
      if (it != number.end() && frames.size() < 4) frames.push_back(it->second);
    }
    if (frames.empty()) continue;
    // Counts kept entries rather than a, so a skipped animation leaves no gap: with 10 images the
    // first kept one gets tile 11.
    const int tile = n + 1 + static_cast<int>(out.entries.size());
    if (tile > 255) continue;
    const int fps = anim.fps == 0 ? 4 : std::clamp(anim.fps, 1, 30);
    // At 4 fps this is 60 / 4 = 15 frames.
    const int wait = std::max(1, static_cast<int>(js::round_half(60.0 / fps)));

    std::uint8_t* e = out.table.data() + 8 * out.entries.size();
    e[0] = static_cast<std::uint8_t>(frames.size());
    e[1] = static_cast<std::uint8_t>(wait);
    e[2] = static_cast<std::uint8_t>(tile);
    e[3] = 0;
    // A short list repeats its last frame to fill all four bytes: 5, 6 becomes 5, 6, 6, 6.
    for (int k = 0; k < 4; ++k)
      e[4 + k] = static_cast<std::uint8_t>(frames[std::min<std::size_t>(k, frames.size() - 1)]);

    out.tiles[anim.id] = tile;
    out.entries.push_back({anim.id, tile, std::move(frames), wait});
  }
  return out;
}

}  // namespace tw
