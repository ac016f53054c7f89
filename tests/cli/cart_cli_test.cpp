// tilwick-cli cart: the picture of a real project, its texts and name, the QR code as a phone
// reads it, unpack giving back the published ROM byte for byte, and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/cli_test_support.h"
#include "core/publish/cartridge_data.h"
#include "core/publish/cartridge_label.h"

namespace {
namespace fs = std::filesystem;
using tw::test::run_cli;
using tw::test::slurp;

// Takes a new project through publish, cart and unpack, and requires the ROM that comes out to
// equal the one that was published. The published file is the reference for the printed CRC32 as
// well as for the bytes, so publish has to run before cart. Refusals are checked for status 1, the
// exact message and the absence of an output file.
struct Folder : tw::test::CliFolder {
  Folder() : CliFolder("tw-cli-cart-") {}
};

std::string command_output(const std::string& cmd) {
  std::string out;
  // Only standard output is captured, and the result stays empty when popen fails or the command
  // prints nothing.
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
    pclose(f);
  }
  return out;
}

TEST(CliCart, DrawsTheProjectAndUnpacksToThePublishedRom) {
  Folder dir;
  const std::string project = dir.file("p.tilwproj.json");
  ASSERT_EQ(run_cli({"new", project, "--name", "跳跳/乐"}).status, 0);
  ASSERT_EQ(run_cli({"publish", project, "-o", dir.file("game.nes")}).status, 0);
  const std::string rom = slurp(dir.file("game.nes"));
  // A 16-byte iNES header plus 32 KB of ROM data: 16 + 32768 = 32784.
  ASSERT_EQ(rom.size(), 32784u);

  // An empty name leaves just the folder path with its trailing slash, so the command has to
  // choose the file name; the "/" in the project's name becomes "_" there.
  auto r = run_cli({"cart", project, "--style", "neon", "-o", dir.file("")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = dir.file("跳跳_乐-卡带图.png");
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X",
                tw::crc32(reinterpret_cast<const std::uint8_t*>(rom.data()), rom.size()));
  EXPECT_EQ(r.out, "卡带图 1600×1140 · 霓虹紫 · 数据 33 KB · CRC32 " + std::string(crc) + "\n二维码 " +
                       tw::kCartPlayerAddress + "\n已导出 " + png + "\n");

  r = run_cli({"unpack", png, "-o", dir.file("back.nes")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("「跳跳_乐.nes」32784 字节", 0), 0u) << r.out;
  EXPECT_EQ(slurp(dir.file("back.nes")), rom);

  // The scan runs only where zbarimg is installed; elsewhere it is left out and the test can still
  // pass.
  if (std::system("command -v zbarimg >/dev/null 2>&1") == 0) {
    EXPECT_EQ(command_output("zbarimg -q --raw '" + png + "'"), std::string(tw::kCartPlayerAddress) + "\n");
  }
}

TEST(CliCart, ACoverPictureAndTheRefusals) {
  Folder dir;
  const std::string project = dir.file("p.tilwproj.json");
  ASSERT_EQ(run_cli({"new", project}).status, 0);
  // Any picture will do as a cover: a cartridge picture made a moment ago.
  ASSERT_EQ(run_cli({"cart", project, "-o", dir.file("first.png")}).status, 0);
  // The cover is a cartridge picture with ROM data of its own, and the new picture must unpack all
  // the same.
  auto r = run_cli(
      {"cart", project, "--cover", dir.file("first.png"), "--style", "gold", "-o", dir.file("c.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(run_cli({"unpack", dir.file("c.png"), "-o", dir.file("c.nes")}).status, 0);

  dir.write("bad.png", "not a picture");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"cart", project, "--style", "pink", "-o", dir.file("x.png")},
       "未知卡带图样式「pink」，可用：classic / ruby / gameboy / gold / neon\n"},
      {{"cart", project, "--cover", dir.file("bad.png"), "-o", dir.file("x.png")},
       "封面图无法读取：" + dir.file("bad.png") + "\n"},
      {{"cart", project, "--cover", dir.file("none.png"), "-o", dir.file("x.png")},
       "封面图无法读取：" + dir.file("none.png") + "\n"},
      {{"cart", project, "--scene", "sc_nope", "-o", dir.file("x.png")},
       "工程里没有 ID 为「sc_nope」的场景\n"},
  };
  for (const auto& k : cases) {
    r = run_cli(k.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, k.err);
    // The cases all name the same x.png, so a file left behind by one would also fail those after
    // it.
    EXPECT_FALSE(fs::exists(dir.file("x.png")));
  }
}

}  // namespace
