/*
 * Checks the quick reading of a project's name and last save time from its stored text, first on
 * handwritten JSON, then on a project written by the real serializer. Damaged input is expected to
 * yield the default name and time 0 rather than an error.
 */
#include "core/storage/stored_summary.h"

#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/util/clock.h"

using namespace tw;

namespace {
TEST(StoredSummary, ReadsNameAndLastSaveFromTheMeta) {
  struct Case {
    const char* what;
    std::string text;
    std::string name;
    std::int64_t at;
  };
  const std::vector<Case> cases = {
      {"iso time", R"({"id":"x","meta":{"name":"甲","updatedAt":"2026-12-31T05:23:27.123Z"},"scenes":[]})",
       "甲", 1798694607123},
      {"number time", R"({"meta":{"updatedAt":1234,"name":"乙"}})", "乙", 1234},
      {"nested keys do not count",
       R"({"scenes":[{"meta":{"name":"no"}}],"x":{"name":"no"},"meta":{"vars":{"name":1}}})", "未命名工程",
       0},
      {"name not text", R"({"meta":{"name":5,"updatedAt":-5}})", "未命名工程", 0},
      {"no meta", R"([1,2,3])", "未命名工程", 0},
      {"broken after the meta", R"({"meta":{"name":"丙"},"scenes":[{{{)", "丙", 0},
      {"broken", "{\"meta\":{\"name\"", "未命名工程", 0},
      {"deep", std::string(200000, '['), "未命名工程", 0},
  };
  for (const auto& c : cases) {
    StoredSummary s = stored_summary(c.text);
    EXPECT_EQ(s.name, c.name) << c.what;
    EXPECT_EQ(s.at, c.at) << c.what;
  }
}

// The clock is fixed before the project is created, so the time in the text is known. It is a
// local object, so the app clock is set back before it goes out of scope, and ahead of the checks.
TEST(StoredSummary, MatchesAWrittenProject) {
  FixedClock clock(1798694607123);
  set_app_clock(&clock);
  CreateOptions options;
  options.name = "写入的工程";
  StoredSummary s = stored_summary(serialize_project(create_project(options)));
  set_app_clock(nullptr);
  EXPECT_EQ(s.name, "写入的工程");
  EXPECT_EQ(s.at, 1798694607123);
}
}  // namespace
