// The program's file layer on the real file system: the atomic writer under every way a save
// can go wrong, bounded reads of hostile files, and the advisory lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/files/atomic_write.h"
#include "platform/files/bounded_read.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lock.h"
#include "platform/files/write_faults.h"

namespace fs = std::filesystem;
using namespace tw::files;
using tw::files::testing::FaultAt;
using tw::files::testing::ScopedWriteFault;
using tw::files::testing::WriteFault;

namespace {
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The message of the failure, or "" when the call succeeded.
std::string failure(const std::function<void()>& call) {
  try {
    call();
    return "";
  } catch (const FileError& e) {
    return e.what();
  }
}

class FileLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tilwick-files-XXXXXX").string();
    dir = fs::path(::mkdtemp(pattern.data()));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
};

TEST_F(FileLayer, EveryFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string old_text = "old project";
  const std::string small(10000, 'n');  // small enough that a buffered writer would lose it silently
  struct Case {
    const char* what;
    WriteFault fault;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"disk full half way", {FaultAt::write, ENOSPC, 4096}, "写入失败: No space left on device"},
      {"disk full at once", {FaultAt::write, ENOSPC, 0}, "写入失败: No space left on device"},
      {"sync fails", {FaultAt::sync, EIO, 0}, "写入失败: Input/output error"},
      {"close fails", {FaultAt::close, EIO, 0}, "写入失败: Input/output error"},
      {"rename fails", {FaultAt::rename, EXDEV, 0}, "写入失败: Invalid cross-device link"},
  };
  const fs::path file = dir / "keep.tilwproj.json";
  for (const auto& c : cases) {
    put(file, old_text);
    ::chmod(file.c_str(), 0640);
    {
      ScopedWriteFault fault(c.fault);
      EXPECT_EQ(failure([&] { write_file_atomically(file, small); }), c.message) << c.what;
    }
    EXPECT_EQ(slurp(file), old_text) << c.what;
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"keep.tilwproj.json"}) << c.what;
  }
  // A failed sync of the folder comes after the rename: reported, with the new file in place.
  {
    ScopedWriteFault fault({FaultAt::folder_sync, EIO, 0});
    EXPECT_EQ(failure([&] { write_file_atomically(file, small); }), "写入失败: Input/output error");
  }
  EXPECT_EQ(slurp(file), small);
  // Without a fault the file is replaced whole and keeps its permissions.
  write_file_atomically(file, "new");
  EXPECT_EQ(slurp(file), "new");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"keep.tilwproj.json"});
}

TEST_F(FileLayer, HostileTargetsAreRefusedAndLeftAsTheyWere) {
  const fs::path precious = dir / "precious.txt";
  put(precious, "precious");
  ASSERT_EQ(::mkfifo((dir / "pipe.tilwproj.json").c_str(), 0600), 0);
  fs::create_directories(dir / "folder.tilwproj.json");
  // A device node of the test's own (the null device), so a regression cannot replace the system's.
  const bool device = ::mknod((dir / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  fs::create_symlink(device ? dir / "device" : dir / "pipe.tilwproj.json", dir / "null.nes");
  struct Case {
    std::string path;
    std::string message;
  };
  const std::vector<Case> cases = {
      {(dir / "precious.txt").string() + std::string(1, '\0') + ".tilwproj.json", "参数无效: 路径里有空字符"},
      {(dir / "pipe.tilwproj.json").string(), "保存失败: 目标不是普通文件"},
      {(dir / "folder.tilwproj.json").string(), "保存失败: 目标不是普通文件"},
      {(dir / "null.nes").string(), "保存失败: 目标不是普通文件"},
      {(dir / (device ? "device" : "pipe.tilwproj.json")).string(), "保存失败: 目标不是普通文件"},
      {(dir / "no" / "such" / "folder.json").string(), "写入失败: No such file or directory"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure([&] { write_file_atomically(c.path, "x"); }), c.message) << c.path;
  EXPECT_EQ(slurp(precious), "precious");
  EXPECT_EQ(fs::status(dir / "pipe.tilwproj.json").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(dir / "folder.tilwproj.json"));
  EXPECT_TRUE(fs::is_symlink(dir / "null.nes"));
  if (device) {
    EXPECT_EQ(fs::status(dir / "device").type(), fs::file_type::character);
  }
  std::vector<std::string> expected{"folder.tilwproj.json", "null.nes", "pipe.tilwproj.json", "precious.txt"};
  if (device) expected.insert(expected.begin(), "device");
  EXPECT_EQ(names_in(dir), expected);
}

TEST_F(FileLayer, ALinkAtTheTemporaryNameIsNeverFollowedAndALinkedTargetIsWrittenThrough) {
  const fs::path victim = dir / "victim.txt";
  put(victim, "victim");
  const fs::path out = dir / "out.png";
  // Links planted where a temporary file would go: the old fixed name, and the next random one.
  fs::create_symlink(victim, dir / "out.png.tmp-tilwick");
  fs::create_symlink(victim, dir / (temp_name_prefix("out.png") + "plantedxyz.tmp"));
  tw::files::testing::set_next_temp_random("plantedxyz");
  write_file_atomically(out.string(), "picture");
  EXPECT_EQ(slurp(out), "picture");
  EXPECT_EQ(slurp(victim), "victim");

  // A project reached through a link (even through two) is replaced where it lives.
  fs::create_directories(dir / "real");
  put(dir / "real" / "game.tilwproj.json", "v1");
  fs::create_symlink("real/game.tilwproj.json", dir / "link1.json");
  fs::create_symlink(dir / "link1.json", dir / "link2.json");
  write_file_atomically((dir / "link2.json").string(), "v2");
  EXPECT_TRUE(fs::is_symlink(dir / "link1.json"));
  EXPECT_TRUE(fs::is_symlink(dir / "link2.json"));
  EXPECT_EQ(slurp(dir / "real" / "game.tilwproj.json"), "v2");
  EXPECT_EQ(names_in(dir / "real"), std::vector<std::string>{"game.tilwproj.json"});
  // A link loop fails instead of spinning.
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  EXPECT_EQ(failure([&] { write_file_atomically((dir / "loop-a").string(), "x"); }),
            "写入失败: Too many levels of symbolic links");
}

TEST_F(FileLayer, TemporaryFilesOfAnInterruptedSaveGoWithTheNextSaveButAWriterAtWorkIsLeftAlone) {
  const fs::path file = dir / "game.tilwproj.json";
  put(file, "v1");
  const std::string prefix = temp_name_prefix("game.tilwproj.json");
  put(dir / (prefix + "killed0001.tmp"), "half a proj");
  put(dir / (prefix + "working001.tmp"), "being written");
  put(dir / ".other.tilwproj.json.tw-abcdefghij.tmp", "another file's");
  int busy = ::open((dir / (prefix + "working001.tmp")).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  write_file_atomically(file.string(), "v2");
  ::close(busy);
  EXPECT_EQ(names_in(dir),
            (std::vector<std::string>{prefix + "working001.tmp", ".other.tilwproj.json.tw-abcdefghij.tmp",
                                      "game.tilwproj.json"}));
}

TEST_F(FileLayer, LongNamesKeepTheirTemporaryNameUnderTheLimitAndNewFilesNeverReplace) {
  std::string name;
  while (name.size() + 4 <= 240) name += "😀";
  name += ".tilwproj.json";  // 254 bytes
  write_file_atomically((dir / name).string(), "long");
  EXPECT_EQ(slurp(dir / name), "long");
  EXPECT_LE(temp_name_prefix(name).size() + 14, 255u);

  put(dir / "taken.json", "mine");
  EXPECT_EQ(failure([&] { write_file_atomically((dir / "taken.json").string(), "x", Replace::never); }),
            "文件已存在");
  fs::create_symlink(dir / "nowhere", dir / "dangling.json");
  EXPECT_EQ(failure([&] { write_file_atomically((dir / "dangling.json").string(), "x", Replace::never); }),
            "文件已存在");
  EXPECT_EQ(slurp(dir / "taken.json"), "mine");
  write_file_atomically((dir / "fresh.json").string(), "new", Replace::never);
  EXPECT_EQ(slurp(dir / "fresh.json"), "new");
}

// Reads refuse what is not a regular file, without opening a FIFO for long or reading a device.
TEST_F(FileLayer, BoundedReadsTakeOnlyRegularFilesUpToTheLimit) {
  ASSERT_EQ(::mkfifo((dir / "pipe.tilwproj.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.tilwproj.json");
  fs::create_directories(dir / "folder.json");
  put(dir / "big.json", std::string(3000, 'x'));
  put(dir / "ok.json", "中文");
  struct Case {
    std::string path;
    std::uint64_t limit;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {(dir / "pipe.tilwproj.json").string(), kProjectReadLimit, "不是普通文件"},
      {(dir / "zero.tilwproj.json").string(), kProjectReadLimit, "不是普通文件"},
      {(dir / "folder.json").string(), kProjectReadLimit, "不是普通文件"},
      {(dir / "big.json").string(), 2048, "文件太大（2.9 KB），不是 Tilwick 工程"},
      {(dir / "missing.json").string(), kProjectReadLimit, "No such file or directory"},
      {(dir / "ok.json").string() + std::string(1, '\0') + "x", kProjectReadLimit, "路径里有空字符"},
  };
  for (const auto& c : cases) {
    std::string reason;
    try {
      read_regular_file(c.path, c.limit);
    } catch (const FileError& e) {
      reason = e.reason();
    }
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_EQ(read_regular_file((dir / "ok.json").string()), "中文");
  EXPECT_EQ(read_regular_file((dir / "big.json").string(), 3000).size(), 3000u);
  EXPECT_EQ(tw::size_text(300), "300 字节");
  EXPECT_EQ(tw::size_text(300ull << 20), "300 MB");
  EXPECT_EQ(tw::size_text((6ull << 30) + (1ull << 29)), "6.5 GB");
}

// The lock of a file that another program replaced meanwhile moves to the new file.
TEST_F(FileLayer, ALockFollowsTheFileThatReplacedTheLockedOne) {
  const fs::path file = dir / "game.tilwproj.json";
  put(file, "v1");
  std::optional<FileLock> first(FileLock::exclusive(file.string()));
  std::string seen;
  std::thread second([&] {
    FileLock lock = FileLock::exclusive(file.string());
    seen = slurp(file);
  });
  // The holder rewrites the file and lets go; the waiting one must see the new file.
  write_file_atomically(file.string(), "v2");
  first.reset();
  second.join();
  EXPECT_EQ(seen, "v2");
  EXPECT_EQ(failure([&] { FileLock::exclusive((dir / "missing").string()); }), "No such file or directory");
}

// A real small file system that fills up, when this test may mount one (as root, in a mount
// namespace of its own so nothing outlives the test).
TEST_F(FileLayer, AFullTmpfsReportsTheFailureAndTheNextSaveWorksOnceThereIsRoom) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "cannot make a mount namespace here";
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=200k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};

  const fs::path project = disk / "game.tilwproj.json";
  write_file_atomically(project.string(), "first save");
  // Fill the disk to the last byte.
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  EXPECT_EQ(failure([&] { write_file_atomically(project.string(), std::string(8000, 's')); }),
            "写入失败: No space left on device");
  EXPECT_EQ(slurp(project), "first save");
  EXPECT_EQ(names_in(disk), (std::vector<std::string>{"filler", "game.tilwproj.json"}));

  fs::remove(disk / "filler");
  write_file_atomically(project.string(), std::string(8000, 's'));
  EXPECT_EQ(slurp(project), std::string(8000, 's'));

  // A folder that cannot be written: the old file stays.
  ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  EXPECT_EQ(failure([&] { write_file_atomically(project.string(), "x"); }),
            "写入失败: Read-only file system");
  EXPECT_EQ(slurp(project), std::string(8000, 's'));
}
}  // namespace
