// Downloads without the native host land in the given folder and never replace a file.
#include "platform/download_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// Offers a DownloadFolder plain, repeated, path-like and dots-only names, then checks which bytes
// ended up under which name in a fresh temporary folder.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DownloadFolder, WritesUnderACleanNameAndCountsUpInsteadOfReplacing) {
  std::string pattern = (fs::temp_directory_path() / "tilwick-dl-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so it needs the writable buffer. The child folder
  // is not created here; the writes rely on DownloadFolder making it.
  fs::path dir = fs::path(::mkdtemp(pattern.data())) / "下载";
  tw::platform::DownloadFolder downloads(dir.string());
  downloads.offer("game.nes", {1, 2, 3});
  downloads.offer("game.nes", {4});
  downloads.offer("../../evil/run.sh", {5});
  downloads.offer("..", {6});
  EXPECT_EQ(read(dir / "game.nes"), "\x01\x02\x03");
  EXPECT_EQ(read(dir / "game (2).nes"), "\x04");
  EXPECT_EQ(read(dir / "_.._evil_run.sh"), "\x05");
  EXPECT_EQ(read(dir / "download"), "\x06");
  EXPECT_EQ(downloads.last_path(), (dir / "download").string());
  fs::remove_all(dir.parent_path());
}
}  // namespace
