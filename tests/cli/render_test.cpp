// tilwick-cli render on projects made by tilwick-cli new, read back as PNG files.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "cli/cli_test_support.h"
#include "core/model/project_io.h"

namespace fs = std::filesystem;

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Makes projects with the new command, renders them to PNG and reads the pictures back with QImage
// to check size and single pixels. A cell is 8 pixels wide and high at scale 1, so a test finds a
// cell's pixel by multiplying its column and row by 8 times the scale. Bad arguments are checked
// by status and message.
class RenderCli : public ::testing::Test {
 protected:
  CliFolder dir{"tw_render_cli_"};
  std::string make(const std::string& name, std::vector<std::string> options) {
    std::string path = (dir / name).string();
    std::vector<std::string> args = {"new", path};
    args.insert(args.end(), options.begin(), options.end());
    CliResult r = run_cli(args);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string. After a failure the path is still returned.
    EXPECT_EQ(r.status, 0) << r.err;
    return path;
  }
};
}  // namespace

TEST_F(RenderCli, VillageAtScaleTwoInTheConsoleColours) {
  std::string project = make("village.json", {});
  std::string png = (dir / "v.png").string();
  CliResult r = run_cli({"render", project, "--scale", "2", "-o", png});
  ASSERT_EQ(r.status, 0) << r.err;
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // 32 columns of 8 pixels at scale 2 give 512; 30 rows give 480.
  EXPECT_EQ(image.width(), 32 * 16);
  EXPECT_EQ(image.height(), 30 * 16);
  // The spawn cell (16, 18) lies on the street: sand, colour 3 of palette 1 ($28).
  EXPECT_EQ(image.pixel(16 * 16, 18 * 16), 0xFFF3BF3Fu);
  // The top-left cell is grass ($1A), the door at (15, 11) is framed in dark brown ($07).
  EXPECT_EQ(image.pixel(0, 0), 0xFF00AB00u);
  EXPECT_EQ(image.pixel(15 * 16, 11 * 16), 0xFF7F0B00u);
}

TEST_F(RenderCli, PlatformerLevelByIdAtScaleOne) {
  std::string project = make("level.json", {"--mode", "platformer", "--seed", "3"});
  std::string png = (dir / "l.png").string();
  // The scene's id is read from the saved project, so the test does not rely on a fixed one.
  std::string scene_id = tw::load_project(tw::cli::read_input(project)).scenes.front()->id;
  CliResult r = run_cli({"render", project, "--scene", scene_id, "-o", png});
  ASSERT_EQ(r.status, 0) << r.err;
  QImage image(QString::fromStdString(png));
  // Without --scale a cell is 8 pixels: 128 columns give 1024 and 30 rows give 240.
  EXPECT_EQ(image.width(), 128 * 8);
  EXPECT_EQ(image.height(), 30 * 8);
  EXPECT_EQ(image.pixel(0, 0), 0xFF3FBFFFu) << "sky";
  // x is 1023, the last pixel of column 127, and y is 224, the top of row 28. A picture cut short
  // or shifted sideways would miss the ground here.
  EXPECT_EQ(image.pixel(image.width() - 1, 28 * 8), 0xFF83D313u) << "ground on the last column";
}

TEST_F(RenderCli, RefusesUnknownScenesAndBadOptions) {
  std::string project = make("p.json", {});
  std::string png = (dir / "x.png").string();
  CliResult unknown = run_cli({"render", project, "--scene", "sc_nope", "-o", png});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "工程里没有 ID 为「sc_nope」的场景\n");
  // The scene is looked up before output is written, so a refused render leaves no file.
  EXPECT_FALSE(fs::exists(png));
  // Zero, a fraction, a word and a number that is too large each have to produce a message naming
  // the option.
  for (std::string scale : {"0", "1.5", "abc", "17"}) {
    CliResult bad = run_cli({"render", project, "--scale", scale, "-o", png});
    EXPECT_EQ(bad.status, 1) << scale;
    EXPECT_NE(bad.err.find("--scale"), std::string::npos) << bad.err;
  }
  EXPECT_EQ(run_cli({"render", project}).status, 1) << "no output file";
  EXPECT_EQ(run_cli({"render", (dir / "missing.json").string(), "-o", png}).status, 1);
}
