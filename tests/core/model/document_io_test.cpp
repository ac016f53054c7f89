// The written file: its layout, number text, time stamps, and that reading it back changes nothing.
#include <gtest/gtest.h>

#include <limits>

#include "core/model/builders.h"
#include "core/model/json_text.h"
#include "core/util/clock.h"
#include "load_support.h"

namespace tw {
namespace {
// The first line where two texts differ, for readable failures on large files.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) {
      auto end_a = a.find('\n', i), end_b = b.find('\n', i);
      return "line " + std::to_string(line) + ": " + a.substr(start, end_a - start) + " | " +
             b.substr(start, end_b - start);
    }
    if (a[i] == '\n') ++line, start = i + 1;
  }
  return a.size() == b.size() ? "" : "lengths differ";
}

class DocumentIo : public ::testing::Test {
 protected:
  void SetUp() override { set_app_clock(&clock_); }
  void TearDown() override { set_app_clock(nullptr); }
  FixedClock clock_{1767139200123};  // 2025-12-31T00:00:00.123Z
};

TEST_F(DocumentIo, WritesIndentedJsonWithKeysInOrder) {
  ProjectDocument doc = create_project({});
  std::string text = serialize_project(doc);
  EXPECT_EQ(text.rfind("{\n  \"format\": \"tilwick/project\",\n  \"version\": 6,\n  \"id\": \"pj_", 0), 0u);
  EXPECT_NE(text.find("\n    \"name\": \"未命名工程\",\n"), std::string::npos);  // UTF-8 kept, not escaped
  EXPECT_NE(text.find("\"updatedAt\": \"2025-12-31T00:00:00.123Z\""), std::string::npos);
  EXPECT_NE(text.find("\"createdAt\": 1767139200123,"), std::string::npos);
  EXPECT_NE(text.find("\"gravity\": 0.34,"), std::string::npos);
  EXPECT_NE(text.find("\"speed\": 1\n"), std::string::npos);  // scroll speed, not 1.0
  EXPECT_EQ(text.find(".0,"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  // The streamed tile arrays match the document's JSON form exactly.
  EXPECT_EQ(first_difference(text, json_text(project_to_json(doc))), "");
}

TEST_F(DocumentIo, TileIdsThatNeedEscapesSurviveTheWriter) {
  // Image ids are free text, and the tile rows are written by their own fast path.
  ProjectDocument doc = load_project(R"({"assets":{"images":[{"id":"a\"b"},{"id":"树木·老"},{"id":"x\ty\\"},
      {"id":"long_plain_identifier_1"},{"id":"\u00e9t\u00e9"}]},
      "scenes":[{"cols":4,"rows":4,"tiles":["a\"b","树木·老","x\ty\\","long_plain_identifier_1","\u00e9t\u00e9","grass"]}]})");
  std::string text = serialize_project(doc);
  EXPECT_EQ(first_difference(text, json_text(project_to_json(doc))), "");
  ProjectDocument again = load_project(text);
  const char* expected[] = {"a\"b", "树木·老", "x\ty\\", "long_plain_identifier_1", "\xC3\xA9t\xC3\xA9",
                            "grass"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(again.scenes[0]->tiles.at(i), expected[i]) << i;
}

TEST_F(DocumentIo, EmptyCellsAreWrittenAsNull) {
  // A cut leaves empty cells; the file stores them as null, which loads as the fill tile.
  ProjectDocument doc = create_project({});
  doc.scenes[0].edit().tiles.set(3, 0, "");
  std::string text = serialize_project(doc);
  EXPECT_NE(text.find("\"grass\",\n        null,\n"), std::string::npos);
  EXPECT_EQ(first_difference(text, json_text(project_to_json(doc))), "");
  EXPECT_EQ(load_project(text).scenes[0]->tiles.at(3, 0), "grass");
}

TEST_F(DocumentIo, SavingTwiceChangesOnlyTheSaveTime) {
  ProjectDocument doc = create_project({});
  Json first = Json::parse(serialize_project(doc));
  clock_.advance(1500);
  Json second = Json::parse(serialize_project(doc));
  EXPECT_NE(first["meta"]["updatedAt"], second["meta"]["updatedAt"]);
  EXPECT_EQ(first["id"], second["id"]);
  second["meta"]["updatedAt"] = first["meta"]["updatedAt"];
  EXPECT_EQ(first, second);
}

TEST_F(DocumentIo, ReadingAWrittenFileGivesTheSameFile) {
  for (const char* mode : {"topdown", "platformer"}) {
    CreateOptions options;
    options.mode = mode;
    options.players = 2;
    ProjectDocument doc = create_project(options);
    std::string text = serialize_project(doc);
    // Once repaired (the library's still sprites gain the least speed), a round trip is stable.
    std::string once = serialize_project(load_project(serialize_project(load_project(text))));
    EXPECT_EQ(first_difference(serialize_project(load_project(once)), once), "") << mode;
  }
}

TEST_F(DocumentIo, RepairedFixturesAreStableAfterOneRoundTrip) {
  for (const char* fixture : {"wide_scene.json", "deleted_sprite.json", "effects.json", "variables.json",
                              "palette_rev1.json", "sprite_actions.json", "no_blank.json", "nan_strings.json",
                              "huge_numbers.json", "invalid_utf8.json"}) {
    // Library sprites that stand still gain the least speed on their first reload; after that
    // every round trip gives the same file.
    std::string once = serialize_project(load_project(serialize_project(test::load_fixture(fixture))));
    EXPECT_EQ(first_difference(serialize_project(load_project(once)), once), "") << fixture;
  }
}

TEST_F(DocumentIo, NumberText) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{8, "8"}, Case{0.5, "0.5"}, Case{-0.0, "0"}, Case{1e-7, "0.0000001"},
                        Case{0.1 + 0.2, "0.30000000000000004"}, Case{1e21, "1000000000000000000000"}}) {
    EXPECT_EQ(json_text(json_number(c.value)), c.text);
  }
  EXPECT_EQ(json_text(Json(std::numeric_limits<double>::infinity())), "null");
  EXPECT_EQ(json_text(Json("a\"b\\c\n\x01")), "\"a\\\"b\\\\c\\n\\u0001\"");
  EXPECT_EQ(json_text(Json::parse(R"({"a":[],"b":{},"c":[1]})")),
            "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [\n    1\n  ]\n}");
}

TEST_F(DocumentIo, ScrollSpeedSteps) {
  struct Case {
    const char* speed;
    double expected;
  };
  for (const Case& c :
       {Case{"0.3", 0.25}, Case{"10", 4}, Case{"0.375", 0.5}, Case{"\"x\"", 1}, Case{"0", 0.25}}) {
    std::string text = std::string(R"({"scenes":[{"scroll":{"dir":"right","speed":)") + c.speed + "}}]}";
    EXPECT_EQ(load_project(text).scenes[0]->scroll.speed, c.expected) << c.speed;
  }
}

TEST_F(DocumentIo, NewProjectHasNoRespawnUntilLoaded) {
  ProjectDocument doc = create_project({});
  Json j = project_to_json(doc);
  EXPECT_FALSE(j["meta"]["playerSetup"].contains("respawn"));
  ProjectDocument loaded = load_project(serialize_project(doc));
  EXPECT_EQ(loaded.meta->playerSetup.respawn, std::optional<std::string>("start"));
  EXPECT_EQ(loaded.id, doc.id);
  EXPECT_EQ(loaded.meta->createdAt, Json(1767139200123));
}

TEST_F(DocumentIo, AbsentIdAndCreationTimeAreMadeOnLoad) {
  ProjectDocument doc = load_project(R"({"scenes":[{}]})");
  EXPECT_EQ(doc.id.rfind("pj_", 0), 0u);
  EXPECT_EQ(doc.meta->createdAt, Json("2025-12-31T00:00:00.123Z"));
  EXPECT_EQ(doc.meta->name, "未命名工程");
  EXPECT_EQ(doc.scenes[0]->name, "场景 1");
  EXPECT_EQ(doc.scenes[0]->id.rfind("sc_", 0), 0u);
  // Libraries fill what the file lacks.
  EXPECT_EQ(doc.assets.audio.size(), 5u);
  EXPECT_EQ(doc.assets.ui.size(), 3u);
  EXPECT_EQ(doc.assets.sprites.front()->id, "blank");
}
}  // namespace
}  // namespace tw
