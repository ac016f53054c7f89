/*
 * Changes images, animations, sprites, scenes and entities of a ProjectDocument, addressing them
 * by id. The functions usually find the record, clamp or check the arguments against the stored
 * state, and call edit() on its Cow handle only once a change is certain, so that untouched
 * records stay shared and comparisons by identity stay cheap. Where the outcome is known only
 * afterwards, a copy is changed and put back if it counts. A refusal or a change without effect is
 * generally reported as false, -1 or an empty id.
 */
#include "core/model/asset_edits.h"

#include <algorithm>

#include "core/model/builders.h"
#include "core/model/motion_defaults.h"
#include "core/model/resource_edits.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Runs `edit` on the record with that id (copied only when the edit is really going to run).
template <class T, class F>
auto with_record(std::vector<Cow<T>>& list, const std::string& id, F&& edit) {
  // The decltype below is never executed, so naming list.front() is harmless even for an empty
  // list; it only finds out what the callback returns.
  int at = index_of(list, id);
  using R = decltype(edit(list.front().edit()));
  if (at < 0) {
    // A missing record gives false for callbacks that return bool and -1 for the others, so their
    // return type must be constructible from an int.
    if constexpr (std::is_same_v<R, bool>)
      return false;
    else
      return R(-1);
  }
  // The callback receives a record that is already editable. Its own range checks run after
  // edit(), which is why several functions below search for the record themselves and check first.
  return edit(list[std::size_t(at)].edit());
}

template <class T, class V>
bool set_field(std::vector<Cow<T>>& list, const std::string& id, V T::*field, const V& value) {
  int at = index_of(list, id);
  // Compares through the read-only handle before edit() is called. False therefore means either
  // that the id is unknown or that the value was already set. Callers clamp first: palette 9 on an
  // image that has palette 3 becomes 3 and changes nothing.
  if (at < 0 || (*list[std::size_t(at)]).*field == value) return false;
  list[std::size_t(at)].edit().*field = value;
  return true;
}

// Guards the int index before it is cast to size_t, where a negative number would become a huge
// one.
bool valid_action(const SpriteRecord& s, int action) {
  return action >= 0 && action < int(s.actions.size());
}
}  // namespace

// ---- images --------------------------------------------------------------------------------

std::string add_image(ProjectDocument& doc) {
  ImageRecord image = new_image(doc);
  // The id is copied before the move, which may leave the string in the record empty. The other
  // add functions follow the same order.
  std::string id = image.id;
  doc.assets.images.emplace_back(std::move(image));
  return id;
}
bool set_image_name(ProjectDocument& doc, const std::string& id, const std::string& name) {
  return set_field(doc.assets.images, id, &ImageRecord::name, name);
}
bool set_image_palette(ProjectDocument& doc, const std::string& id, int pal) {
  return set_field(doc.assets.images, id, &ImageRecord::pal, std::clamp(pal, 0, 3));
}
bool set_image_solid(ProjectDocument& doc, const std::string& id, bool solid) {
  return set_field(doc.assets.images, id, &ImageRecord::solid, solid);
}
bool set_image_pixels(ProjectDocument& doc, const std::string& id, const PixelGrid& pixels) {
  return set_field(doc.assets.images, id, &ImageRecord::pixels, pixels);
}

// ---- animations ----------------------------------------------------------------------------

std::string add_animation(ProjectDocument& doc, const std::string& first_frame) {
  // An id without a matching image is replaced by an empty one, so the new animation never starts
  // with a frame that points nowhere.
  AnimationRecord anim =
      new_animation(doc, "", index_of(doc.assets.images, first_frame) >= 0 ? first_frame : std::string());
  std::string id = anim.id;
  doc.assets.animations.emplace_back(std::move(anim));
  return id;
}
bool set_animation_name(ProjectDocument& doc, const std::string& id, const std::string& name) {
  return set_field(doc.assets.animations, id, &AnimationRecord::name, name);
}
bool set_animation_fps(ProjectDocument& doc, const std::string& id, int fps) {
  return set_field(doc.assets.animations, id, &AnimationRecord::fps, std::clamp(fps, 1, 30));
}
bool set_animation_solid(ProjectDocument& doc, const std::string& id, bool solid) {
  return set_field(doc.assets.animations, id, &AnimationRecord::solid, solid);
}

// Appends a frame with an image of its own. The frame argument is the one to copy from, not the
// position to insert at.
int add_animation_frame(ProjectDocument& doc, const std::string& id, int frame) {
  int at = index_of(doc.assets.animations, id);
  if (at < 0) return -1;
  const AnimationRecord& anim = *doc.assets.animations[std::size_t(at)];
  // The number is one past the current count, so the image for the third frame ends in 帧3.
  ImageRecord image = new_image(doc, anim.name + " 帧" + std::to_string(anim.frames.size() + 1));
  if (frame >= 0 && frame < int(anim.frames.size())) {
    int src = index_of(doc.assets.images, anim.frames[std::size_t(frame)]);
    // Palette and pixels are copied, so painting the new frame leaves its source alone. If the
    // frame is out of range or its image is gone, the new image keeps what new_image gave it. The
    // copy must happen before emplace_back, which can move the image list in memory.
    if (src >= 0) {
      image.pal = doc.assets.images[std::size_t(src)]->pal;
      image.pixels = doc.assets.images[std::size_t(src)]->pixels;
    }
  }
  std::string image_id = image.id;
  doc.assets.images.emplace_back(std::move(image));
  auto& edit = doc.assets.animations[std::size_t(at)].edit();
  edit.frames.push_back(image_id);
  return int(edit.frames.size()) - 1;
}

int remove_animation_frame(ProjectDocument& doc, const std::string& id, int frame) {
  return with_record(doc.assets.animations, id, [&](AnimationRecord& a) -> int {
    // The last remaining frame cannot be removed, so an animation never becomes empty here.
    if (a.frames.size() <= 1 || frame < 0 || frame >= int(a.frames.size())) return -1;
    a.frames.erase(a.frames.begin() + frame);
    // Returns the frame to select next: removing frame 2 gives 1, removing frame 0 gives 0. Only
    // the reference is erased; the image itself stays in the document.
    return std::max(0, frame - 1);
  });
}

// ---- sprites -------------------------------------------------------------------------------

std::string add_sprite(ProjectDocument& doc) {
  SpriteRecord s = new_sprite(doc);
  std::string id = s.id;
  doc.assets.sprites.emplace_back(std::move(s));
  return id;
}
bool set_sprite_name(ProjectDocument& doc, const std::string& id, const std::string& name) {
  return set_field(doc.assets.sprites, id, &SpriteRecord::name, name);
}
bool set_sprite_palette(ProjectDocument& doc, const std::string& id, int pal) {
  return set_field(doc.assets.sprites, id, &SpriteRecord::pal, std::clamp(pal, 0, 3));
}
bool set_sprite_motion(ProjectDocument& doc, const std::string& id, const std::string& behavior) {
  // An unknown motion type is refused before anything is looked up.
  if (!is_motion_type(behavior)) return false;
  int at = index_of(doc.assets.sprites, id);
  if (at < 0) return false;
  const SpriteRecord& s = *doc.assets.sprites[std::size_t(at)];
  // Choosing a motion also resets speed and range to its defaults. Choosing the current motion
  // again therefore still counts as a change if either had been adjusted, and custom values have
  // to be set after this call.
  const double speed = motion_default_speed(behavior), range = motion_default_range(behavior);
  if (s.behavior == behavior && s.speed == speed && s.range == range) return false;
  SpriteRecord& e = doc.assets.sprites[std::size_t(at)].edit();
  e.behavior = behavior;
  e.speed = speed;
  e.range = range;
  return true;
}
bool set_sprite_speed(ProjectDocument& doc, const std::string& id, double speed) {
  // Speed is kept between 0.1 and 4, so it can be neither zero nor negative; range, below, may be
  // 0.
  return set_field(doc.assets.sprites, id, &SpriteRecord::speed, js::clamp(speed, 0.1, 4));
}
bool set_sprite_range(ProjectDocument& doc, const std::string& id, double range) {
  return set_field(doc.assets.sprites, id, &SpriteRecord::range, js::clamp(range, 0, 12));
}
bool set_sprite_solid(ProjectDocument& doc, const std::string& id, bool solid) {
  return set_field(doc.assets.sprites, id, &SpriteRecord::solid, solid);
}

bool set_sprite_pixels(ProjectDocument& doc, const std::string& id, int action, int frame,
                       const PixelGrid& pixels) {
  int at = index_of(doc.assets.sprites, id);
  // Compares with the stored frame first, so painting identical pixels leaves the record shared.
  if (at < 0 || sprite_frame(*doc.assets.sprites[std::size_t(at)], action, frame) == pixels) return false;
  set_sprite_frame(doc.assets.sprites[std::size_t(at)].edit(), action, frame, pixels);
  return true;
}

bool set_action_name(ProjectDocument& doc, const std::string& id, int action, const std::string& name) {
  int at = index_of(doc.assets.sprites, id);
  if (at < 0) return false;
  const SpriteRecord& s = *doc.assets.sprites[std::size_t(at)];
  if (!valid_action(s, action) || s.actions[std::size_t(action)].name == name) return false;
  doc.assets.sprites[std::size_t(at)].edit().actions[std::size_t(action)].name = name;
  return true;
}

bool set_action_fps(ProjectDocument& doc, const std::string& id, int action, int fps) {
  int at = index_of(doc.assets.sprites, id);
  if (at < 0) return false;
  const SpriteRecord& s = *doc.assets.sprites[std::size_t(at)];
  // Clamped before the comparison, so asking for 60 on an action that already runs at 30 reports
  // no change.
  fps = std::clamp(fps, 1, 30);
  if (!valid_action(s, action) || s.actions[std::size_t(action)].fps == fps) return false;
  doc.assets.sprites[std::size_t(at)].edit().actions[std::size_t(action)].fps = fps;
  return true;
}

int add_sprite_action(ProjectDocument& doc, const std::string& id, int action, int frame) {
  return with_record(doc.assets.sprites, id, [&](SpriteRecord& s) -> int {
    // The three-argument call picks the overload that works on a SpriteRecord. On success the
    // result is the last index: with 3 actions before, it is 3.
    return add_sprite_action(s, action, frame) ? int(s.actions.size()) - 1 : -1;
  });
}

int add_action_frame(ProjectDocument& doc, const std::string& id, int action, int frame) {
  int at = index_of(doc.assets.sprites, id);
  if (at < 0) return -1;
  const SpriteRecord& s = *doc.assets.sprites[std::size_t(at)];
  // The validity test must come first, as the frame count is read from that action. A full action
  // is refused before edit() is called.
  if (!valid_action(s, action) || int(s.actions[std::size_t(action)].frames.size()) >= kMaxActionFrames)
    return -1;
  SpriteRecord& e = doc.assets.sprites[std::size_t(at)].edit();
  add_action_frame(e, action, frame);
  // This is the index of the last frame, whichever frame was passed in.
  return int(e.actions[std::size_t(action)].frames.size()) - 1;
}

int delete_action_frame(ProjectDocument& doc, const std::string& id, int action, int frame) {
  int at = index_of(doc.assets.sprites, id);
  if (at < 0) return -1;
  const SpriteRecord& s = *doc.assets.sprites[std::size_t(at)];
  // Checks everything before edit(): the action exists, at least one frame will remain, and the
  // frame is in range.
  if (!valid_action(s, action) || s.actions[std::size_t(action)].frames.size() <= 1 || frame < 0 ||
      frame >= int(s.actions[std::size_t(action)].frames.size()))
    return -1;
  return delete_action_frame(doc.assets.sprites[std::size_t(at)].edit(), action, frame);
}

bool resize_sprite(ProjectDocument& doc, const std::string& id, int cols, int rows) {
  int at = index_of(doc.assets.sprites, id);
  if (at < 0) return false;
  // Whether a resize has any effect shows only after it has run, so it runs on a copy. If the copy
  // equals the stored record it is dropped, and the record keeps its identity.
  SpriteRecord copy = *doc.assets.sprites[std::size_t(at)];
  resize_sprite(copy, cols, rows);
  if (copy == *doc.assets.sprites[std::size_t(at)]) return false;
  doc.assets.sprites[std::size_t(at)] = std::move(copy);
  return true;
}

// ---- scenes --------------------------------------------------------------------------------

std::string add_scene(ProjectDocument& doc) {
  SceneRecord s = new_scene(doc, "", "screen");
  std::string id = s.id;
  doc.scenes.emplace_back(std::move(s));
  return id;
}

bool rename_scene(ProjectDocument& doc, const std::string& id, const std::string& name) {
  // Outer whitespace is removed first, so a name of spaces alone is refused and adding a trailing
  // space is no change.
  std::string trimmed = js::trim(name);
  if (trimmed.empty()) return false;
  return set_field(doc.scenes, id, &SceneRecord::name, trimmed);
}

int move_scene(ProjectDocument& doc, const std::string& id, int delta) {
  int i = index_of(doc.scenes, id), j = i + delta;
  // The test of i is needed on its own: with an unknown id i is -1, and a delta of 1 would make j
  // a valid 0.
  if (i < 0 || j < 0 || j >= int(doc.scenes.size()) || i == j) return -1;
  // Swaps two places instead of shifting those between: moving A by 2 in A,B,C,D gives C,B,A,D and
  // returns 2.
  std::swap(doc.scenes[std::size_t(i)], doc.scenes[std::size_t(j)]);
  return j;
}

bool move_scene_to_front(ProjectDocument& doc, const std::string& id) {
  int i = index_of(doc.scenes, id);
  // Covers an unknown id (-1) and a scene that is already first (0).
  if (i <= 0) return false;
  // Held in a local because erase destroys the slot. The other scenes keep their order: moving C
  // in A,B,C gives C,A,B.
  auto moved = doc.scenes[std::size_t(i)];
  doc.scenes.erase(doc.scenes.begin() + i);
  doc.scenes.insert(doc.scenes.begin(), moved);
  return true;
}

bool edit_scene(ProjectDocument& doc, const std::string& scene_id,
                const std::function<bool(SceneRecord&)>& op) {
  int at = index_of(doc.scenes, scene_id);
  if (at < 0) return false;
  SceneRecord copy = *doc.scenes[std::size_t(at)];
  // The operation works on a copy, so returning false discards whatever it had already changed.
  // The index is not looked up again afterwards, so the operation must not add, remove or reorder
  // scenes.
  if (!op(copy)) return false;
  doc.scenes[std::size_t(at)] = std::move(copy);
  return true;
}

// ---- entities ------------------------------------------------------------------------------

std::string add_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& sprite_id, int c,
                       int r) {
  int at = index_of(doc.scenes, scene_id);
  if (at < 0 || index_of(doc.assets.sprites, sprite_id) < 0) return {};
  const SceneRecord& s = *doc.scenes[std::size_t(at)];
  // A cell outside the grid is pulled to the nearest edge: column 20 in a scene 16 wide becomes
  // 15. The scene needs at least one column and one row, because clamp requires its upper bound
  // not to be below the lower.
  EntityRecord e = new_entity(doc, sprite_id, std::clamp(c, 0, s.cols - 1), std::clamp(r, 0, s.rows - 1));
  std::string id = e.id;
  doc.scenes[std::size_t(at)].edit().entities.push_back(std::move(e));
  return id;
}

std::string add_entity_beside_spawn(ProjectDocument& doc, const std::string& scene_id,
                                    const std::string& sprite_id) {
  int at = index_of(doc.scenes, scene_id);
  if (at < 0) return {};
  const SceneRecord& s = *doc.scenes[std::size_t(at)];
  // Aims two columns to the right of the spawn, in the same row. In a scene 16 wide with the spawn
  // at column 14 this gives 15 instead of 16.
  return add_entity(doc, scene_id, sprite_id, std::min(s.cols - 1, s.spawn.c + 2), s.spawn.r);
}

bool delete_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& entity_id) {
  int at = index_of(doc.scenes, scene_id);
  if (at < 0) return false;
  const auto& list = doc.scenes[std::size_t(at)]->entities;
  auto hit = [&](const EntityRecord& e) { return e.id == entity_id; };
  // Searched through the read-only record first, so an unknown id does not cause a copy of the
  // scene. The erase then removes whatever carries that id.
  if (std::none_of(list.begin(), list.end(), hit)) return false;
  std::erase_if(doc.scenes[std::size_t(at)].edit().entities, hit);
  return true;
}

bool edit_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& entity_id,
                 const std::function<void(ProjectDocument&, EntityRecord&)>& edit) {
  int at = index_of(doc.scenes, scene_id);
  if (at < 0) return false;
  const auto& list = doc.scenes[std::size_t(at)]->entities;
  auto it = std::find_if(list.begin(), list.end(), [&](const EntityRecord& e) { return e.id == entity_id; });
  if (it == list.end()) return false;
  // The position is kept as a number, since the callback gets the document and may invalidate the
  // iterator.
  const std::size_t index = std::size_t(it - list.begin());
  // The callback changes this copy while it is free to add other things to the document. The copy
  // is written back as a whole, so changes it makes to the same entity through the document would
  // be overwritten.
  EntityRecord changed = *it;
  edit(doc, changed);
  // The edit may have changed the scene list itself (not expected); look the entity up again.
  at = index_of(doc.scenes, scene_id);
  if (at < 0 || index >= doc.scenes[std::size_t(at)]->entities.size()) return false;
  // Here true means that the entity was found and the callback ran, even if nothing changed; only
  // the write is skipped.
  if (doc.scenes[std::size_t(at)]->entities[index] == changed) return true;
  doc.scenes[std::size_t(at)].edit().entities[index] = std::move(changed);
  return true;
}

bool move_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& entity_id, int c,
                 int r) {
  int at = index_of(doc.scenes, scene_id);
  if (at < 0) return false;
  const SceneRecord& s = *doc.scenes[std::size_t(at)];
  // Clamped before the comparison below, so dragging an entity further past the edge it already
  // touches reports no move.
  c = std::clamp(c, 0, s.cols - 1);
  r = std::clamp(r, 0, s.rows - 1);
  auto it = std::find_if(s.entities.begin(), s.entities.end(),
                         [&](const EntityRecord& e) { return e.id == entity_id; });
  if (it == s.entities.end() || (it->c == c && it->r == r)) return false;
  // The iterator belongs to the record as it was read, so its offset is used to reach the same
  // entity in the editable record.
  EntityRecord& e = doc.scenes[std::size_t(at)].edit().entities[std::size_t(it - s.entities.begin())];
  e.c = c;
  e.r = r;
  return true;
}
}  // namespace tw
