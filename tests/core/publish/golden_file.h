// Golden text files under core/publish/golden/: a generated text is compared with its file line
// by line (the first differing line is reported), or, with TW_UPDATE_GOLDEN set, the file is
// rewritten from it — review the diff afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tw::golden {

// Returns true when it rewrote the file instead of comparing (the caller may then skip).
inline bool expect_golden(const std::string& name, const std::string& text) {
  const std::string path = std::string(TW_TEST_DATA) + "/core/publish/golden/" + name;
  if (std::getenv("TW_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << text;
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing " << path << " (TW_UPDATE_GOLDEN=1 writes it)";
    return false;
  }
  std::stringstream want;
  want << in.rdbuf();
  if (text == want.str()) return false;
  std::istringstream a(text), b(want.str());
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      ADD_FAILURE() << name << " line " << line << ":\n  now:    " << (ga ? la : "<end>")
                    << "\n  golden: " << (gb ? lb : "<end>")
                    << "\n(TW_UPDATE_GOLDEN=1 rewrites the golden files; review the diff)";
      return false;
    }
  }
  ADD_FAILURE() << name << ": texts differ (line ends)";
  return false;
}

}  // namespace tw::golden
