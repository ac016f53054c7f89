#pragma once
// Reading and writing the project file.
#include <string>
#include <string_view>

#include "core/model/document.h"

namespace tw {
// The document as the file's JSON object (meta.updatedAt replaced by now as ISO 8601 text).
Json project_to_json(const ProjectDocument& doc);
// Two-space indented JSON text of project_to_json.
std::string serialize_project(const ProjectDocument& doc);
// Parses and repairs. Throws UserError with one of the four load messages; never crashes.
ProjectDocument load_project(std::string_view text);

// Per-record JSON forms, written in the file's field order (used by the writer, the command
// language and tests). Loading a record applies the load rules of that record.
Json image_to_json(const ImageRecord&);
Json animation_to_json(const AnimationRecord&);
Json sprite_to_json(const SpriteRecord&);
Json ui_window_to_json(const UiWindowRecord&);
Json audio_to_json(const AudioRecord&);
Json entity_to_json(const EntityRecord&);
Json scene_to_json(const SceneRecord&);
Json shoot_to_json(const ShootSettings&);
Json player_setup_to_json(const PlayerSetup&);
Json meta_to_json(const ProjectMeta&);  // updatedAt as held
Json palettes_to_json(const Palettes&);
// scene_to_json with "tiles" holding null (the writer streams the tile rows itself).
Json scene_to_json_without_tiles(const SceneRecord&);
}  // namespace tw
