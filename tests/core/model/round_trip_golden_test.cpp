// Every JSON fixture of the tests and every project of the fuzz corpus, loaded and written again,
// gives exactly the bytes it gave when fixtures/round_trip_digests.txt was made: a guard for
// refactors of how records are read, repaired and written. Ids the loader makes are masked (they
// depend on how many ids the process made before). To renew the digests after an intended change
// of the file format, run the test with TW_UPDATE_ROUND_TRIP=1 and review the diff (that also
// adds fixtures made since; a fixture not listed is not checked).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/model/project_io.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {
constexpr std::int64_t kNow = 1767139200000;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Ids made while loading look like prefix + "_" + the clock in base 36 + a counter.
std::string mask_new_ids(std::string text) {
  const std::string stamp = "_" + js::to_base36(std::uint64_t(kNow));
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, stamp.size(), stamp) == 0) {
      out += "_#";
      i += stamp.size();
      while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'z')))
        ++i;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string outcome(const std::string& text) {
  try {
    return mask_new_ids(serialize_project(load_project(text)));
  } catch (const UserError& e) {
    return std::string("refused: ") + e.what();
  }
}

std::map<std::string, std::string> inputs() {
  std::map<std::string, std::string> out;
  const fs::path tests(TW_TEST_DATA);
  for (const auto& e : fs::recursive_directory_iterator(tests))
    if (e.is_regular_file() && e.path().extension() == ".json" &&
        e.path().generic_string().find("node_modules") == std::string::npos)
      out[fs::relative(e.path(), tests.parent_path()).generic_string()] = read_file(e.path());
  // The fuzz inputs carry projects after a few bytes of their own, or two split at a NUL byte.
  const fs::path corpus = tests.parent_path() / "fuzz" / "corpus";
  for (const char* dir : {"play_project", "draw_scene", "lesson_events"})
    for (const auto& e : fs::directory_iterator(corpus / dir)) {
      if (!e.is_regular_file()) continue;
      const std::string bytes = read_file(e.path()),
                        name = fs::relative(e.path(), tests.parent_path()).generic_string();
      std::size_t start = 0;
      for (int part = 1; start < bytes.size(); ++part) {
        std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        std::size_t brace = bytes.find('{', start);
        if (brace < end) out[name + "#" + std::to_string(part)] = bytes.substr(brace, end - brace);
        start = end + 1;
      }
    }
  return out;
}
}  // namespace

TEST(RoundTrip, EveryFixtureWritesTheSameBytes) {
  FixedClock clock(kNow);
  set_app_clock(&clock);
  const fs::path digests = fs::path(TW_TEST_DATA) / "core/model/fixtures/round_trip_digests.txt";
  auto digest = [](const std::string& text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(outcome(text))));
    return std::string(hex);
  };
  const std::map<std::string, std::string> files = inputs();
  if (std::getenv("TW_UPDATE_ROUND_TRIP")) {
    std::ofstream out(digests, std::ios::binary);
    for (const auto& [name, text] : files) out << digest(text) << "  " << name << "\n";
    set_app_clock(nullptr);
    GTEST_SKIP() << "digests written to " << digests;
  }
  std::istringstream stored(read_file(digests));
  std::string hex, name;
  int checked = 0;
  while (stored >> hex >> name) {
    auto it = files.find(name);
    if (it == files.end()) continue;  // a fixture removed since
    EXPECT_EQ(digest(it->second), hex) << name
                                       << " no longer writes the same bytes (TW_UPDATE_ROUND_TRIP=1 renews "
                                          "the digests after an intended change)";
    ++checked;
  }
  set_app_clock(nullptr);
  EXPECT_GT(checked, 50) << "digests missing: run with TW_UPDATE_ROUND_TRIP=1";
}
