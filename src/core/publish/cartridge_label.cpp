/*
 * Derives the texts, counts and cover image of the cartridge picture from a project and its ROM
 * size. The functions keep no state and need no call order. Label title and file name share one
 * suffix rule, and both size texts use cart_size_text.
 */
#include "core/publish/cartridge_label.h"

#include <algorithm>

#include "core/model/drawing.h"
#include "core/publish/build_rom.h"
#include "core/publish/cartridge_data.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

bool ends_with_nes(const std::string& s) {
  // The length test comes first: on a shorter string size() - 4 would wrap around and substr would
  // throw.
  return s.size() >= 4 && js::ascii_lower(s.substr(s.size() - 4)) == ".nes";
}

std::string without_nes(const std::string& s) {
  return ends_with_nes(s) ? s.substr(0, s.size() - 4) : s;
}

}  // namespace

std::string cartridge_title(const ProjectDocument& project, const std::string& name) {
  if (!name.empty()) return name;
  if (!project.meta->name.empty()) return project.meta->name;
  return "game";
}

std::string cartridge_label_title(const std::string& title) {
  std::string out = without_nes(title);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

std::string cartridge_file_name(const std::string& rom_name) {
  return clean_file_stem(without_nes(rom_name)) + "-卡带图.png";
}

CartStats cartridge_stats(const ProjectDocument& project, std::size_t rom_size) {
  CartStats s;
  s.scenes = project.scenes.size();
  for (const auto& scene : project.scenes) s.entities += scene->entities.size();
  // Any kind other than "sfx" counts as music.
  for (const auto& a : project.assets.audio) (a->kind == "sfx" ? s.effects : s.music) += 1;
  s.rom = rom_size;
  return s;
}

std::string cartridge_spec_text(std::size_t rom_size) {
  return "数据 " + cart_size_text(rom_size) + " · CRC32";
}

std::string cartridge_usage_text(std::size_t rom_size) {
  const double fraction =
      std::min(1.0, static_cast<double>(rom_size) / static_cast<double>(cartridge_capacity()));
  const double percent = fraction * 100;
  // 16400 of 1704981 bytes is a fraction of 0.0096 and reads "0.96%"; a ROM above the capacity
  // stays at 100%.
  const std::string number = fraction < 0.01 ? js::to_fixed(percent, 2) : js::to_fixed(percent, 0);
  return number + "% · 容量 " + cart_size_text(cartridge_capacity());
}

std::string cartridge_players_badge(const ProjectDocument& project) {
  return project.meta->players == 2 ? "1–2 PLAYERS" : "1 PLAYER";
}

Raster scene_cover(const ProjectDocument& project, const std::string& scene_id) {
  if (project.scenes.empty()) return {};
  const SceneRecord& scene = publish_scene(project, scene_id);
  const int cols = scene.tiles.cols(), rows = scene.tiles.rows();
  // With 64 columns, spawn column 60 gives 352, cut to 512 - 256 = 256 so the window stays on the
  // map. The inner max keeps the upper bound at 0 for a narrow map, since std::clamp needs it not
  // below the lower one.
  const int x = std::clamp(8 * scene.spawn.c - 128, 0, std::max(0, 8 * cols - 256));
  const int y = std::clamp(8 * scene.spawn.r - 120, 0, std::max(0, 8 * rows - 240));
  Raster out(256, 240, argb(0, 0, 0));
  draw_scene(out, scene, project, -x, -y, 1, argb(0, 0, 0));
  return out;
}

}  // namespace tw
