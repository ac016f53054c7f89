// The native commands on a real temporary home folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <thread>

#include "host/native_host.h"
#include "support/child_process.h"
#include "temp_home.h"

using tw::Json;
using tw::host::run_command;
using namespace tw::test;

namespace {
// The command's error string, or "" when it succeeded.
std::string failure(const std::string& name, const Json& args) {
  // Only HostError becomes a string here. Another exception leaves the function and fails the
  // test, so a command that lets a JSON or filesystem error out is noticed rather than compared.
  try {
    run_command(name, args);
    return "";
  } catch (const tw::host::HostError& e) {
    return e.what();
  }
}

// Seconds count from the Unix epoch; from_sys converts them because the file clock may start at
// another date.
void set_mtime(const fs::path& path, std::int64_t seconds) {
  fs::last_write_time(
      path, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds))));
}

std::vector<std::string> names_of(const Json& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e["name"].get<std::string>());
  return out;
}

// Lists hidden and temporary files as well, which is how the save tests see that nothing was left
// behind. The order of directory_iterator is unspecified, so the names are sorted before they are
// compared.
std::vector<std::string> leftovers(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(text_of(e.path().filename()));
  std::sort(out.begin(), out.end());
  return out;
}

// GoogleTest builds a new fixture, and with it a new TempHome, for each test. The times stored in
// the recent list follow home.clock(), which the tests move by hand.
class NativeCommands : public ::testing::Test {
 protected:
  TempHome home;
};

TEST_F(NativeCommands, EveryPathCommandRefusesAnEmptyPathFirst) {
  const Json blank = "  \t\n ";
  const std::vector<std::pair<std::string, Json>> cases = {
      {"save_project", {{"path", blank}, {"content", "x"}}},
      {"export_binary", {{"path", blank}, {"bytes", Json::array({1, 2})}}},
      {"read_text_file", {{"path", blank}}},
      {"remember_project", {{"path", blank}, {"name", "A"}}},
      {"delete_project", {{"path", blank}}},
      {"reveal_file", {{"path", blank}}},
      {"save_project", {{"path", ""}}},  // even before a missing content
  };
  for (const auto& [name, args] : cases) EXPECT_EQ(failure(name, args), "文件路径为空") << name;
  EXPECT_FALSE(fs::exists(home.recent_file()));
}

TEST_F(NativeCommands, UnknownCommandsAndBadArgumentsFailWithAMessage) {
  EXPECT_EQ(failure("format_disk", Json::object()), "未知的本机命令: format_disk");
  EXPECT_EQ(failure("read_text_file", Json::object()), "参数无效: 缺少 path");
  EXPECT_EQ(failure("read_text_file", Json{{"path", 5}}), "参数无效: path 必须是文本");
  // 256 is the first value that does not fit a byte and 1.5 is a number but no integer; both are
  // refused instead of being cut down to a byte.
  EXPECT_EQ(failure("export_binary", Json{{"path", "/tmp/x.bin"}, {"bytes", Json::array({1, 256})}}),
            "参数无效: bytes 必须是 0 到 255 的整数列表");
  EXPECT_EQ(failure("export_binary", Json{{"path", "/tmp/x.bin"}, {"bytes", Json::array({1.5})}}),
            "参数无效: bytes 必须是 0 到 255 的整数列表");
}

TEST_F(NativeCommands, ProjectFolderIsInDocumentsAndCreated) {
  Json dir = run_command("project_dir", Json::object());
  EXPECT_EQ(dir.get<std::string>(), text_of(home.project_folder()));
  EXPECT_TRUE(fs::is_directory(home.project_folder()));
}

TEST_F(NativeCommands, FoldersThatCannotBeMadeOrWrittenFailWithTheirPrefix) {
  // A file where the configuration folder belongs, and a folder where the recent file belongs.
  write_file(home.recent_file().parent_path(), "in the way");
  const Json remember{{"path", "/p/a.tilwproj.json"}, {"name", "A"}};
  // rfind(prefix, 0) can match only at position 0, so it tests the start of the message and leaves
  // the reason after the prefix open.
  EXPECT_EQ(failure("remember_project", remember).rfind("创建配置目录失败: ", 0), 0u);
  EXPECT_EQ(failure("delete_project", Json{{"path", "/p/a.tilwproj.json"}}).rfind("创建配置目录失败: ", 0),
            0u);
  EXPECT_EQ(run_command("list_recent_projects", Json::object()), Json::array());
  fs::remove(home.recent_file().parent_path());
  // With the blocking file gone the parent can be made, so the failure moves on to the next stage,
  // writing the list, and the prefix changes with it.
  fs::create_directories(home.recent_file());
  EXPECT_EQ(failure("remember_project", remember).rfind("写入最近列表失败: ", 0), 0u);

  write_file(home.project_folder(), "in the way");
  for (const char* command : {"project_dir", "new_project_path"}) {
    EXPECT_EQ(failure(command, Json{{"name", "A"}}).rfind("创建工程目录失败: ", 0), 0u) << command;
  }
  EXPECT_EQ(run_command("list_saved_projects", Json::object()), Json::array());
}

TEST_F(NativeCommands, RememberProjectKeepsTwelveNewestFirstInTheStoredFormat) {
  for (int i = 0; i < 14; ++i) {
    home.clock().advance(1000);
    run_command("remember_project",
                Json{{"path", "/p/" + std::to_string(i) + ".tilwproj.json"}, {"name", "N"}});
  }
  // An entry already listed moves to the front with its new name and time; surrounding
  // spaces of the path are dropped, the name is kept as given.
  home.clock().advance(1000);
  run_command("remember_project", Json{{"path", "  /p/5.tilwproj.json \n"}, {"name", " 新名字 "}});
  Json list = run_command("list_recent_projects", Json::object());
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list[0], (Json{{"key", "/p/5.tilwproj.json"},
                           {"name", " 新名字 "},
                           {"path", "/p/5.tilwproj.json"},
                           {"at", home.clock().now_ms()}}));
  EXPECT_EQ(list[1]["path"], "/p/13.tilwproj.json");
  // Of projects 0 to 13 the limit of twelve keeps 2 to 13. Moving 5 to the front then gives 5, 13
  // down to 6, 4, 3 and 2; a second entry for 5 would have pushed 2 off the end.
  EXPECT_EQ(list[11]["path"], "/p/2.tilwproj.json");
  int fives = 0;
  for (const auto& e : list) fives += e["path"] == "/p/5.tilwproj.json";
  EXPECT_EQ(fives, 1);

  std::string text = read_file(home.recent_file());
  // Fixes the layout on disk: two-space indent, text kept as UTF-8 without escapes, and the fields
  // in the order key, name, path. Sorted field names would put "at" first.
  const std::string head =
      "[\n  {\n    \"key\": \"/p/5.tilwproj.json\",\n    \"name\": \" 新名字 \",\n    \"path\": ";
  EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST_F(NativeCommands, ADamagedRecentFileListsAsEmptyAndIsReplacedByTheNextWrite) {
  // Being valid JSON is not enough: an entry with a missing, repeated or mistyped field makes the
  // list empty. The 100,000 open brackets would use up the stack of a reader that calls itself
  // once per level.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "[{"},
      {"not a list", "{\"key\":\"a\"}"},
      {"lacks at", R"([{"key":"a","name":"n","path":"a"}])"},
      {"repeats a field", R"([{"key":"a","name":"n","path":"a","at":1,"at":2}])"},
      {"negative time", R"([{"key":"a","name":"n","path":"a","at":-1}])"},
      {"fractional time", R"([{"key":"a","name":"n","path":"a","at":1.5}])"},
      {"name not text", R"([{"key":"a","name":3,"path":"a","at":1}])"},
      {"deep nesting", std::string(100000, '[')},
  };
  for (const auto& [what, text] : cases) {
    write_file(home.recent_file(), text);
    EXPECT_EQ(run_command("list_recent_projects", Json::object()), Json::array()) << what;
  }
  write_file(home.recent_file(), R"([{"key":"a","name":"n","path":"a","at":7,"extra":true}])");
  EXPECT_EQ(run_command("list_recent_projects", Json::object()).size(), 1u);

  write_file(home.recent_file(), "garbage");
  run_command("remember_project", Json{{"path", "/p/a.tilwproj.json"}, {"name", "A"}});
  EXPECT_EQ(run_command("list_recent_projects", Json::object()).size(), 1u);
}

TEST_F(NativeCommands, NewProjectPathCleansTheName) {
  // Spaces and dots are dropped from the ends and unfit characters become "_": "../../etc/passwd"
  // loses its leading dots and ends as "_.._etc_passwd". The bytes C2 85 are one control character
  // in UTF-8, so together with 7F they give two underscores, not three. When nothing is left, a
  // default name is used.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  ..My:Game?..  ", "My_Game_.tilwproj.json"},
      {"....", "未命名工程.tilwproj.json"},
      {"", "未命名工程.tilwproj.json"},
      {"../../etc/passwd", "_.._etc_passwd.tilwproj.json"},
      {"..", "未命名工程.tilwproj.json"},
      {"a\\b|c\"d<e>f*g", "a_b_c_d_e_f_g.tilwproj.json"},
      {"tab\there\x7f\xc2\x85", "tab_here__.tilwproj.json"},
  };
  for (const auto& [name, file] : cases) {
    fs::path path = u8(run_command("new_project_path", Json{{"name", name}}).get<std::string>());
    EXPECT_EQ(path.parent_path(), home.project_folder()) << name;
    EXPECT_EQ(text_of(path.filename()), file) << name;
  }
  // The limit is 60 characters, not bytes: sixty times "游" is 180 bytes and is kept whole, while
  // the ten "戏" after it are cut.
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += i < 60 ? "游" : "戏";
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "游";
  fs::path path = u8(run_command("new_project_path", Json{{"name", seventy}}).get<std::string>());
  EXPECT_EQ(text_of(path.filename()), sixty + ".tilwproj.json");
  EXPECT_FALSE(fs::exists(path));  // nothing is created
}

TEST_F(NativeCommands, NewProjectPathNeverHandsOutSomethingThatExists) {
  fs::path dir = home.project_folder();
  write_file(dir / "A.tilwproj.json", "{}");
  write_file(dir / "A (2).tilwproj.json", "{}");
  EXPECT_EQ(run_command("new_project_path", Json{{"name", "A"}}), text_of(dir / "A (3).tilwproj.json"));
  // A folder, a file that is not UTF-8 text and a dangling link all take their names.
  fs::create_directories(dir / "B.tilwproj.json");
  write_file(dir / "B (2).tilwproj.json", "\xff\xfe");
  // fs::exists follows a link and reports false for this one, so the command has to look at the
  // link itself to see that the name is taken.
  fs::create_symlink(dir / "nowhere", dir / "B (3).tilwproj.json");
  EXPECT_EQ(run_command("new_project_path", Json{{"name", "B"}}), text_of(dir / "B (4).tilwproj.json"));
}

TEST_F(NativeCommands, ListSavedProjectsShowsProjectFilesNewestFirst) {
  fs::path dir = home.project_folder();
  // notes.json and the .bak file are the newest but lack the ".tilwproj.json" ending, so they are
  // left out. The suffix is taken off repeatedly: the doubled one shows as "y", and the suffix
  // alone as an empty name.
  const std::vector<std::pair<std::string, std::int64_t>> files = {
      {"x.tilwproj.json", 1000},     {"notes.json", 5000},
      {"x.tilwproj.json.bak", 5000}, {"y.tilwproj.json.tilwproj.json", 3000},
      {".tilwproj.json", 2000},      {"老.tilwproj.json", 2000},
  };
  for (const auto& [name, seconds] : files) {
    write_file(dir / u8(name), "{}");
    set_mtime(dir / u8(name), seconds);
  }
  Json list = run_command("list_saved_projects", Json::object());
  std::vector<std::string> names = names_of(list);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "y");
  EXPECT_EQ(names.back(), "x");
  EXPECT_EQ(list.back(), (Json{{"key", text_of(dir / "x.tilwproj.json")},
                               {"name", "x"},
                               {"path", text_of(dir / "x.tilwproj.json")},
                               {"at", 1000000}}));
  // The two files from second 2000 may come in either order, so only those middle names are sorted
  // before they are compared.
  std::sort(names.begin() + 1, names.end() - 1);
  EXPECT_EQ(names[1], "");
  EXPECT_EQ(names[2], "老");
}

TEST_F(NativeCommands, ListSavedProjectsStopsAtSixty) {
  fs::path dir = home.project_folder();
  for (int i = 0; i < 65; ++i) {
    fs::path file = dir / ("p" + std::to_string(i) + ".tilwproj.json");
    write_file(file, "{}");
    // Times run from 100 for p0 to 164 for p64, so the newest sixty are p64 down to p5 and the
    // five oldest are dropped.
    set_mtime(file, 100 + i);
  }
  Json list = run_command("list_saved_projects", Json::object());
  ASSERT_EQ(list.size(), 60u);
  EXPECT_EQ(list[0]["name"], "p64");
  EXPECT_EQ(list[59]["name"], "p5");
}

TEST_F(NativeCommands, SaveProjectCreatesFoldersAndReplacesTheFileWhole) {
  fs::path file = home.root() / u8("新文件夹/深/游戏.tilwproj.json");
  run_command("save_project", Json{{"path", text_of(file)}, {"content", "第一版"}});
  EXPECT_EQ(read_file(file), "第一版");
  run_command("save_project", Json{{"path", " " + text_of(file) + " "}, {"content", "二"}});
  EXPECT_EQ(read_file(file), "二");
  EXPECT_EQ(leftovers(file.parent_path()), std::vector<std::string>{"游戏.tilwproj.json"});

  run_command("export_binary",
              Json{{"path", text_of(home.root() / "out/rom.nes")}, {"bytes", {78, 69, 83, 26, 0, 255}}});
  EXPECT_EQ(read_file(home.root() / "out/rom.nes"), std::string("NES\x1a\x00\xff", 6));
}

TEST_F(NativeCommands, AFailedSaveLeavesTheOldFileIntact) {
  fs::path file = home.root() / "keep.tilwproj.json";
  write_file(file, "old project");
  // The disk fills up half way: writes beyond 4 KB fail. The content is small enough to sit in a
  // write buffer until the end, where a lost write is easily missed.
  std::signal(SIGXFSZ, SIG_IGN);
  // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the process; with the signal ignored
  // the write fails with EFBIG, "File too large", instead.
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
  // again afterwards.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  // Errors are kept in strings and compared after the limit is lifted, because the limit holds for
  // the whole process, including a report the test run may write to a file.
  std::string error =
      failure("save_project", Json{{"path", text_of(file)}, {"content", std::string(10000, 'x')}});
  std::string recent_error =
      failure("remember_project", Json{{"path", std::string(5000, 'p')}, {"name", "A"}});
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(error, "写入失败: File too large");
  EXPECT_EQ(recent_error, "写入最近列表失败: File too large");
  EXPECT_EQ(read_file(file), "old project");
  // Neither a half-written copy nor a partial list may remain; "config" is there because its
  // folder is made before the list is written.
  EXPECT_EQ(leftovers(home.root()), (std::vector<std::string>{"config", "keep.tilwproj.json"}));
  EXPECT_EQ(leftovers(home.recent_file().parent_path()), std::vector<std::string>{});

  // A folder in the way is not replaced either.
  fs::create_directories(home.root() / "dir.tilwproj.json");
  EXPECT_EQ(
      failure("save_project", Json{{"path", text_of(home.root() / "dir.tilwproj.json")}, {"content", "x"}}),
      "保存失败: 目标不是普通文件");
  EXPECT_TRUE(fs::is_directory(home.root() / "dir.tilwproj.json"));
  // A parent that is a file cannot be created.
  EXPECT_EQ(failure("save_project", Json{{"path", text_of(file / "x.json")}, {"content", "x"}})
                .rfind("创建目录失败: ", 0),
            0u);
}

// Paths from outside that would reach another file, or replace something that is not a file.
TEST_F(NativeCommands, HostilePathsNeverTouchAnotherFile) {
  const fs::path precious = home.root() / "precious.txt";
  write_file(precious, "precious");
  // As a std::string this ends in the project suffix, but a system call stops at the zero byte and
  // would reach precious.txt.
  const std::string nul_path = text_of(precious) + std::string(1, '\0') + ".tilwproj.json";
  // Opening a pipe for reading normally blocks until someone opens it for writing, and /dev/zero
  // never ends, so both have to be turned away by file type before a read.
  ASSERT_EQ(::mkfifo((home.root() / "pipe.tilwproj.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", home.root() / "zero.tilwproj.json");  // only ever read
  // Write targets are device nodes of the test's own, so a regression cannot replace the system's.
  const fs::path device = home.root() / "null-device";
  // Making a device node needs privileges. Without them have_device is false and the pipe takes
  // its place, so the write cases still have a target that is not a regular file.
  const bool have_device = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  fs::create_symlink(have_device ? device : home.root() / "pipe.tilwproj.json", home.root() / "device.nes");
  const std::string pipe = text_of(home.root() / "pipe.tilwproj.json");
  const std::string zero = text_of(home.root() / "zero.tilwproj.json");
  const std::vector<std::pair<std::string, Json>> cases = {
      {"delete_project", {{"path", nul_path}}},
      {"save_project", {{"path", nul_path}, {"content", "x"}}},
      {"export_binary", {{"path", nul_path}, {"bytes", Json::array({1})}}},
      {"read_text_file", {{"path", nul_path}}},
      {"remember_project", {{"path", nul_path}, {"name", "A"}}},
      {"reveal_file", {{"path", nul_path}}},
  };
  for (const auto& [name, args] : cases) EXPECT_EQ(failure(name, args), "参数无效: 路径里有空字符") << name;
  EXPECT_EQ(read_file(precious), "precious");

  const std::vector<std::pair<std::string, Json>> special = {
      {"save_project", {{"path", pipe}, {"content", "x"}}},
      {"export_binary", {{"path", pipe}, {"bytes", Json::array({1})}}},
      {"save_project", {{"path", text_of(home.root() / "device.nes")}, {"content", "x"}}},
      {"export_binary",
       {{"path", text_of(have_device ? device : home.root() / "pipe.tilwproj.json")},
        {"bytes", Json::array({1})}}},
  };
  for (const auto& [name, args] : special)
    EXPECT_EQ(failure(name, args), "保存失败: 目标不是普通文件") << name;
  // A save that renames a new file into place could succeed and turn these into regular files, so
  // their types are checked as well as the messages.
  EXPECT_EQ(fs::status(home.root() / "pipe.tilwproj.json").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(home.root() / "device.nes"));
  if (have_device) {
    EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
  }
  // Reading them neither hangs nor fills the memory.
  EXPECT_EQ(failure("read_text_file", Json{{"path", pipe}}), "读取失败: 不是普通文件");
  EXPECT_EQ(failure("read_text_file", Json{{"path", zero}}), "读取失败: 不是普通文件");
}

TEST_F(NativeCommands, SavingALinkedProjectWritesThroughToTheFileItNames) {
  const fs::path real = home.root() / "real" / "game.tilwproj.json";
  write_file(real, "v1");
  const fs::path link = home.root() / "game.tilwproj.json";
  // Renaming a new file onto the link would replace the link and leave the real file at "v1", so
  // the save has to follow it to its target.
  fs::create_symlink(real, link);
  run_command("save_project", Json{{"path", text_of(link)}, {"content", "v2"}});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(real), "v2");
}

TEST_F(NativeCommands, LongEmojiNamesAreCutByBytesToFitTheSystemLimit) {
  std::string name;
  // Each emoji is 4 bytes in UTF-8: 60 of them and the 14 bytes of suffix make 254, within the
  // limit of 255 for a file name.
  for (int i = 0; i < 60; ++i) name += "😀";
  std::string first = run_command("new_project_path", Json{{"name", name}}).get<std::string>();
  EXPECT_EQ(text_of(u8(first).filename()), name + ".tilwproj.json");
  run_command("save_project", Json{{"path", first}, {"content", "1"}});
  std::string second = run_command("new_project_path", Json{{"name", name}}).get<std::string>();
  std::string file = text_of(u8(second).filename());
  EXPECT_LE(file.size(), 255u);
  // Adding " (2)" would make 258 bytes, so one whole emoji is dropped: 59 * 4 + 4 + 14 = 254.
  // Cutting inside an emoji would leave broken UTF-8.
  EXPECT_EQ(file, name.substr(0, 59 * 4) + " (2).tilwproj.json");
  run_command("save_project", Json{{"path", second}, {"content", "2"}});
  EXPECT_EQ(read_file(u8(second)), "2");
}

TEST_F(NativeCommands, ReadTextFileNeedsReadableUtf8) {
  write_file(home.root() / "ok.json", "中文 ok");
  // C3 announces a two-byte character but 28 cannot continue it. ED A0 80 has the right form yet
  // encodes a surrogate, which UTF-8 forbids. Both fail with the same prefix as a missing file and
  // a folder.
  write_file(home.root() / "bad.json", "ab\xc3\x28");
  write_file(home.root() / "surrogate.json", "\xed\xa0\x80");
  EXPECT_EQ(run_command("read_text_file", Json{{"path", text_of(home.root() / "ok.json")}}), "中文 ok");
  for (const char* name : {"bad.json", "surrogate.json", "missing.json", "."}) {
    EXPECT_EQ(failure("read_text_file", Json{{"path", text_of(home.root() / name)}}).rfind("读取失败: ", 0),
              0u)
        << name;
  }
}

TEST_F(NativeCommands, DeleteProjectRemovesOnlyProjectFilesAndTheirRecentEntries) {
  fs::path project = home.root() / "a.tilwproj.json";
  write_file(project, "{}");
  run_command("remember_project", Json{{"path", text_of(project)}, {"name", "A"}});
  run_command("remember_project", Json{{"path", "/gone/b.tilwproj.json"}, {"name", "B"}});
  run_command("delete_project", Json{{"path", text_of(project)}});
  EXPECT_FALSE(fs::exists(project));
  // A file that no longer exists is not an error, and its entry goes too.
  run_command("delete_project", Json{{"path", "/gone/b.tilwproj.json"}});
  EXPECT_EQ(run_command("list_recent_projects", Json::object()), Json::array());

  // Anything else is refused and left where it is.
  write_file(home.root() / "notes.txt", "keep");
  fs::create_directories(home.root() / "dir.tilwproj.json");
  // The suffix is checked first: the root folder gets the suffix message even though it is a
  // folder, and the folder with the right suffix gets as far as the check for a regular file.
  EXPECT_EQ(failure("delete_project", Json{{"path", text_of(home.root() / "notes.txt")}}),
            "删除文件失败: 只能删除工程文件（.tilwproj.json）");
  EXPECT_EQ(failure("delete_project", Json{{"path", text_of(home.root())}}),
            "删除文件失败: 只能删除工程文件（.tilwproj.json）");
  EXPECT_EQ(failure("delete_project", Json{{"path", text_of(home.root() / "dir.tilwproj.json")}}),
            "删除文件失败: 这不是一个普通的工程文件");
  EXPECT_TRUE(fs::exists(home.root() / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(home.root() / "dir.tilwproj.json"));
}

TEST_F(NativeCommands, RevealFileNeedsAnExistingPathAndFallsBackToOpeningTheFolder) {
  EXPECT_EQ(failure("reveal_file", Json{{"path", " /no/such/file.nes "}}), "文件不存在：/no/such/file.nes");

  // No file manager answers on the bus: the folder is opened by a program that receives it as
  // its one argument (no shell in between, so the quote and "$" stay as they are).
  fs::path bin = home.root() / "bin";
  fs::path log = home.root() / "opened.txt";
  // This replacement for xdg-open records how many arguments it got and the first of them, so "1|"
  // and the folder show that the path arrived in one piece.
  write_file(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + log.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  fs::path folder = home.root() / u8("我的 \"游戏\" $HOME");
  write_file(folder / "g.nes", "x");
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", bin.c_str(), 1);
  run_command("reveal_file", Json{{"path", text_of(folder / "g.nes")}});
  // The program may write its file only after the command has returned, so the test waits for the
  // text.
  wait_until([&] { return !read_file(log).empty(); });
  EXPECT_EQ(read_file(log), "1|" + text_of(folder));

  // The test makes no folder of this name, so xdg-open is not found there. PATH belongs to the
  // whole process and is put back before the check.
  setenv("PATH", (home.root() / "empty").c_str(), 1);
  std::string error = failure("reveal_file", Json{{"path", text_of(folder / "g.nes")}});
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(error.rfind("打开文件夹失败: ", 0), 0u) << error;
}
}  // namespace
