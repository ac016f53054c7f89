/*
 * Checks how window text with $ fields becomes characters, and which text the dot-matrix fonts can
 * draw. Substitution, field lists, status bar templates and wrapping run from a JSON table, so a
 * new case there needs no new code here. A status bar is handled in two steps: the text is parsed
 * into a template of cells, then the template is filled in with variable values.
 */
#include "core/model/window_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/model/builders.h"
#include "core/util/json.h"

namespace tw {
namespace {
Json rules() {
  std::ifstream in(std::string(TW_TEST_DATA) + "/core/model/fixtures/windows/text_rules.json");
  return Json::parse(in);
}

VarValues vars_of(const Json& j) {
  VarValues v;
  for (auto it = j.begin(); it != j.end(); ++it) v[it.key()] = it.value().get<double>();
  return v;
}

TEST(WindowText, FieldsTemplatesAndWrappingFollowTheFixtureTables) {
  const Json table = rules();
  for (const Json& c : table["substitute"])
    EXPECT_EQ(substitute(c["text"].get<std::string>(), vars_of(c["vars"])), c["out"].get<std::string>())
        << c["text"];
  for (const Json& c : table["fields"])
    EXPECT_EQ(list_fields(c["text"].get<std::string>()), c["out"].get<std::vector<std::string>>())
        << c["text"];
  for (const Json& c : table["template"]) {
    const VarValues vars = vars_of(c["vars"]);
    // The same values go into parsing and rendering. Besides the text, the template must report
    // the live variable and its digit count.
    const StatusBarTemplate tpl = status_bar_template(c["text"].get<std::string>(), vars);
    EXPECT_EQ(status_bar_text(tpl, vars), c["out"].get<std::string>()) << c["text"];
    EXPECT_EQ(tpl.live_var, c["live"].get<std::string>()) << c["text"];
    EXPECT_EQ(tpl.digits, c["digits"].get<int>()) << c["text"];
  }
  for (const Json& c : table["wrap"])
    EXPECT_EQ(wrap_text(c["text"].get<std::string>(), c["cols"].get<int>()),
              c["out"].get<std::vector<std::string>>())
        << c["text"] << " / " << c["cols"];
}

TEST(WindowText, TemplateCellsNumberTheDigitsForTheEncoders) {
  // The seven cells are H, P, space, two digits, space and one $ from the "$$" pair. Digit cells
  // hold '0' even though H is 3; place, counted from the right, says which digit belongs there,
  // and -1 marks fixed text.
  const StatusBarTemplate tpl = status_bar_template("HP $H:2 $$", {{"H", 3}});
  ASSERT_EQ(tpl.cells.size(), 7u);
  EXPECT_EQ(tpl.cells[3].ch, U'0');
  EXPECT_EQ(tpl.cells[3].place, 1);  // tens
  EXPECT_EQ(tpl.cells[4].place, 0);  // ones
  EXPECT_EQ(tpl.cells[6].ch, U'$');
  EXPECT_EQ(tpl.cells[6].place, -1);
  // At most 200 characters or fields are read.
  std::string long_text(250, 'X');
  EXPECT_EQ(status_bar_template(long_text, {}).cells.size(), 200u);
  std::string fields;
  for (int i = 0; i < 150; ++i) fields += "$Q";
  // These 300 characters pass the limit of 200 because each field counts once. Q has no value, and
  // each field gives one character.
  EXPECT_EQ(status_bar_text(fields, {}).size(), 150u);
  EXPECT_EQ(status_bar_text("分数 $A", {{"A", 1}}), "分数 001");
}

TEST(WindowText, DrawableAndChineseTests) {
  EXPECT_TRUE(dot_matrix_drawable("HELLO THERE!\n~{}"));
  EXPECT_TRUE(dot_matrix_drawable(""));
  EXPECT_FALSE(dot_matrix_drawable("hello 世界"));
  // A newline is accepted as a line break, but a tab is not drawable.
  EXPECT_FALSE(dot_matrix_drawable("TAB\tHERE"));
  EXPECT_FALSE(dot_matrix_drawable("…"));
  EXPECT_TRUE(has_cjk("hello 世界"));
  EXPECT_TRUE(has_cjk("、"));  // U+3001
  EXPECT_TRUE(has_cjk("！"));  // U+FF01
  EXPECT_TRUE(has_cjk("한"));  // U+D55C
  EXPECT_FALSE(has_cjk("é…★"));
}

TEST(WindowText, InitialVariablesComeFromTheProject) {
  ProjectDocument doc = create_project();
  doc.meta.edit().vars = {{"A", 3}, {"HP", -2}};
  const VarValues v = initial_variables(doc);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v.at("HP"), -2);
  // The width counts digits only, so the minus sign comes on top. Longer numbers are not cut, and
  // -0.4 gives zero without a sign.
  EXPECT_EQ(padded_number(-7, 3), "-007");
  EXPECT_EQ(padded_number(1234, 2), "1234");
  EXPECT_EQ(padded_number(-0.4, 2), "00");
}
}  // namespace
}  // namespace tw
