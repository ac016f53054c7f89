// tilwick-cli cmd: command lines on a project file, as a "/" message in the editor would run them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

#include "cli_test_support.h"
#include "core/model/project_io.h"

namespace tw {
namespace {
using test::CliFolder;
using test::run_cli;

// Gives each test a new project on disk and a copy of its bytes, runs command scripts on it and
// compares the printed replies. What was saved is judged by loading the file again, and what must
// not be saved by comparing it with original_. Script errors appear on stdout with a ✗, while bad
// usage, an unknown scene or a failed --save is reported on stderr.
class CmdCli : public ::testing::Test {
 protected:
  CmdCli() : dir_("tw_cmd_") {
    path_ = dir_.file("p.tilwproj.json");
    EXPECT_EQ(0, run_cli({"new", path_, "--name", "命令测试"}).status);
    original_ = test::slurp(path_);
  }
  CliFolder dir_;
  std::string path_, original_;
};

TEST_F(CmdCli, UsageWithoutCommands) {
  const auto r = run_cli({"cmd", path_});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("用法：tilwick-cli cmd 工程文件 -e 命令 [-e 命令…] [-f 脚本] [--scene 场景] [--save]\n", r.err);
}

TEST_F(CmdCli, TextsAndFilesRunInOrderAsOneScript) {
  const std::string file = dir_.write("level.txt", "tile set 砖块 2 2\r\ntile get 2 2\n");
  const auto r =
      run_cli({"cmd", path_, "-e", "tile get 2 2", "-f", file, "-e", "tile get 99 0; tile get 1 1"});
  EXPECT_EQ(1, r.status);
  // The file's lines, one ending in CRLF and one in LF, run between the two -e texts, so the same
  // cell reads grass, then brick. The failing 99 0 ends the script before 1 1 is read.
  EXPECT_EQ("(2,2) = grass\n(2,2) → 砖块\n(2,2) = brick · 阻挡\n✗ 坐标越界\n（已停止：后面的命令未执行）\n",
            r.out);
  EXPECT_EQ(original_, test::slurp(path_));  // no --save: the file is untouched
}

TEST_F(CmdCli, SceneOptionUndoAndSave) {
  ASSERT_EQ(0, run_cli({"cmd", path_, "-e", "scene new 第二关", "--save"}).status);
  // The open scene is --scene; activeSceneId (now 第二关) is left alone.
  auto r =
      run_cli({"cmd", path_, "--scene", "1", "-e", "tile set 砖块 0 0; tile set 水面 1 0; undo; tile get 0 0",
               "-e", "tile get 1 0", "--save"});
  EXPECT_EQ(0, r.status) << r.err;
  // undo takes back only the latest change, the water at (1,0). The second -e sees that state
  // because all texts share one run.
  EXPECT_EQ("(0,0) → 砖块\n(1,0) → 水面\n已撤销\n(0,0) = brick · 阻挡\n(1,0) = grass\n", r.out);
  const ProjectDocument doc = load_project(test::slurp(path_));
  ASSERT_EQ(2u, doc.scenes.size());
  EXPECT_EQ("brick", doc.scenes[0]->tiles.at(0, 0));
  EXPECT_EQ("第二关", doc.scenes[1]->name);
  EXPECT_EQ(doc.scenes[1]->id, doc.activeSceneId);
  r = run_cli({"cmd", path_, "--scene", "第三关", "-e", "scene list"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("找不到场景「第三关」，可用：启动场景 / 第二关\n", r.err);
}

TEST_F(CmdCli, NewIdsNeverRepeatTheFilesIds) {
  ::setenv("TILWICK_CLOCK_MS", "1767139200123", 1);
  ASSERT_EQ(0, run_cli({"cmd", path_, "-e", "image new 甲", "--save"}).status);
  // Both runs are given the same clock value, so time alone cannot tell the two ids apart; this
  // one starts from the file the first run saved.
  ASSERT_EQ(0, run_cli({"cmd", path_, "-e", "image new 乙", "--save"}).status);
  ::unsetenv("TILWICK_CLOCK_MS");
  const ProjectDocument doc = load_project(test::slurp(path_));
  const auto& images = doc.assets.images;
  // Guards the size() - 2 below, which would wrap around for a shorter list.
  ASSERT_GE(images.size(), 2u);
  EXPECT_NE(images[images.size() - 1]->id, images[images.size() - 2]->id);
}

TEST_F(CmdCli, SavesAfterAFailureAndRefusesEditorWindows) {
  auto r = run_cli({"cmd", path_, "-e", "project rename 新名字; run", "--save"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("工程已重命名为「新名字」\n✗ 命令行里不能运行游戏，请在编辑器里点「运行」\n", r.out);
  EXPECT_EQ("新名字", load_project(test::slurp(path_)).meta->name);
  r = run_cli({"cmd", path_, "-e", "publish"});
  EXPECT_EQ("✗ 命令行里不能打开发布窗口，请在编辑器里点「发布」\n", r.out);
  r = run_cli({"cmd", path_, "-e", "grid off; zoom; tool fill; brush 砖块"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("网格已隐藏\n画布缩放：fit\n已切换工具：fill\n画笔 → 砖块\n", r.out);
}

// Makes a folder refuse new files, also for root (the immutable flag), or restores it.
bool lock_folder(const std::filesystem::path& dir, bool locked) {
  namespace fs = std::filesystem;
  // Permission bits do not hold root back, so this branch serves other users; read and execute
  // keep the existing files reachable.
  if (::geteuid() != 0) {
    fs::permissions(dir, locked ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    return true;
  }
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  // The && skips this write when the flags could not be read, as it would then replace them with a
  // value built from 0.
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(CmdCli, UnwritableFolderKeepsTheOldFile) {
  if (!lock_folder(dir_.path(), true)) GTEST_SKIP() << "this file system cannot lock a folder";
  // Only the folder is locked and the project file stays writable, so the expected failure depends
  // on saving through a new file in the folder, not in place.
  auto r = run_cli({"cmd", path_, "-e", "project rename 不会保存", "--save"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("无法写入文件：" + path_ + "\n", r.err);
  r = run_cli({"cmd", path_, "-e", "save"});
  EXPECT_EQ("✗ 无法写入文件：" + path_ + "\n", r.out);
  // Has to happen before CliFolder is destroyed, which could not empty a locked folder. The checks
  // above are EXPECTs, so a failed one still gets here.
  lock_folder(dir_.path(), false);
  EXPECT_EQ(original_, test::slurp(path_));
}
}  // namespace
}  // namespace tw
