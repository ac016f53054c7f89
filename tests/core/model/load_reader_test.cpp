// The file reader accepts every JSON text, also ones a stricter parser refuses (numbers beyond
// a double, unpaired surrogates), and refuses everything that is not JSON.
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/project_io.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// The argument is pasted in as raw JSON, so it must bring its own quotes. This also lets a caller
// add further members after the name, as the test for repeated keys does.
std::string scene_name(const std::string& json_name) {
  return load_project(R"({"scenes":[{"name":)" + json_name + "}]}").scenes[0]->name;
}

TEST(LoadReader, TextEscapes) {
  struct Case {
    std::string json, expected;
  };
  // Expected texts are UTF-8 bytes. EF BF BD is U+FFFD, the replacement character, and one is
  // expected for each surrogate without a partner; the character after it survives.
  const Case cases[] = {
      {R"("\ud83d\ude00!")", "\xF0\x9F\x98\x80!"},
      {R"("\ud800x")", "\xEF\xBF\xBDx"},  // unpaired high surrogate
      {R"("\udc00\ud800")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {R"("\ud800\u0041")",
       "\xEF\xBF\xBD"
       "A"},
      {R"("a\"b\\c\/d\n\t")", "a\"b\\c/d\n\t"},
      {R"("\u5173\u5361")", "关卡"},
  };
  for (const auto& c : cases) EXPECT_EQ(scene_name(c.json), c.expected) << c.json;
}

TEST(LoadReader, NumbersBeyondADouble) {
  ProjectDocument doc = load_project(
      R"({"meta":{"createdAt":1e400,"lives":-1e400,"vars":{"a":1e999,"b":-1e999,"c":1e-400}},"scenes":[{"cols":1e400}]})");
  EXPECT_TRUE(std::isinf(doc.meta->createdAt.get<double>()));
  EXPECT_EQ(doc.meta->lives, 0);
  // Variables are cut to the range -99999 to 999999, so the two infinities land on its ends.
  // 1e-400 is too small for a double and reads as 0.
  std::vector<std::pair<std::string, int>> vars = {{"a", 999999}, {"b", -99999}, {"c", 0}};
  EXPECT_EQ(doc.meta->vars, vars);
  EXPECT_EQ(doc.scenes[0]->cols, 4);  // an infinity is no 32-bit integer: 0, then the least size
  // Written as null, which reads back as a missing time.
  std::string text = serialize_project(doc);
  // JSON has no way to write an infinity, so the time that is still infinite in memory has to
  // leave the program as null.
  EXPECT_NE(text.find("\"createdAt\": null"), std::string::npos);
  EXPECT_NO_THROW(load_project(text));
}

TEST(LoadReader, RepeatedKeysKeepTheLastValue) {
  ProjectDocument doc = load_project(R"({"scenes":[{"id":"sc_a","name":"一","cols":8,"name":"二"}],
    "scenes":[{"id":"sc_b"},{"id":"sc_c"}]})");
  // The second scenes array replaces the first one completely; sc_a is not merged into it.
  ASSERT_EQ(doc.scenes.size(), 2u);
  EXPECT_EQ(doc.scenes[0]->id, "sc_b");
  EXPECT_EQ(scene_name(R"("一","name":"二")"), "二");
}

TEST(LoadReader, TileEntriesOfEveryKind) {
  ProjectDocument doc = load_project(
      R"({"scenes":[{"cols":4,"rows":4,"tiles":["gr\u0061ss","tree",5,["tree"],{"a":"tree"},null,"tree ","water","tree"],
          "tiles2":["x"]}]})");
  const TileGrid& t = doc.scenes[0]->tiles;
  // Nine entries are stored for 16 cells. Values that are not text, and "tree " with its trailing
  // space, become the fill tile grass; index 9 lies past the stored list and is filled as well.
  const char* expected[] = {"grass", "tree",  "grass", "grass", "grass",
                            "grass", "grass", "water", "tree",  "grass"};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(t.at(i), expected[i]) << i;
  // The same array outside a scene is an ordinary value.
  EXPECT_NO_THROW(
      load_project(R"({"tiles":["grass"],"meta":{"tiles":[1]},"scenes":[{"ui":[{"tiles":[]}]}]})"));
}

TEST(LoadReader, RefusesWhatIsNotJson) {
  // Each text breaks a single rule, among them a trailing comma, single quotes, a leading zero, a
  // number without digits on one side of the point, a raw tab inside a string, and comments.
  for (const char* text :
       {"{", "{\"scenes\":[{}]}x", "{\"scenes\":[{},]}", "{'scenes':[{}]}", "{\"a\":01,\"scenes\":[{}]}",
        "{\"a\":1.,\"scenes\":[{}]}", "{\"a\":.5,\"scenes\":[{}]}", "{\"a\":+1,\"scenes\":[{}]}",
        "{\"a\":NaN,\"scenes\":[{}]}", "{\"a\":tru,\"scenes\":[{}]}", "{\"a\":\"\\x\",\"scenes\":[{}]}",
        "{\"a\":\"\\u12\",\"scenes\":[{}]}", "{\"a\":\"tab\there\",\"scenes\":[{}]}",
        "{\"scenes\":[{\"tiles\":[\"a\" \"b\"]}]}", "/* c */ {\"scenes\":[{}]}", "{\"scenes\":[{}]} // c"}) {
    try {
      load_project(text);
      ADD_FAILURE() << text << " loaded";
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), "文件不是合法的 JSON，无法解析") << text;
    }
  }
}

TEST(LoadReader, NestingLimit) {
  auto nested = [](int depth) {
    // The arrays sit inside meta, which sits inside the root object, so the real depth is two more
    // than the argument: nested(250) reaches 252.
    return R"({"meta":{"junk":)" + std::string(depth, '[') + std::string(depth, ']') + R"(},"scenes":[{}]})";
  };
  EXPECT_NO_THROW(load_project(nested(250)));
  // The limit must end in a UserError. Following 100000 levels by recursion could exhaust the
  // stack instead.
  EXPECT_THROW(load_project(nested(100000)), UserError);
}
}  // namespace
}  // namespace tw
