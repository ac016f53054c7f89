/*
 * Checks how a project's name becomes a file name and a path, how saved and recent listings merge
 * into one, and how stored time stamps are read. The path cases build on the same cleaning of
 * names that the sanitizing cases pin down. The tests share no state and touch no files, so they
 * can run in any order.
 */
#include "core/storage/project_names.h"

#include <gtest/gtest.h>

#include "core/storage/recent_entry.h"
#include "core/storage/time_text.h"

using namespace tw;

namespace {
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Separators and control characters become "_", and dots and spaces at the ends are removed. For
// "../.." the slash is replaced first, giving ".._..", and then the outer dots go, which leaves
// "_". Dots inside a name stay. With 58 letters the emoji's two units fill the limit of 60; with
// 59 it would need a 61st and is dropped whole.
TEST(ProjectNames, SanitizeProjectName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  ..My:Game?..  ", "My_Game_"},
      {"....", "未命名工程"},
      {"", "未命名工程"},
      {" . . ", "未命名工程"},
      {"a/b\\c", "a_b_c"},
      {"../..", "_"},
      {"a/../b", "a_.._b"},
      {"tab\there", "tab_here"},
      {"keep\x7f", "keep\x7f"},                   // U+007F is kept here
      {repeat("游", 70), repeat("游", 60)},       // 60 UTF-16 units
      {repeat("a", 59) + "😀x", repeat("a", 59)},  // a pair is never split
      {repeat("a", 58) + "😀x", repeat("a", 58) + "😀"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(sanitize_project_name(in), out) << in;
}

// A folder ending in .json, in upper or lower case, is taken as the complete path and the name is
// ignored. Trailing slashes go, except for the root's own. A name cannot climb out of the folder,
// because its slashes turn into "_".
TEST(ProjectNames, ProjectPathPreview) {
  struct Case {
    std::string folder, name, path;
  };
  const std::vector<Case> cases = {
      {"/home/u/games", "My Game", "/home/u/games/My Game.tilwproj.json"},
      {" /home/u/games//\\ ", "A", "/home/u/games/A.tilwproj.json"},
      {"", "A", "A.tilwproj.json"},
      {"/", "A", "/A.tilwproj.json"},
      {"/x/Mine.JSON", "ignored", "/x/Mine.JSON"},
      {"/x/Mine.json/", "ignored", "/x/Mine.json"},
      {"/x", "../../etc/passwd", "/x/_.._etc_passwd.tilwproj.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(project_path_preview(c.folder, c.name), c.path) << c.folder;
}

// For /a the recent entry wins (500 over 100), for /b the saved one (300 over 200). The result
// runs from newest to oldest: b-file and d tie at 300 and keep their input order, and c without a
// time goes last. The entry with no path is dropped although its time is the highest.
TEST(Listings, MergeByPathKeepsTheNewestInTheFirstPlace) {
  std::vector<RecentEntry> saved = {
      {"/a", "a-file", "/a", 100}, {"/b", "b-file", "/b", 300}, {"", "np", "", 999}};
  std::vector<RecentEntry> recent = {{"/a", "a-recent", "/a", 500},
                                     {"/b", "b-recent", "/b", 200},
                                     {"/c", "c", "/c", std::nullopt},
                                     {"/d", "d", "/d", 300}};
  auto merged = merge_listings(saved, recent);
  std::vector<std::string> names;
  for (const auto& e : merged) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a-recent", "b-file", "d", "c"}));
}

// Elements that are not objects are skipped, while an object with wrong fields is kept with those
// fields empty. A fractional time is cut, 5.9 to 5, and missing texts are written back as "".
TEST(Listings, ReadingToleratesDamage) {
  EXPECT_TRUE(listing_from_json(Json::object()).empty());
  auto list =
      listing_from_json(Json::parse(R"([1, {"key": 3, "name": "n", "at": "x"}, {"key": "k", "at": 5.9}])"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].key, "");
  EXPECT_FALSE(list[0].at);
  EXPECT_EQ(list[1].at, 5);
  EXPECT_EQ(listing_to_json(list)[1], (Json{{"key", "k"}, {"name", ""}, {"path", ""}, {"at", 5}}));
}

// The same instant is given in UTC and at +08:00 and must yield one number. Seconds may be left
// out, but a time and a zone are required, and the text must match from its first character.
TEST(TimeText, ParsesTheSavedTimeStamps) {
  EXPECT_EQ(parse_iso8601_ms("1970-01-01T00:00:00.000Z"), 0);
  EXPECT_EQ(parse_iso8601_ms("2026-12-31T05:23:27.123Z"), 1798694607123);
  EXPECT_EQ(parse_iso8601_ms("2026-12-31T13:23:27.123+08:00"), 1798694607123);
  EXPECT_EQ(parse_iso8601_ms("2000-02-29T00:00Z"), 951782400000);
  for (const char* bad :
       {"", "2026-12-31", "2026-13-01T00:00Z", "2026-12-31T05:23:27.123", "x2026-12-31T05:23Z"})
    EXPECT_FALSE(parse_iso8601_ms(bad)) << bad;
}
}  // namespace
