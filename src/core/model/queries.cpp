// Read-only questions about a document: fixed choice lists, lookups, placement and statistics.
#include "core/model/queries.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/util/jsnum.h"

namespace tw {
// Built on the first call and kept until the program ends, like the two lists below, so references
// and pointers into it stay valid.
const std::vector<GameModeInfo>& game_modes() {
  static const std::vector<GameModeInfo> modes = {
      {"topdown", "俯视冒险", "四方向自由行走，适合村庄 / 迷宫 / RPG，画面双向卷动"},
      {"platformer", "横版跳跃", "重力 + 跳跃 + 前进卷屏，类似超级马里奥的长横屏关卡"},
  };
  return modes;
}

const std::vector<SizePreset>& size_presets() {
  static const std::vector<SizePreset> presets = {
      {"screen", "单屏", 32, 30, "32 × 30 · 一屏（256×240）"},
      {"wide", "横向双屏", 64, 30, "64 × 30 · 横向卷屏"},
      {"long", "长横屏", 128, 30, "128 × 30 · 4 屏前进卷轴"},
      {"tall", "纵向双屏", 32, 60, "32 × 60 · 纵向卷屏"},
      {"large", "四屏", 64, 60, "64 × 60 · 双向卷屏"},
  };
  return presets;
}

// x and y are shares of the free space around a window: 0 is left or top, 0.5 the middle, 1 right
// or bottom. The first entry is also the fallback of anchor_position.
const std::vector<AnchorInfo>& ui_anchors() {
  static const std::vector<AnchorInfo> anchors = {
      {"tl", "左上", 0, 0},   {"tc", "上中", 0.5, 0},     {"tr", "右上", 1, 0},
      {"ml", "左中", 0, 0.5}, {"mc", "居中", 0.5, 0.5},   {"mr", "右中", 1, 0.5},
      {"bl", "左下", 0, 1},   {"bc", "底部居中", 0.5, 1}, {"br", "右下", 1, 1},
  };
  return anchors;
}

const SizePreset* find_size_preset(const std::string& id) {
  for (const auto& p : size_presets())
    if (p.id == id) return &p;
  return nullptr;
}

namespace {
// Linear search; the first record with the id wins. The pointer leads into the document's own
// record, so it should not be kept across an edit of that document.
template <class T>
const T* find_in(const std::vector<Cow<T>>& records, const std::string& id) {
  for (const auto& r : records)
    if (r->id == id) return &*r;
  return nullptr;
}
}  // namespace

const SceneRecord* find_scene(const ProjectDocument& doc, const std::string& id) {
  return find_in(doc.scenes, id);
}
int scene_index(const ProjectDocument& doc, const std::string& id) {
  for (std::size_t i = 0; i < doc.scenes.size(); ++i)
    if (doc.scenes[i]->id == id) return static_cast<int>(i);
  return -1;
}
const ImageRecord* find_image(const ProjectDocument& doc, const std::string& id) {
  return find_in(doc.assets.images, id);
}
const AnimationRecord* find_animation(const ProjectDocument& doc, const std::string& id) {
  return find_in(doc.assets.animations, id);
}
const SpriteRecord* find_sprite(const ProjectDocument& doc, const std::string& id) {
  return find_in(doc.assets.sprites, id);
}
const UiWindowRecord* find_ui_window(const ProjectDocument& doc, const std::string& id) {
  return find_in(doc.assets.ui, id);
}
const AudioRecord* find_audio(const ProjectDocument& doc, const std::string& id) {
  return find_in(doc.assets.audio, id);
}

// Gives a scroll only when the stored direction can really move the scene; otherwise nullopt.
std::optional<EffectiveScroll> effective_scroll(const SceneRecord& scene) {
  const std::string& d = scene.scroll.dir;
  char axis = (d == "left" || d == "right") ? 'x' : (d == "up" || d == "down") ? 'y' : 0;
  if (axis == 0) return std::nullopt;
  // A scene scrolls along one axis: vertically only when it is taller than 30 rows and at most 32
  // columns wide. A 64 × 60 scene counts as horizontal, so "down" gives nullopt there.
  const char scene_axis = scene.rows > 30 && scene.cols <= 32 ? 'y' : 'x';
  if (axis != scene_axis) return std::nullopt;
  // One screen is 32 × 30 cells, so a 32 × 30 scene has nowhere to scroll, while 32 × 60 has 30
  // rows left.
  if ((axis == 'x' ? scene.cols - 32 : scene.rows - 30) <= 0) return std::nullopt;
  // Speed goes in quarter steps from 0.25 to 4: 1.3 becomes 1.25 and 9 becomes 4. A value that is
  // not finite becomes 1.
  double speed =
      std::isfinite(scene.scroll.speed) ? js::clamp(js::round_step(scene.scroll.speed, 0.25), 0.25, 4) : 1;
  return EffectiveScroll{d, speed, axis};
}

// Zero stands for a size not given and takes 16 × 4. Other sizes are held within one screen, which
// anchor_position relies on for its clamp limits.
CellSize window_size(const UiWindowRecord& window) {
  int w = window.w == 0 ? 16 : std::clamp(window.w, 4, 32);
  int h = window.h == 0 ? 4 : std::clamp(window.h, 2, 30);
  return {w, h};
}

// Shares out the free cells after keeping one as a margin on each side. "br" with a 16 × 4 window
// gives column 14 + 1 = 15 and row 24 + 1 = 25, leaving the last column and row free.
CellPos anchor_position(const UiWindowRecord& window, const std::string& anchor) {
  const CellSize size = window_size(window);
  const AnchorInfo* a = &ui_anchors().front();
  for (const auto& candidate : ui_anchors())
    if (candidate.id == anchor) a = &candidate;
  int c = static_cast<int>(js::round_half(a->x * (32 - size.w - 2))) + 1;
  int r = static_cast<int>(js::round_half(a->y * (30 - size.h - 2))) + 1;
  // A window as wide as the screen has no room for margins: at x = 0 the column would be 1, and
  // the clamp brings it back to 0.
  return {std::clamp(c, 0, 32 - size.w), std::clamp(r, 0, 30 - size.h)};
}

// Keeps slot order. A slot whose window does not exist is skipped, so the result may be shorter
// than scene.ui.
std::vector<SceneWindow> scene_windows(const ProjectDocument& doc, const SceneRecord& scene) {
  std::vector<SceneWindow> out;
  for (const auto& slot : scene.ui)
    if (const UiWindowRecord* w = find_ui_window(doc, slot.uiId)) out.push_back({slot, w, window_size(*w)});
  return out;
}

// Tries the first player's sprite, then the one keyed "hero", then the first that is not "blank",
// then simply the first. Null only when there are no sprites.
const SpriteRecord* find_player_sprite(const ProjectDocument& doc) {
  const auto& players = doc.meta->playerSetup.list;
  if (!players.empty() && players.front().spriteId)
    if (const SpriteRecord* s = find_sprite(doc, *players.front().spriteId)) return s;
  for (const auto& s : doc.assets.sprites)
    if (s->key == "hero") return &*s;
  for (const auto& s : doc.assets.sprites)
    if (s->id != "blank") return &*s;
  return doc.assets.sprites.empty() ? nullptr : &*doc.assets.sprites.front();
}

SceneStats scene_stats(const SceneRecord& scene) {
  SceneStats st;
  st.cells = static_cast<int>(scene.tiles.size());
  // Keys are views of the scene's own ids, so counting copies no text; a string is made once per
  // distinct id below. Empty cells are counted under the empty id and add one to distinct.
  std::unordered_map<std::string_view, int> counts;
  for (int r = 0; r < scene.tiles.rows(); ++r)
    for (const auto& id : scene.tiles.row(r)) ++counts[id];
  for (const auto& [id, n] : counts) st.per_tile.emplace(std::string(id), n);
  st.distinct = static_cast<int>(st.per_tile.size());
  st.entities = static_cast<int>(scene.entities.size());
  return st;
}
}  // namespace tw
