/*
 * Answers questions about a project document without changing it, from fixed choice lists to
 * values worked out from stored ones. Lookups by id hand back pointers into the document, null
 * when nothing matches, so the document must outlive them and stay unedited while they are used.
 * Scroll and window sizes come out corrected to the limits of a 32 × 30 cell screen, so callers
 * should use them instead of the stored numbers.
 */
#pragma once
// Read-only questions about a document.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct GameModeInfo { std::string id, label, description; };
struct SizePreset { std::string id, label; int cols, rows; std::string description; };
// x and y run from 0 to 1 as shares of the free space, not as cells.
struct AnchorInfo { std::string id, label; double x, y; };
const std::vector<GameModeInfo>& game_modes();
const std::vector<SizePreset>& size_presets();
const std::vector<AnchorInfo>& ui_anchors();
const SizePreset* find_size_preset(const std::string& id);

const SceneRecord* find_scene(const ProjectDocument& doc, const std::string& id);
int scene_index(const ProjectDocument& doc, const std::string& id);  // -1 when absent
const ImageRecord* find_image(const ProjectDocument& doc, const std::string& id);
const AnimationRecord* find_animation(const ProjectDocument& doc, const std::string& id);
const SpriteRecord* find_sprite(const ProjectDocument& doc, const std::string& id);
const UiWindowRecord* find_ui_window(const ProjectDocument& doc, const std::string& id);
const AudioRecord* find_audio(const ProjectDocument& doc, const std::string& id);

struct EffectiveScroll { std::string dir; double speed; char axis; };  // axis 'x' or 'y'
std::optional<EffectiveScroll> effective_scroll(const SceneRecord& scene);

struct CellSize { int w, h; };
CellSize window_size(const UiWindowRecord& window);
CellPos anchor_position(const UiWindowRecord& window, const std::string& anchor);

// window is not null in what scene_windows returns; it belongs to the document.
struct SceneWindow { UiSlot slot; const UiWindowRecord* window; CellSize size; };
std::vector<SceneWindow> scene_windows(const ProjectDocument& doc, const SceneRecord& scene);

const SpriteRecord* find_player_sprite(const ProjectDocument& doc);

struct SceneStats {
  int cells = 0;
  int distinct = 0;
  int entities = 0;
  std::map<std::string, int> per_tile;
};
SceneStats scene_stats(const SceneRecord& scene);
}  // namespace tw
