// The storage service's behaviour that belongs to one back end only.
#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/storage/storage_service.h"
#include "core/util/user_error.h"
#include "host/native_host.h"
#include "host/native_host_bridge.h"
#include "platform/sqlite_kv_store.h"
#include "scripted_dialogs.h"
#include "temp_home.h"

using namespace tw;
using namespace tw::test;

namespace {
// Checks the parts of the storage service that make sense on one back end only. HostStorage runs
// it on real files through the native bridge: merging the project folder with the recent list,
// finding free file names, the save dialog and folder picking. KeyValueStorage runs it on a SQLite
// store and also reads and writes the raw entries, which fixes the stored format and shows what
// survives a damaged recent list. Both fixtures declare the temporary home first, so it is in
// place before the service and outlives it.
ProjectDocument project_named(const std::string& name) {
  CreateOptions options;
  options.name = name;
  return create_project(options);
}

class HostStorage : public ::testing::Test {
 protected:
  TempHome home;
  host::NativeHostBridge bridge;
  ScriptedDialogs dialogs;
  StorageService service{{&bridge, nullptr, &dialogs, nullptr, nullptr}};
};

TEST_F(HostStorage, ListingMergesTheProjectFolderAndTheRecentList) {
  // In the project folder but never remembered: listed with its file's time.
  fs::path loose = home.project_folder() / "Loose.tilwproj.json";
  // Written directly and not through the service, so no recent entry exists for it.
  write_file(loose, serialize_project(project_named("Loose")));
  // A time in 1970 keeps this file apart from the clock's 2100 and makes its place in the order
  // certain.
  fs::last_write_time(
      loose, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1000))));
  // Remembered but stored elsewhere: listed from the recent list.
  StoredProject away = service.store_new_project(project_named("Away"), text_of(home.root() / "away"));
  auto list = service.list_projects();
  ASSERT_EQ(list.size(), 2u);
  // The newest comes first: this entry has the clock's time from the recent list, far later than
  // the loose file's.
  EXPECT_EQ(list[0].path, away.path);
  EXPECT_EQ(list[0].at, home.clock().now_ms());
  EXPECT_EQ(list[1].path, text_of(loose));
  EXPECT_EQ(list[1].name, "Loose");
  // Times are in milliseconds, so the 1000 seconds set on the file read back as 1000000.
  EXPECT_EQ(list[1].at, 1000000);
}

TEST_F(HostStorage, CreatingInAChosenFolderNeverReplacesAProject) {
  // The slash and the space at the end, and the spaces put in front below, must all be trimmed;
  // otherwise a folder with a blank name would appear in the path.
  std::string folder = text_of(home.root() / "games") + "/ ";
  StoredProject a = service.store_new_project(project_named("My Game"), "  " + folder);
  StoredProject b = service.store_new_project(project_named("My Game"), folder);
  EXPECT_EQ(a.path, text_of(home.root() / "games" / "My Game.tilwproj.json"));
  // The same name in the same folder gets a number, starting at 2 because the plain name counts as
  // the first.
  EXPECT_EQ(b.path, text_of(home.root() / "games" / "My Game (2).tilwproj.json"));

  // A folder text naming a ".json" file is that file; a second creation there counts up.
  std::string file = text_of(home.root() / "picked" / "Mine.TILWPROJ.JSON");
  StoredProject c = service.store_new_project(project_named("X"), file);
  StoredProject d = service.store_new_project(project_named("Y"), file);
  EXPECT_EQ(c.path, file);
  // The ending is recognised in any letter case and kept as typed, with the number placed before
  // the whole double ending.
  EXPECT_EQ(d.path, text_of(home.root() / "picked" / "Mine (2).TILWPROJ.JSON"));
  // The second creation must leave the first project's content alone.
  EXPECT_EQ(load_project(read_file(u8(c.path))).meta->name, "X");
  // A plain ".json" name is also taken as a file, and this one holds something that is not a
  // project.
  std::string other = text_of(home.root() / "picked" / "data.json");
  write_file(u8(other), "keep");
  EXPECT_EQ(service.store_new_project(project_named("Z"), other).path,
            text_of(home.root() / "picked" / "data (2).json"));
  EXPECT_EQ(read_file(u8(other)), "keep");
}

TEST_F(HostStorage, UniquePathsKeepCountingPastFiftyNine) {
  fs::path dir = home.root() / "many";
  write_file(dir / "A.tilwproj.json", "{}");
  // Together with the plain name this takes 60 names, the last being "A (60)", so the next free
  // one is 61.
  for (int n = 2; n <= 60; ++n) write_file(dir / ("A (" + std::to_string(n) + ").tilwproj.json"), "{}");
  EXPECT_EQ(service.unique_path_in_folder(text_of(dir), "A"), text_of(dir / "A (61).tilwproj.json"));
  // A folder or a file that is not readable text counts as taken.
  fs::create_directories(dir / "B.tilwproj.json");
  // The single byte 0xff is not valid UTF-8, so reading the file as text fails; a search that took
  // a failed read for a free name would overwrite it.
  write_file(dir / "B (2).tilwproj.json", "\xff");
  EXPECT_EQ(service.unique_path_in_folder(text_of(dir), "B"), text_of(dir / "B (3).tilwproj.json"));
}

TEST_F(HostStorage, SaveAsAsksForAPathAndCancellingWritesNothing) {
  ProjectDocument doc = project_named("Hero");
  doc.location = text_of(home.root() / "hero.tilwproj.json");
  // The document has a location, but the save-as flag forces the dialog, and the empty script
  // answers it with a cancel.
  EXPECT_FALSE(service.store_save(doc, true));
  ASSERT_EQ(dialogs.saved.size(), 1u);
  EXPECT_EQ(dialogs.saved[0].title, "保存工程");
  // Save-as opens in the project's own folder.
  EXPECT_EQ(dialogs.saved[0].defaultPath, text_of(home.root() / "Hero.tilwproj.json"));
  EXPECT_EQ(dialogs.saved[0].filters.at(0).extensions, std::vector<std::string>{"json"});
  EXPECT_FALSE(fs::exists(u8(doc.location)));
  EXPECT_TRUE(service.list_recent().empty());

  std::string chosen = text_of(home.root() / "copy.tilwproj.json");
  dialogs.answers.push_back(chosen);
  auto saved = service.store_save(doc, true);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->path, chosen);
  // Without a location the dialog is asked too; with one it is not.
  doc.location.clear();
  EXPECT_FALSE(service.store_save(doc));
  // back() is the latest request, made by the save just above.
  EXPECT_EQ(dialogs.saved.back().defaultPath, "Hero.tilwproj.json");  // no folder yet
  doc.location = chosen;
  ASSERT_TRUE(service.store_save(doc));
  // Three dialogs in all: two for save-as and one for the missing location. The last save had a
  // location and asked nothing.
  EXPECT_EQ(dialogs.saved.size(), 3u);
}

TEST_F(HostStorage, OpeningARecentProjectWhoseFileIsGoneGivesTheHostsMessage) {
  StoredProject stored = service.store_new_project(project_named("Lost"));
  // Removing the file behind the service's back leaves its recent entry in place, as when a user
  // deletes it elsewhere.
  fs::remove(u8(stored.path));
  OpenedProject opened = service.open_project_entry(stored.key);
  EXPECT_FALSE(opened.project);
  std::string host_message;
  try {
    // Reads the same missing path directly to obtain the host's own wording for the comparison.
    host::read_text_file(stored.path);
  } catch (const host::HostError& e) {
    host_message = e.what();
  }
  EXPECT_EQ(opened.error, host_message);
  // Also catches the case where neither call failed and both messages were empty.
  EXPECT_EQ(opened.error.rfind("读取失败: ", 0), 0u);
}

TEST_F(HostStorage, FoldersLabelsAndRevealing) {
  EXPECT_EQ(service.project_folder(), text_of(home.project_folder()));
  EXPECT_EQ(service.runtime_label().rfind("桌面运行时 · Qt 6", 0), 0u);
  dialogs.answers.push_back(text_of(home.root()));
  EXPECT_EQ(service.pick_folder(), text_of(home.root()));
  EXPECT_TRUE(dialogs.opened.at(0).directory);
  EXPECT_FALSE(dialogs.opened.at(0).multiple);
  EXPECT_EQ(dialogs.opened.at(0).title, "选择保存位置");
  // The only scripted answer was used above, so this call is cancelled and gives an empty text.
  EXPECT_EQ(service.pick_folder("别的"), "");  // cancelled
  // An empty path is simply declined, while a path to a file that does not exist is reported as an
  // error.
  EXPECT_FALSE(service.reveal_in_folder(""));
  EXPECT_THROW(service.reveal_in_folder("/no/such.nes"), UserError);
}

class KeyValueStorage : public ::testing::Test {
 protected:
  TempHome home;
  platform::SqliteKvStore store{text_of(home.root() / "kv.sqlite3")};
  ScriptedDialogs dialogs;
  StorageService service{{nullptr, &store, &dialogs, nullptr, nullptr}};
};

TEST_F(KeyValueStorage, SavingTwiceKeepsOneRecentEntryAtTheFront) {
  ProjectDocument a = project_named("A");
  // B is stored before A, so A is already in the list when it is saved again.
  service.store_new_project(project_named("B"));
  service.store_new_project(a);
  home.clock().advance(5);
  service.store_save(a, true);  // the save-as flag changes nothing here
  EXPECT_TRUE(dialogs.saved.empty());
  // Read from the store directly, because the exact key and field names are what existing data
  // depends on.
  Json recent = parse_json(*store.get("tilw:recent"));
  // Three saves of two projects leave two entries: the second save of A replaced its earlier one.
  ASSERT_EQ(recent.size(), 2u);
  // The time is that of the later save, and the path field holds a fixed label, since there is no
  // file to point to.
  EXPECT_EQ(recent[0],
            (Json{{"key", a.id}, {"name", "A"}, {"path", "浏览器存储"}, {"at", home.clock().now_ms()}}));
  EXPECT_EQ(load_project(*store.get("tilw:project:" + a.id)).id, a.id);
}

TEST_F(KeyValueStorage, ADamagedRecentListReadsAsEmptyButStoredProjectsStayListed) {
  ProjectDocument a = project_named("A");
  service.store_new_project(a);
  // Not valid JSON, so parsing the list fails.
  store.set("tilw:recent", "[{oops");
  EXPECT_TRUE(service.list_recent().empty());
  // The listing has to come from the stored projects themselves here, including the name and time.
  auto list = service.list_projects();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].key, a.id);
  EXPECT_EQ(list[0].name, "A");
  EXPECT_EQ(list[0].path, "浏览器存储");
  EXPECT_EQ(list[0].at, home.clock().now_ms());  // the project's last save
  service.store_new_project(project_named("B"));
  // The damaged text is replaced by a new list that holds B alone; A is not brought back into it.
  EXPECT_EQ(service.list_recent().size(), 1u);
  EXPECT_EQ(service.runtime_label(), "浏览器预览 · 工程存于本机浏览器");
  EXPECT_EQ(service.project_folder(), "");
  EXPECT_EQ(service.pick_folder(), "");
  // There is no file manager to ask on this back end, so even a non-empty path gives false and no
  // error.
  EXPECT_FALSE(service.reveal_in_folder("/x"));
}
}  // namespace
