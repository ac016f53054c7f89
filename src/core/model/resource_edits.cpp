/*
 * Edits pictures, sprites and their actions directly in the document or sprite passed in. Imports
 * build a record, fill it and append it before starting the next, while the sprite edits check
 * their indexes first and report a refusal without changing anything. Edits that add, remove or
 * resize frames finish with normalise_sprite_actions. The sprite's own picture doubles as the
 * fallback for a frame that does not exist.
 */
#include "core/model/resource_edits.h"

#include <algorithm>

#include "core/model/builders.h"
#include "core/model/import_picture.h"
#include "core/model/library.h"

namespace tw {
namespace {
bool is_blank_sprite(const SpriteRecord& s) {
  return s.id == "blank" || s.key == "blank";
}
// Guards each direct index into actions; a negative or too large action fails here.
bool valid(const SpriteRecord& s, int action) {
  return action >= 0 && action < int(s.actions.size());
}
}  // namespace

// Negative sizes become 0 before the cast to size_t, which would otherwise turn -1 into an
// enormous length.
PixelGrid blank_pixels(int width_px, int height_px) {
  return PixelGrid(std::size_t(std::max(0, height_px)), std::string(std::size_t(std::max(0, width_px)), '.'));
}

// Copies the overlap from the top left, using each row's own length so uneven rows are fine.
// Characters other than 1, 2 and 3 turn into a dot. Growing 8 x 8 to 16 x 8 leaves columns 8 to 15
// as dots.
PixelGrid resize_grid(const PixelGrid& grid, int width_px, int height_px) {
  PixelGrid out = blank_pixels(width_px, height_px);
  for (int y = 0; y < height_px && y < int(grid.size()); ++y)
    for (int x = 0; x < width_px && x < int(grid[y].size()); ++x) {
      char c = grid[y][x];
      out[y][x] = (c == '1' || c == '2' || c == '3') ? c : '.';
    }
  return out;
}

// A grid with no rows counts as blank too.
bool grid_is_blank(const PixelGrid& grid) {
  for (const auto& row : grid)
    for (char c : row)
      if (c == '1' || c == '2' || c == '3') return false;
  return true;
}

// Each image is appended before the next is created, because new_image looks at the document and
// must see earlier names of the batch. The id is copied out before the record is moved.
std::vector<std::string> add_imported_images(ProjectDocument& doc,
                                             const std::vector<ImportedPicture>& pictures) {
  std::vector<std::string> ids;
  for (const ImportedPicture& p : pictures) {
    ImageRecord image = new_image(doc, p.name);
    image.pal = p.pal;
    image.pixels = p.pixels;
    ids.push_back(image.id);
    doc.assets.images.emplace_back(std::move(image));
  }
  return ids;
}

std::string add_imported_animation(ProjectDocument& doc, const std::vector<ImportedPicture>& pictures) {
  // Needed before front() below, which has no meaning on an empty list; the caller gets an empty
  // id.
  if (pictures.empty()) return {};
  std::vector<std::string> frames = add_imported_images(doc, pictures);
  AnimationRecord anim = new_animation(doc, pictures.front().name, frames.front());
  anim.frames = frames;
  std::string id = anim.id;
  doc.assets.animations.emplace_back(std::move(anim));
  return id;
}

std::vector<std::string> add_imported_sprites(ProjectDocument& doc,
                                              const std::vector<ImportedPicture>& pictures) {
  std::vector<std::string> ids;
  for (const ImportedPicture& p : pictures) {
    SpriteRecord sprite = new_sprite(doc, p.name);
    sprite.pal = p.pal;
    sprite.pixels = p.pixels;
    // Drops the frames that came with the new sprite, so that the first action ends up with just
    // the imported picture before normalising.
    for (auto& action : sprite.actions) action.frames.clear();  // one frame = the picture
    if (!sprite.actions.empty()) sprite.actions.front().frames = {p.pixels};
    normalise_sprite_actions(sprite);
    ids.push_back(sprite.id);
    doc.assets.sprites.emplace_back(std::move(sprite));
  }
  return ids;
}

// Returns a reference into the sprite, so it holds only until the actions or frames change; take a
// copy before editing them.
const PixelGrid& sprite_frame(const SpriteRecord& sprite, int action, int frame) {
  if (valid(sprite, action) && frame >= 0 && frame < int(sprite.actions[action].frames.size()))
    return sprite.actions[action].frames[frame];
  return sprite.pixels;
}

void set_sprite_frame(SpriteRecord& sprite, int action, int frame, PixelGrid pixels) {
  if (!valid(sprite, action) || frame < 0 || frame >= int(sprite.actions[action].frames.size())) return;
  sprite.actions[action].frames[frame] = std::move(pixels);
  // The picture mirrors the first frame of the first action, so replacing that frame must update
  // both.
  if (action == 0 && frame == 0) sprite.pixels = sprite.actions[0].frames[0];
}

// An out-of-range action or frame is no failure: the new action then starts from the sprite's
// picture. The frame is copied before the list of actions grows.
bool add_sprite_action(SpriteRecord& sprite, int action, int frame) {
  if (int(sprite.actions.size()) >= kMaxSpriteActions) return false;
  std::vector<std::string> names;
  for (const auto& a : sprite.actions) names.push_back(a.name);
  SpriteAction added;
  added.id = make_id("act");
  added.name = unique_name("新动作", names);
  added.fps = 6;
  added.frames = {sprite_frame(sprite, action, frame)};
  sprite.actions.push_back(std::move(added));
  normalise_sprite_actions(sprite);
  return true;
}

// The action must exist, but a bad frame index falls back to copying the sprite's picture. An
// action with 8 frames refuses a ninth.
bool add_action_frame(SpriteRecord& sprite, int action, int frame) {
  if (!valid(sprite, action) || int(sprite.actions[action].frames.size()) >= kMaxActionFrames) return false;
  PixelGrid copy = sprite_frame(sprite, action, frame);
  sprite.actions[action].frames.push_back(std::move(copy));
  normalise_sprite_actions(sprite);
  return true;
}

// Deleting frame 2 returns 1 and deleting frame 0 returns 0, so -1 always means nothing was
// removed.
int delete_action_frame(SpriteRecord& sprite, int action, int frame) {
  if (!valid(sprite, action)) return -1;
  auto& frames = sprite.actions[action].frames;
  if (frames.size() <= 1 || frame < 0 || frame >= int(frames.size())) return -1;
  frames.erase(frames.begin() + frame);
  normalise_sprite_actions(sprite);
  return std::max(0, frame - 1);
}

bool delete_sprite_action(SpriteRecord& sprite, int action) {
  // Action 0 must stay, since its first frame is the one the sprite's picture follows.
  if (action <= 0 || !valid(sprite, action)) return false;
  sprite.actions.erase(sprite.actions.begin() + action);
  normalise_sprite_actions(sprite);
  return true;
}

void resize_sprite(SpriteRecord& sprite, int cols, int rows) {
  // Clamping comes before scaling to pixels: 5 columns become 4, giving 32 pixels, and 0 becomes
  // 1, giving 8.
  int w = std::clamp(cols, 1, 4) * 8, h = std::clamp(rows, 1, 4) * 8;
  sprite.pixels = resize_grid(sprite.pixels, w, h);
  for (auto& action : sprite.actions)
    for (auto& frame : action.frames) frame = resize_grid(frame, w, h);
  normalise_sprite_actions(sprite);
}

std::vector<SpriteRecord> missing_library_sprites(const ProjectDocument& doc) {
  std::vector<SpriteRecord> out;
  for (SpriteRecord& s : library_sprites())
    if (index_of(doc.assets.sprites, s.id) < 0) out.push_back(std::move(s));
  return out;
}

std::string add_library_sprites(ProjectDocument& doc) {
  std::vector<SpriteRecord> missing = missing_library_sprites(doc);
  // The id is saved first because the loop moves the records out of the list.
  std::string first = missing.empty() ? std::string() : missing.front().id;
  for (SpriteRecord& s : missing) doc.assets.sprites.emplace_back(std::move(s));
  return first;
}

// Sorts the sprites into blank, chosen and others, then joins the three groups, so order within
// each group is kept. The refusals come first and leave the document untouched.
bool make_player_sprite(ProjectDocument& doc, const std::string& sprite_id) {
  int at = index_of(doc.assets.sprites, sprite_id);
  if (at < 0 || is_blank_sprite(*doc.assets.sprites[at])) return false;
  std::vector<Cow<SpriteRecord>> blank, chosen, others;
  for (auto& s : doc.assets.sprites) {
    if (s->id == sprite_id)
      chosen.push_back(s);
    else if (is_blank_sprite(*s))
      blank.push_back(s);
    else
      others.push_back(s);
  }
  std::vector<Cow<SpriteRecord>> order;
  for (auto* part : {&blank, &chosen, &others}) order.insert(order.end(), part->begin(), part->end());
  doc.assets.sprites = std::move(order);
  auto& setup = doc.meta.edit().playerSetup;
  // Makes sure a first player exists before front() is used.
  if (setup.list.empty()) setup.list.push_back(PlayerRecord::defaults(0));
  setup.list.front().spriteId = sprite_id;
  return true;
}

}  // namespace tw
