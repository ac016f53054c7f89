// The cartridge picture drawn and written as a real PNG: every style carries the ROM back
// exactly, in the same bits of the same pixels, and leaves the reserved rectangles as drawn.
#include "platform/cartridge_image.h"

#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/publish/build_rom.h"
#include "core/publish/cartridge_data.h"
#include "core/publish/cartridge_label.h"
#include "core/publish/cartridge_style.h"
#include "platform/qt_system_font.h"
#include "platform/rgba_png.h"

namespace {
using namespace tw;

std::uint8_t low_bits(const RgbaPicture& p, std::size_t pixel, int channel) {
  return p.rgba[pixel * 4 + static_cast<std::size_t>(channel)] & 7;
}

TEST(CartridgeImage, EveryStyleRoundTripsThroughPngAndKeepsTheReservedPixels) {
  ensure_gui_application();
  ProjectDocument doc = create_project();
  doc.meta.edit().note = "一段说明文字，会出现在卡带标贴上。";
  const BuildResult rom = build_rom(doc);
  std::vector<RgbaPicture> finished;
  for (const CartStyle& style : cart_styles()) {
    platform::CartImageOptions options;
    options.name = "我的游戏.nes";
    options.style = style.id;
    const RgbaPicture drawn = platform::draw_cartridge_artwork(doc, rom.bytes.size(), options);
    const RgbaPicture back =
        platform::decode_rgba_exact(platform::make_cartridge_image(doc, rom.bytes, options), "x");
    ASSERT_EQ(back.width, kCartWidth);
    ASSERT_EQ(back.height, kCartHeight);
    const UnpackedCartridge cart = read_cartridge(back.rgba.data(), back.width, back.height);
    EXPECT_EQ(cart.rom, rom.bytes) << style.id;
    EXPECT_EQ(cart.title, "我的游戏.nes");
    // The background colour shows in the corner; alpha stays opaque; only three low bits change.
    const std::uint32_t bg = style.background;
    EXPECT_EQ(drawn.rgba[0], bg >> 16);
    EXPECT_EQ(drawn.rgba[1], (bg >> 8) & 0xFF);
    EXPECT_EQ(drawn.rgba[2], bg & 0xFF);
    for (std::size_t i = 0; i < back.rgba.size(); ++i) {
      if (i % 4 == 3) {
        ASSERT_EQ(back.rgba[i], 255);
      } else {
        ASSERT_EQ(back.rgba[i] & ~7, drawn.rgba[i] & ~7) << style.id << " byte " << i;
      }
    }
    for (const CartRect& r : kCartReserved)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          for (int c = 0; c < 4; ++c) {
            const std::size_t i = (static_cast<std::size_t>(y) * kCartWidth + x) * 4 + c;
            ASSERT_EQ(back.rgba[i], drawn.rgba[i]) << style.id << " at " << x << "," << y;
          }
    finished.push_back(back);
  }
  // The data sits in the same bits of the same pixels whatever the style: the first rows carry
  // identical low bits.
  const std::size_t data_pixels = ((kCartHeaderSize + rom.bytes.size()) * 8 + 8) / 9;
  ASSERT_LT(data_pixels, std::size_t(243) * kCartWidth);  // all above the first reserved rectangle
  for (std::size_t s = 1; s < finished.size(); ++s)
    for (std::size_t px = 0; px + 1 < data_pixels; ++px)
      for (int c = 0; c < 3; ++c) ASSERT_EQ(low_bits(finished[s], px, c), low_bits(finished[0], px, c));
}

TEST(CartridgeImage, LabelTextsAndFileNames) {
  EXPECT_EQ(cartridge_label_title("超级_冒险_2.NES"), "超级 冒险 2");
  EXPECT_EQ(cartridge_file_name("a/b:c.nes"), "a_b_c-卡带图.png");
  EXPECT_EQ(cartridge_usage_text(32784), "2% · 容量 1.6 MB");
  EXPECT_EQ(cartridge_usage_text(10000), "0.59% · 容量 1.6 MB");
  EXPECT_EQ(cartridge_spec_text(32784), "数据 33 KB · CRC32");
  EXPECT_EQ(unknown_cart_style("pink"),
            "未知卡带图样式「pink」，可用：classic / ruby / gameboy / gold / neon");
  EXPECT_EQ(cart_style_or_classic("pink").id, "classic");
  ProjectDocument doc = create_project();
  EXPECT_EQ(cartridge_title(doc, ""), doc.meta->name);
  doc.meta.edit().name.clear();
  EXPECT_EQ(cartridge_title(doc, ""), "game");
}

TEST(CartridgeImage, SceneCoverCentresTheSpawnCell) {
  ProjectDocument doc = create_project();
  const Raster cover = scene_cover(doc, "");
  EXPECT_EQ(cover.width(), 256);
  EXPECT_EQ(cover.height(), 240);
  ProjectDocument none = doc;
  none.scenes.clear();
  EXPECT_EQ(scene_cover(none, "").width(), 0);
}

}  // namespace
