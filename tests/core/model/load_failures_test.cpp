// The loader refuses a file for exactly four reasons, each with its own message.
#include <gtest/gtest.h>

#include "core/util/user_error.h"
#include "load_support.h"

namespace tw {
namespace {
// A damaged file and the text the user must see for it. Two kinds of damage may share a message:
// truncated and too deeply nested files both count as invalid JSON.
struct FailureCase {
  const char* fixture;
  const char* message;
};

class LoadFailure : public ::testing::TestWithParam<FailureCase> {};

// Catches UserError alone, so another exception type escaping from the loader fails the test as
// well.
TEST_P(LoadFailure, RefusesWithTheExactMessage) {
  const auto& c = GetParam();
  try {
    test::load_fixture(c.fixture);
    FAIL() << c.fixture << " loaded";
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, LoadFailure,
                         ::testing::Values(FailureCase{"truncated.json", "文件不是合法的 JSON，无法解析"},
                                           FailureCase{"too_deep.json", "文件不是合法的 JSON，无法解析"},
                                           FailureCase{"null.json", "文件内容为空或格式不正确"},
                                           FailureCase{"not_an_object.json", "文件内容为空或格式不正确"},
                                           FailureCase{
                                               "foreign_format.json",
                                               "不是 Tilwick 工坊工程文件（format = pixelforge/map）"},
                                           FailureCase{"empty_scenes.json", "工程文件缺少场景数据"}));

TEST(LoadFailureText, MessagesForInlineInput) {
  struct Case {
    std::string text, message;
  };
  // The format cases carry a filled scenes list, so the format is the one thing wrong with them.
  // The rejected value is shown as JavaScript would turn it into text: the array ["a", 1] appears
  // as a,1.
  const Case cases[] = {
      {"", "文件不是合法的 JSON，无法解析"},
      {"\"just text\"", "文件内容为空或格式不正确"},
      {"42", "文件内容为空或格式不正确"},
      {R"({"format": 5, "scenes": [{}]})", "不是 Tilwick 工坊工程文件（format = 5）"},
      {R"({"format": null, "scenes": [{}]})", "不是 Tilwick 工坊工程文件（format = null）"},
      {R"({"format": ["a", 1], "scenes": [{}]})", "不是 Tilwick 工坊工程文件（format = a,1）"},
      {R"({"scenes": {}})", "工程文件缺少场景数据"},
      {R"({"scenes": "sc_1"})", "工程文件缺少场景数据"},
      {R"({"format": "tilwick/project"})", "工程文件缺少场景数据"},
  };
  for (const auto& c : cases) {
    try {
      load_project(c.text);
      // Records the failure and goes on, so the remaining cases still run. FAIL() would leave the
      // test at the first one.
      ADD_FAILURE() << c.text << " loaded";
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

// A missing format is treated differently from a null one: null is refused above, while a file
// without the key loads and is given the current format name.
TEST(LoadFailureText, FileWithoutFormatLoads) {
  ProjectDocument doc = test::load_fixture("no_format.json");
  ASSERT_EQ(doc.scenes.size(), 1u);
  EXPECT_EQ(doc.scenes[0]->name, "旧场景");
  EXPECT_EQ(doc.format, "tilwick/project");
}
}  // namespace
}  // namespace tw
