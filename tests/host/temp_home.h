#pragma once
// A fresh home folder for one test: HOME and the XDG folders point into a new temporary
// folder (Documents = HOME/文档, Downloads = HOME/下载), the session bus is unreachable, and
// the process clock is fixed and can be advanced.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/util/clock.h"

namespace tw::test {
namespace fs = std::filesystem;

inline fs::path u8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}
inline std::string text_of(const fs::path& p) {
  auto s = p.u8string();
  return std::string(s.begin(), s.end());
}

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class TempHome {
 public:
  TempHome() {
    std::string pattern = (fs::temp_directory_path() / "tilwick-home-XXXXXX").string();
    root_ = fs::path(::mkdtemp(pattern.data()));
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_DOWNLOAD_DIR");
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (root_ / "no-bus").string()).c_str(), 1);
    write_file(root_ / "config" / "user-dirs.dirs",
               "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\nXDG_DOWNLOAD_DIR=\"$HOME/下载\"\n");
    set_app_clock(&clock_);
  }
  ~TempHome() {
    set_app_clock(nullptr);
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }
  fs::path documents() const { return root_ / u8("文档"); }
  fs::path downloads() const { return root_ / u8("下载"); }
  fs::path project_folder() const { return documents() / u8("Tilwick工坊工程"); }
  fs::path recent_file() const { return root_ / "config" / "tilwick" / "recent.json"; }
  FixedClock& clock() { return clock_; }

 private:
  fs::path root_;
  FixedClock clock_{4102444800000};  // 2100-01-01, later than any file time here
};
}  // namespace tw::test
