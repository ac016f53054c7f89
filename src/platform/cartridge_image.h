#pragma once
// The cartridge picture: a 1600 x 1140 drawing of a game cartridge whose label shows the game,
// with the .nes file hidden in the low bits of its pixels. Needs a QGuiApplication (fonts).
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/model/import_picture.h"

namespace tw::platform {

struct CartImageOptions {
  std::string name;     // the ROM file name (the container's title); empty: the project name
  std::string sceneId;  // the scene shown as the cover when there is no cover picture
  std::string style;    // a style id; unknown ids draw classic
  const RgbaPicture* cover = nullptr;
};

// The drawing alone (straight RGBA, alpha 255), before any data is hidden in it.
RgbaPicture draw_cartridge_artwork(const ProjectDocument& project, std::size_t rom_size,
                                   const CartImageOptions& options);

// The finished picture as PNG bytes. Throws UserError: "没有可编码的游戏数据", the capacity
// message, "数据超出卡带图容量", "卡带图导出失败".
std::string make_cartridge_image(const ProjectDocument& project, const std::vector<std::uint8_t>& rom,
                                 const CartImageOptions& options);

}  // namespace tw::platform
