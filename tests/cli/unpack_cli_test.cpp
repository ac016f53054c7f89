// tilwick-cli unpack: a cartridge picture written as PNG gives back the ROM it carries, named
// after its cleaned title in a folder; pictures that are not cartridges are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/cli_test_support.h"
#include "core/publish/cartridge_data.h"
#include "platform/rgba_png.h"

namespace {
namespace fs = std::filesystem;
using tw::test::run_cli;
using tw::test::slurp;

// Builds cartridge pictures in memory, writes them as PNG files and lets the unpack command
// recover the ROM, which must match byte for byte. The round trip covers a folder as the target,
// where the stored title names the file, and a full file path, which is used as given. The refusal
// test feeds near misses and expects an exact message and no output file. All files live in a
// temporary folder per test.
struct Folder : tw::test::CliFolder {
  Folder() : CliFolder("tw-cli-unpack-") {}
};

// Returns an opaque picture of the required size with the ROM and title hidden in its pixels.
tw::RgbaPicture cartridge_picture(const std::vector<std::uint8_t>& rom, const std::string& title) {
  tw::RgbaPicture p;
  p.width = tw::kCartWidth;
  p.height = tw::kCartHeight;
  p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 255);
  // Changes only the red byte of each pixel, running from 0 to 199, so the data is hidden in a
  // picture that is not one flat colour.
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = static_cast<std::uint8_t>(i / 4 % 200);
  // Must come last, since writing pixels afterwards could overwrite the hidden data.
  tw::hide_container(p.rgba, tw::cartridge_container(rom, title));
  return p;
}

TEST(CliUnpack, RoundTripIntoAFolderWithTheCleanedTitle) {
  Folder dir;
  std::vector<std::uint8_t> rom(32784);
  // The bytes wrap at 256, so rom[20] is 260 - 256 = 4. The first is 0, so there is no NES header,
  // and unpack does not ask for one.
  for (std::size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<std::uint8_t>(i * 13);
  std::ofstream(dir.file("cart.png"), std::ios::binary)
      << tw::platform::encode_rgba_png(cartridge_picture(rom, "../../evil.nes"));
  // An empty name gives the folder itself, which leaves the file name to unpack.
  auto r = run_cli({"unpack", dir.file("cart.png"), "-o", dir.file("")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each slash of the title becomes an underscore, so the file stays inside the folder. The
  // printed title keeps its slashes.
  const std::string out = dir.file(".._.._evil.nes");
  // Eight hex digits and the closing zero.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", tw::crc32(rom.data(), rom.size()));
  EXPECT_EQ(r.out,
            "「../../evil.nes」32784 字节 · CRC32 " + std::string(crc) + " 校验通过\n已导出 " + out + "\n");
  EXPECT_EQ(slurp(out), std::string(rom.begin(), rom.end()));

  r = run_cli({"unpack", dir.file("cart.png"), "-o", dir.file("x.nes")});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(slurp(dir.file("x.nes")), std::string(rom.begin(), rom.end()));

  // A copy re-encoded by ImageMagick (other filters and compression) still unpacks.
  if (std::system("command -v convert >/dev/null 2>&1") == 0) {
    const std::string cmd = "convert '" + dir.file("cart.png") +
                            "' -define png:compression-level=9 'PNG32:" + dir.file("again.png") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    r = run_cli({"unpack", dir.file("again.png"), "-o", dir.file("again.nes")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir.file("again.nes")), std::string(rom.begin(), rom.end()));
  }
}

TEST(CliUnpack, RefusesWhatIsNoCartridge) {
  Folder dir;
  // 4 × 3 pixels of four bytes make 48. It carries no marker either, but the size is what gets
  // reported.
  tw::RgbaPicture small{4, 3, std::vector<std::uint8_t>(48, 200)};
  std::ofstream(dir.file("small.png"), std::ios::binary) << tw::platform::encode_rgba_png(small);
  std::ofstream(dir.file("text.png")) << "hello";
  // The size is right, so the check gets as far as the missing marker.
  tw::RgbaPicture plain{
      tw::kCartWidth, tw::kCartHeight,
      std::vector<std::uint8_t>(static_cast<std::size_t>(tw::kCartWidth) * tw::kCartHeight * 4, 90)};
  std::ofstream(dir.file("plain.png"), std::ios::binary) << tw::platform::encode_rgba_png(plain);
  const struct {
    std::string file, err;
  } cases[] = {
      {"small.png", "不是卡带图：图片尺寸 4×3，卡带图是 1600×1140\n"},
      {"text.png", "无法读取图片：" + dir.file("text.png") + "\n"},
      {"missing.png", "无法读取图片：" + dir.file("missing.png") + "\n"},
      {"plain.png", "不是卡带图：没有 FCG3 标记\n"},
  };
  for (const auto& k : cases) {
    auto r = run_cli({"unpack", dir.file(k.file), "-o", dir.file("out.nes")});
    EXPECT_EQ(r.status, 1) << k.file;
    EXPECT_EQ(r.err, k.err);
    // The cases share this output name, so a file left by one would also fail those after it.
    EXPECT_FALSE(fs::exists(dir.file("out.nes")));
  }
}

}  // namespace
