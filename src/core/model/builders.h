#pragma once
// Ids, names, new projects and new records (not yet inserted: the caller adds them).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {
// prefix + "_" + base36(now ms) + base36(counter); the counter is per process and starts at 1.
std::string make_id(std::string_view prefix = "n");
// Makes make_id skip every id the document holds, so a process that starts again with the same
// clock (a fixed TILWICK_CLOCK_MS) never repeats an id of a project it loaded.
void reserve_ids(const ProjectDocument& doc);
std::string unique_name(const std::string& name, const std::vector<std::string>& existing);

struct CreateOptions {
  std::string name;
  std::string size;  // preset id; empty = by mode
  std::string mode = "topdown";
  int players = 1;
  int seed = 8;
};
ProjectDocument create_project(const CreateOptions& options = {});

SceneRecord new_scene(const ProjectDocument& doc, const std::string& name = "",
                      const std::string& size = "screen", std::optional<int> cols = {},
                      std::optional<int> rows = {});
ImageRecord new_image(const ProjectDocument& doc, const std::string& name = "");
AnimationRecord new_animation(const ProjectDocument& doc, const std::string& name = "",
                              const std::string& first_frame = "");
SpriteRecord new_sprite(const ProjectDocument& doc, const std::string& name = "",
                        const std::string& behavior = "static");
EntityRecord new_entity(const ProjectDocument& doc, const std::string& sprite_id, int c = 0, int r = 0,
                        const std::string& name = "", const std::string& behavior = "");

// The action normalisation, written back into the sprite.
void normalise_sprite_actions(SpriteRecord& sprite);
}  // namespace tw
