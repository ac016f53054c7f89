// tilwick-cli ui on projects made by tilwick-cli new.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "cli/cli_test_support.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Exercises the ui commands that create, place, list and draw windows, and those that only lay out
// text. SetUp makes a fresh project for every test, and the commands pass their changes on through
// that file. Two helpers hold the contract for all calls: success leaves the error stream empty,
// and failure leaves standard output empty. Pictures are checked by loading them back from disk.
class UiCli : public ::testing::Test {
 protected:
  CliFolder dir{"tw_ui_cli_"};
  // Members are initialised in order of declaration, so dir has to stay above this one.
  std::string project = dir.file("p.tilwproj.json");
  // A fatal failure here keeps the test body from running without a project.
  void SetUp() override { ASSERT_EQ(run_cli({"new", project}).status, 0); }
  // Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
  // that returns one.
  CliResult ok(const std::vector<std::string>& args) {
    CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r;
  }
  // Pass the message without its line break, which is added here. args needs at least two entries,
  // as the second labels a failure.
  void fails(const std::vector<std::string>& args, const std::string& message) {
    CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, message + "\n") << args[1];
  }
};

TEST_F(UiCli, NewPlaceAndListWindows) {
  CliResult r = ok({"ui", "new", project, "--kind", "menu"});
  // The id is generated, so it is read from the output, up to the first space.
  const std::string id = r.out.substr(0, r.out.find(' '));
  // The screen is 32 cells wide, so centring gives (32 - 14) / 2 = 9.
  EXPECT_EQ(r.out, id + " 9,1 启动场景-菜单窗\n");  // "tc" for a 14-wide menu
  r = ok({"ui", "new", project, "--no-scene"});
  // A window that is in no scene has a dash where the position would be.
  EXPECT_EQ(r.out.substr(r.out.find(' ')), " - 界面-对话框\n");
  // One cell of margin remains at the right and bottom: 32 - 14 - 1 = 17 and 30 - 6 - 1 = 23.
  EXPECT_EQ(ok({"ui", "place", project, "--window", id, "--anchor", "br"}).out, "17,23\n");

  tw::ProjectDocument doc = tw::load_project(slurp(project));
  ASSERT_NE(tw::find_ui_window(doc, id), nullptr);
  // The last window is the dialog made with --no-scene, not the menu held in id.
  auto& w = doc.assets.ui.back().edit();
  w.popup = true;
  w.choices = {{"YES", {"var", "A", 2, 2}}, {"", {}}};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next command opens it.
  std::ofstream(project) << tw::serialize_project(doc);
  r = ok({"ui", "list", project});
  EXPECT_NE(r.out.find(id + " 启动场景-菜单窗 14×6 · 已在场景\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" · 弹出 24×5\n  当前：1. YES → A +2 · 2. （空） → 只是关闭\n"), std::string::npos)
      << r.out;
  // Two of the five were made here and only the menu was placed, so the other placed window came
  // with the new project.
  EXPECT_NE(r.out.find("5 个 · 已放 2\n"), std::string::npos) << r.out;

  fails({"ui", "new", project, "--kind", "popup"},
        "没有这种界面类型：popup（可选 textbox / hud / menu / title / text）");
  fails({"ui", "place", project, "--window", id, "--anchor", "up"},
        "没有这个锚点：up（可选 tl / tc / tr / ml / mc / mr / bl / bc / br）");
  fails({"ui", "place", project, "--window", "ui_none"}, "找不到界面「ui_none」");
  fails({"ui", "list", project, "--scene", "sc_none"}, "工程里没有 ID 为「sc_none」的场景");
  fails({"ui", "place", project},
        "用法：tilwick-cli ui place 工程文件 --window ID [--scene ID] [--anchor 锚点]");
}

TEST_F(UiCli, RenderAndScreenWritePictures) {
  const std::string png = dir.file("hud.png");
  EXPECT_EQ(ok({"ui", "render", project, "--window", "ui_hud", "--scale", "2", "-o", png}).out,
            png + "  512 × 32\n");
  QImage hud(QString::fromStdString(png));
  // The bar is 256 × 16 pixels, doubled by the scale. The size must hold before the picture is of
  // any use.
  ASSERT_EQ(hud.size(), QSize(512, 32));
  // Sprite mode: one row of 8 cells for "COIN 007", transparent nowhere inside it.
  EXPECT_EQ(ok({"ui", "render", project, "--window", "ui_hud", "--sprite-mode", "--text", "COIN $A:3",
                "--vars", "A=7", "-o", png})
                .out,
            png + "  64 × 8\n");
  // The last pixel of the 64 × 8 picture, at its bottom right corner.
  EXPECT_EQ(QImage(QString::fromStdString(png)).pixelColor(63, 7).alpha(), 255);

  const std::string screen = dir.file("screen.png");
  CliResult r = ok({"ui", "screen", project, "-o", screen});
  EXPECT_EQ(r.out, screen + "  256 × 240\nui_hud bar 0,0\n");
  r = ok({"ui", "screen", project, "--popup", "ui_dialog", "--select", "5", "--scale", "2", "-o", screen});
  // The scale enlarges the picture only; the listed positions stay the same.
  EXPECT_EQ(r.out, screen + "  512 × 480\nui_hud bar 0,0\nui_dialog popup 0,0\n");
  EXPECT_EQ(QImage(QString::fromStdString(screen)).pixelColor(100, 100), QColor(0, 0, 0));

  // All the refused calls below share this path, so one check at the end covers them.
  const std::string missing = dir.file("never.png");
  fails({"ui", "render", project, "--window", "ui_hud", "--scale", "0.5", "-o", missing},
        "--scale 需要 1 到 8 之间的整数：0.5");
  fails({"ui", "render", project, "--window", "ui_hud", "--vars", "A=x", "-o", missing},
        "变量写法不对：A=x（应为 名字=数字，如 A=3）");
  // The byte 0xFF cannot occur in valid UTF-8.
  fails({"ui", "render", project, "--window", "ui_hud", "--text", "\xff", "-o", missing},
        "文字不是合法的 UTF-8");
  fails({"ui", "screen", project, "--popup", "ui_x", "-o", missing}, "找不到界面「ui_x」");
  EXPECT_FALSE(std::filesystem::exists(missing));
  // Here the options are fine and the write itself fails, because the folder does not exist.
  fails({"ui", "render", project, "--window", "ui_hud", "-o", dir.file("no/such/dir.png")},
        "无法写入文件：" + dir.file("no/such/dir.png"));
}

TEST_F(UiCli, TextRules) {
  // The width counts digits only, so the sign comes in front of 007. $$ gives one dollar sign, and
  // the unknown $Q stays as written.
  EXPECT_EQ(ok({"ui", "text", "COIN $A:3 $$5 $Q", "--vars", "A=-7"}).out, "COIN -007 $5 $Q\n");
  // With --template the 6 does not pad: 12345 is cut to its last three digits.
  EXPECT_EQ(ok({"ui", "text", "SCORE $A:6", "--vars", "A=12345", "--template"}).out, "SCORE 345\n");
  EXPECT_EQ(ok({"ui", "text", "$A $B $A", "--fields"}).out, "A\nB\n");
  EXPECT_EQ(ok({"ui", "text", "$A", "--vars", "A=2.5"}).out, "3\n");
  // Lines are cut after every five characters, not at words, so the space opens the second line.
  EXPECT_EQ(ok({"ui", "wrap", "HELLO THERE", "--cols", "5"}).out, "HELLO\n THER\nE\n");
  // 40 / 8 = 5 columns hold four letters and the ellipsis.
  EXPECT_EQ(ok({"ui", "fit", "ABCDEFGHIJ", "--width", "40", "--height", "8"}).out,
            "dot u=1 dot=1 cell=8 cols=5 size=40x8\nABCD…\n");
  // The height decides: u=4 gives cells of 4 × 0.8 × 8 = 25.6, while u=5 would need 32 of the 30
  // available. Two letters are then 51.2 wide.
  EXPECT_EQ(ok({"ui", "fit", "HI", "--width", "100", "--height", "30", "--scale", "0.8"}).out,
            "dot u=4 dot=3.2 cell=25.6 cols=3 size=51.2x25.6\nHI\n");
  EXPECT_EQ(ok({"ui", "glyph", "?"}).out,
            ".###....\n#...#...\n....#...\n...#....\n..#.....\n........\n..#.....\n........\n");
  // Chinese text fits in the system font (Qt starts offscreen by itself, quietly).
  const CliResult sys = ok({"ui", "fit", "勇者你好", "--width", "200", "--height", "40"});
  EXPECT_EQ(sys.out.rfind("system px=16 line=16 height=16\n", 0), 0u) << sys.out;
  EXPECT_NE(sys.out.find("\n勇者你好\n"), std::string::npos) << sys.out;
  fails({"ui", "fit", "HI", "--width", "10", "--height", "10", "--scale", "0"},
        "--scale 需要大于 0、不超过 8 的数：0");
  fails({"ui", "wrap", "HI", "--cols", "x"}, "--cols 需要 1 到 1000 之间的整数：x");
}
}  // namespace
