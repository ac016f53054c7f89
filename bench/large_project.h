/*
 * Builds the project in memory from the default one: its image ids become the tile choices, its
 * own scenes are dropped, and new ones are filled from a small generator with a fixed seed, so
 * repeated calls draw the same numbers.
 */
#pragma once
// The large benchmark project: 16 scenes of 256 x 128 random cells with 60 entities each.
#include <string>
#include <vector>

#include "core/model/builders.h"

inline tw::ProjectDocument make_large_project() {
  tw::CreateOptions options;
  options.name = "大工程";
  tw::ProjectDocument doc = tw::create_project(options);
  std::vector<std::string> tiles;
  for (const auto& img : doc.assets.images) tiles.push_back(img->id);
  doc.scenes.clear();
  unsigned seed = 12345;
  // Unsigned overflow wraps by definition; dropping the low 8 bits skips the generator's least
  // random ones and leaves 0 to 65535.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  for (int s = 0; s < 16; ++s) {
    tw::SceneRecord scene = tw::new_scene(doc, "场景", "screen", 256, 128);
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 256; ++c) scene.tiles.set(c, r, tiles[next() % tiles.size()]);
    for (int e = 0; e < 60; ++e) {
      // Skips sprite 0, and needs at least two sprites, or the modulo would divide by zero.
      const auto& sprite = doc.assets.sprites[1 + next() % (doc.assets.sprites.size() - 1)];
      tw::EntityRecord entity = tw::new_entity(doc, sprite->id, int(next() % 256), int(next() % 128));
      entity.script = "如果 $coins > 3\n  说 \"你好\"\n结束";
      scene.entities.push_back(std::move(entity));
    }
    doc.scenes.emplace_back(std::move(scene));
  }
  doc.activeSceneId = doc.scenes.front()->id;
  return doc;
}
