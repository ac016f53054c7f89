#pragma once
// What the cartridge picture says about the game: its title, the statistics panel, the texts
// beside the screen, the file name of the picture and the start screen drawn as its cover.
#include <cstddef>
#include <string>

#include "core/model/document.h"
#include "core/model/raster.h"

namespace tw {

// The address of the online player the picture's QR code leads to.
inline constexpr const char* kCartPlayerAddress = "https://play.tilwick.cn/";

// The container's title: the given ROM file name, else the project name, else "game".
std::string cartridge_title(const ProjectDocument& project, const std::string& name);
// The title as the label shows it: without a final ".nes" (any case), underscores as spaces.
std::string cartridge_label_title(const std::string& title);
// "{stem}-卡带图.png": the ROM name without a final ".nes", cleaned and cut like a file stem.
std::string cartridge_file_name(const std::string& rom_name);

struct CartStats {
  std::size_t scenes = 0, entities = 0, music = 0, effects = 0, rom = 0;
};
CartStats cartridge_stats(const ProjectDocument& project, std::size_t rom_size);

// "数据 {size_text} · CRC32"
std::string cartridge_spec_text(std::size_t rom_size);
// "{percent}% · 容量 1.6 MB"; the percent with two decimals below 1 %, else whole.
std::string cartridge_usage_text(std::size_t rom_size);
// "1–2 PLAYERS" or "1 PLAYER".
std::string cartridge_players_badge(const ProjectDocument& project);

// The start screen, 256 x 240: the scene (by id, else the active one, else the first) drawn on
// black with its spawn cell near the middle. An empty raster when there is no scene.
Raster scene_cover(const ProjectDocument& project, const std::string& scene_id);

}  // namespace tw
