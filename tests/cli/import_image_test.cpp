// tilwick-cli import-image on real picture files and a real project file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_test_support.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/json.h"

namespace fs = std::filesystem;

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;
// Imports real picture files into a project created in a temp folder, then checks both the JSON
// lines printed and the project file left on disk. Without --save the command only reports, so
// those tests compare the file's bytes before and after. With --save the project is loaded again
// from disk, which shows what was really stored.
std::string fixture(const char* name) {
  return std::string(TW_TEST_DATA) + "/core/model/fixtures/import/" + name;
}
// Parses each output line on its own, so a line that is not complete JSON breaks the test that
// reads it.
std::vector<tw::Json> lines(const std::string& text) {
  std::vector<tw::Json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(tw::parse_json(line));
  return out;
}

class ImportImageCli : public ::testing::Test {
 protected:
  CliFolder dir{"tw_import_cli_"};
  fs::path project;
  void SetUp() override {
    project = dir / "游戏.tilwproj.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(project, std::ios::binary) << tw::serialize_project(tw::create_project({}));
  }
};

TEST_F(ImportImageCli, PrintsOneLinePerFileInOrder) {
  std::string before = slurp(project);
  CliResult r = run_cli({"import-image", project.string(), fixture("white_drawing.png"), fixture("nope.png"),
                         fixture("fully_transparent.png"), "--kind", "spr"});
  // One unreadable picture in a batch does not fail the run: its line carries an error and the
  // files after it are still handled.
  EXPECT_EQ(r.status, 0) << r.err;
  auto out = lines(r.out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]["file"], fixture("white_drawing.png"));
  // The name is the file's stem cut to 12 characters: white_drawing has 13, so the final g is
  // lost.
  EXPECT_EQ(out[0]["name"], "white_drawin");
  EXPECT_EQ(out[0]["pixels"].size(), 8u);
  EXPECT_TRUE(out[0]["pal"].is_number_integer());
  EXPECT_EQ(out[1]["error"], "读不出来");
  EXPECT_FALSE(out[1].contains("pixels"));
  EXPECT_EQ(out[2]["pixels"][0], "11111111");
  EXPECT_EQ(slurp(project), before);  // without --save the project is untouched
}

TEST_F(ImportImageCli, SaveAddsImagesOrSpritesLikeThePanes) {
  // The new project may already hold images, so the added ones are found by counting from this
  // size.
  auto images_before = tw::load_project(slurp(project)).assets.images.size();
  CliResult r = run_cli({"import-image", project.string(), fixture("strip_1x200.png"),
                         fixture("strip_1x200.png"), "--kind", "bg", "--save"});
  ASSERT_EQ(r.status, 0) << r.err;
  tw::ProjectDocument doc = tw::load_project(slurp(project));
  ASSERT_EQ(doc.assets.images.size(), images_before + 2);
  EXPECT_EQ(doc.assets.images[images_before]->name, "strip_1x200");
  // A repeated name gets a number. The result has 13 characters, so the suffix is not cut off to
  // fit 12.
  EXPECT_EQ(doc.assets.images[images_before + 1]->name, "strip_1x200 2");

  r = run_cli(
      {"import-image", project.string(), fixture("transparent_border.png"), "--kind", "spr", "--save"});
  ASSERT_EQ(r.status, 0) << r.err;
  doc = tw::load_project(slurp(project));
  const tw::SpriteRecord& s = *doc.assets.sprites.back();
  EXPECT_EQ(s.name, "transparent_");
  EXPECT_EQ(s.pixels[0], "11111111");
  // An imported sprite stores its picture twice, and the first frame of its first action must
  // equal pixels.
  EXPECT_EQ(s.actions.at(0).frames.at(0), s.pixels);
}

TEST_F(ImportImageCli, RefusesBadKindsAndBatchesWithoutPictures) {
  CliResult r = run_cli({"import-image", project.string(), fixture("white_drawing.png"), "--kind", "tile"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("--kind"), std::string::npos);
  std::string before = slurp(project);
  // When no picture in the batch can be read the status is 1, unlike the mixed batch above, and
  // --save must leave the file as it was.
  r = run_cli({"import-image", project.string(), fixture("nope.png"), "--kind", "bg", "--save"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(slurp(project), before);
}
}  // namespace
