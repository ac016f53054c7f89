#pragma once
// The edits of the picture panes and the scene tree, each a function of the document that a
// test can call and the editor runs through its one edit path. Functions naming a record by id
// do nothing (and return false or an empty id) when no record has that id.
#include <functional>
#include <string>

#include "core/model/document.h"

namespace tw {
// ---- images --------------------------------------------------------------------------------
// A new blank image appended; returns its id.
std::string add_image(ProjectDocument& doc);
bool set_image_name(ProjectDocument& doc, const std::string& id, const std::string& name);
bool set_image_palette(ProjectDocument& doc, const std::string& id, int pal);
bool set_image_solid(ProjectDocument& doc, const std::string& id, bool solid);
bool set_image_pixels(ProjectDocument& doc, const std::string& id, const PixelGrid& pixels);

// ---- animations ----------------------------------------------------------------------------
// A new animation whose first frame is `first_frame` when that names an image, else the first
// image; returns its id.
std::string add_animation(ProjectDocument& doc, const std::string& first_frame);
bool set_animation_name(ProjectDocument& doc, const std::string& id, const std::string& name);
bool set_animation_fps(ProjectDocument& doc, const std::string& id, int fps);  // clamped 1..30
bool set_animation_solid(ProjectDocument& doc, const std::string& id, bool solid);
// A new image "{name} 帧{N}" copying frame `frame` (when it exists), appended to the frames;
// returns the new frame's index, or -1.
int add_animation_frame(ProjectDocument& doc, const std::string& id, int frame);
// Removes a frame (not the last one left); returns the frame to select, or -1 when refused.
int remove_animation_frame(ProjectDocument& doc, const std::string& id, int frame);

// ---- sprites -------------------------------------------------------------------------------
std::string add_sprite(ProjectDocument& doc);
bool set_sprite_name(ProjectDocument& doc, const std::string& id, const std::string& name);
bool set_sprite_palette(ProjectDocument& doc, const std::string& id, int pal);
// The motion type with its default speed and range.
bool set_sprite_motion(ProjectDocument& doc, const std::string& id, const std::string& behavior);
bool set_sprite_speed(ProjectDocument& doc, const std::string& id, double speed);  // clamped 0.1..4
bool set_sprite_range(ProjectDocument& doc, const std::string& id, double range);  // clamped 0..12
bool set_sprite_solid(ProjectDocument& doc, const std::string& id, bool solid);
bool set_sprite_pixels(ProjectDocument& doc, const std::string& id, int action, int frame,
                       const PixelGrid& pixels);
bool set_action_name(ProjectDocument& doc, const std::string& id, int action, const std::string& name);
bool set_action_fps(ProjectDocument& doc, const std::string& id, int action, int fps);  // clamped 1..30
// A new action copying (action, frame); returns its index, or -1 at the limit.
int add_sprite_action(ProjectDocument& doc, const std::string& id, int action, int frame);
// Appends a copy of (action, frame); returns the new frame's index, or -1 at the limit.
int add_action_frame(ProjectDocument& doc, const std::string& id, int action, int frame);
// Returns the frame to select, or -1 when refused (the last frame).
int delete_action_frame(ProjectDocument& doc, const std::string& id, int action, int frame);
// Canvas of cols x rows cells (1..4 each).
bool resize_sprite(ProjectDocument& doc, const std::string& id, int cols, int rows);

// ---- scenes (the scene tree) ---------------------------------------------------------------
// A new one-screen scene named "新场景" (or "新场景 {k}") appended; returns its id.
std::string add_scene(ProjectDocument& doc);
// Trimmed; an empty name or the same name changes nothing.
bool rename_scene(ProjectDocument& doc, const std::string& id, const std::string& name);
// Swaps with the neighbour; returns the new index, or -1.
int move_scene(ProjectDocument& doc, const std::string& id, int delta);
// Moves the scene to the front (the start scene).
bool move_scene_to_front(ProjectDocument& doc, const std::string& id);

// Runs a scene operation (scene_ops.h) on a copy of the scene and keeps it when the operation
// reports a change; false when the scene is missing or nothing changed.
bool edit_scene(ProjectDocument& doc, const std::string& scene_id,
                const std::function<bool(SceneRecord&)>& op);

// ---- entities of a scene -------------------------------------------------------------------
// Appends an entity of the sprite at (c, r); returns its id (empty when scene or sprite is missing).
std::string add_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& sprite_id, int c,
                       int r);
// Beside the spawn: column min(cols - 1, spawn + 2) on the spawn row.
std::string add_entity_beside_spawn(ProjectDocument& doc, const std::string& scene_id,
                                    const std::string& sprite_id);
bool delete_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& entity_id);
// Runs `edit` on a copy of the entity and the document; the document keeps both only when the
// entity or the rest changed. False when scene or entity is missing.
bool edit_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& entity_id,
                 const std::function<void(ProjectDocument&, EntityRecord&)>& edit);
bool move_entity(ProjectDocument& doc, const std::string& scene_id, const std::string& entity_id, int c,
                 int r);
}  // namespace tw
