#pragma once
// Edits of the pictures panes: adding imported pictures, the sprite action and frame list, the
// sprite canvas size and the player's sprite. Each returns or changes a document copy; the
// caller installs it.
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct ImportedPicture;

constexpr int kMaxSpriteActions = 8;
constexpr int kMaxActionFrames = 8;

// New images (named uniquely among the images, earlier ones of the same batch included),
// appended in order; returns their ids.
std::vector<std::string> add_imported_images(ProjectDocument& doc,
                                             const std::vector<ImportedPicture>& pictures);
// The images plus one animation of all of them in order, named after the first picture.
std::string add_imported_animation(ProjectDocument& doc, const std::vector<ImportedPicture>& pictures);
// One new sprite per picture; returns their ids.
std::vector<std::string> add_imported_sprites(ProjectDocument& doc,
                                              const std::vector<ImportedPicture>& pictures);

// Padded with "." or cut at the right and bottom to w x h pixels.
PixelGrid resize_grid(const PixelGrid& grid, int width_px, int height_px);
bool grid_is_blank(const PixelGrid& grid);
PixelGrid blank_pixels(int width_px, int height_px);

// The frame shown for (action, frame), or the sprite's picture when out of range.
const PixelGrid& sprite_frame(const SpriteRecord& sprite, int action, int frame);
// Replaces one frame (keeps the first-frame picture in step).
void set_sprite_frame(SpriteRecord& sprite, int action, int frame, PixelGrid pixels);
// A new action after the others, its one frame a copy of (action, frame); false at the limit.
bool add_sprite_action(SpriteRecord& sprite, int action, int frame);
// Appends a copy of (action, frame) to the action; false at the limit.
bool add_action_frame(SpriteRecord& sprite, int action, int frame);
// Removes a frame unless it is the last one; returns the frame to select (the one before, or 0),
// or -1 when refused.
int delete_action_frame(SpriteRecord& sprite, int action, int frame);
// Removes an action other than the first; false when refused.
bool delete_sprite_action(SpriteRecord& sprite, int action);
// Canvas of cols x rows cells (each 1..4): picture and every frame padded or cut.
void resize_sprite(SpriteRecord& sprite, int cols, int rows);

// Library sprites whose id the project lacks, in library order.
std::vector<SpriteRecord> missing_library_sprites(const ProjectDocument& doc);
// Appends them; returns the first added id (empty when none was missing).
std::string add_library_sprites(ProjectDocument& doc);

// Moves the sprite to just after the blank sprite and makes it player 1's sprite.
// False for the blank sprite or an unknown id.
bool make_player_sprite(ProjectDocument& doc, const std::string& sprite_id);

// Index of the record with that id in the list, or -1.
template <class T>
int index_of(const std::vector<Cow<T>>& list, const std::string& id) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->id == id) return int(i);
  return -1;
}
}  // namespace tw
