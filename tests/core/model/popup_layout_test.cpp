/*
 * Checks how a popup's text and choices become rows and columns, against a table of expected
 * results in a JSON fixture, and which choices and characters survive on the way.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/model/window_drawing.h"
#include "core/util/json.h"

namespace tw {
namespace {
TEST(PopupLayout, RowsColumnsAndKeptLinesFollowTheFixtureTable) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/core/model/fixtures/windows/text_rules.json");
  const Json table = Json::parse(in);
  for (const Json& c : table["popup"]) {
    std::vector<ChoiceRecord> choices;
    for (const Json& t : c["choices"]) choices.push_back({t.get<std::string>(), {}});
    const PopupLayout l = popup_layout(c["text"].get<std::string>(), choices);
    // Only a label for failures: substr counts bytes, so a text mixing ASCII and Chinese may be
    // cut inside a character.
    const std::string name = c["text"].get<std::string>().substr(0, 12);
    // A table entry gives either the exact body lines or only their count.
    if (c.contains("body"))
      EXPECT_EQ(l.body, c["body"].get<std::vector<std::string>>()) << name;
    else
      EXPECT_EQ(l.body.size(), c["body_count"].get<std::size_t>()) << name;
    EXPECT_EQ(l.choices, c["choice_texts"].get<std::vector<std::string>>()) << name;
    EXPECT_EQ(l.body_row, c["rows"][0].get<int>()) << name;
    EXPECT_EQ(l.choice_row, c["rows"][1].get<int>()) << name;
    EXPECT_EQ(l.text_col, c["cols"][0].get<int>()) << name;
    EXPECT_EQ(l.cursor_col, c["cols"][1].get<int>()) << name;
  }
}

TEST(PopupLayout, ShownChoicesAreTheOnesWithATextOrAnAction) {
  UiWindowRecord w;
  // An empty text is kept when an action is set, so three of the four stay, in order.
  w.choices = {{"", {}}, {"YES", {}}, {"", {"var", "A", 1, 2}}, {"NO", {}}};
  const auto shown = popup_choices(w);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "YES");
  EXPECT_EQ(shown[1].action.type, "var");
  EXPECT_EQ(shown[2].text, "NO");
  int replaced = 0;
  // i, 世 and 界 become ?, one for each character and not for each byte, which makes 3; the \r is
  // dropped without being counted.
  EXPECT_EQ(popup_text("Hi\r\n世界_", &replaced), "H?\n??_");
  EXPECT_EQ(replaced, 3);
}
}  // namespace
}  // namespace tw
