// One suite for the storage service on both back ends: the native host's files on a real
// temporary home folder, and the key-value store in a real SQLite file.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/storage/storage_service.h"
#include "core/util/user_error.h"
#include "host/native_host_bridge.h"
#include "platform/download_folder.h"
#include "platform/sqlite_kv_store.h"
#include "scripted_dialogs.h"
#include "temp_home.h"

using namespace tw;
using namespace tw::test;

namespace {
// Runs one set of typed tests against both storage back ends, so that the behaviour they share is
// written down once. HostFiles and KeyValue each build a StorageService from different parts and
// offer the same small hooks for damaging a project, preparing an export and reading its bytes
// back. The StorageBackends fixture owns one such back end, and the tests reach the service, the
// scripted dialogs and the fixed clock through it. Where the two differ on purpose, in keys, paths
// and messages, kHost selects the expectation.
ProjectDocument project_named(const std::string& name) {
  CreateOptions options;
  options.name = name;
  return create_project(options);
}

// Member order matters: home comes first, so HOME and the clock are replaced before the bridge and
// the service are built, and restored only after both are destroyed.
struct HostFiles {
  TempHome home;
  host::NativeHostBridge bridge;
  ScriptedDialogs dialogs;
  StorageService service{{&bridge, nullptr, &dialogs, nullptr, nullptr}};

  static constexpr bool kHost = true;
  // Damages the stored text of a project.
  void damage(const StoredProject& stored) { write_file(u8(stored.path), "{\"format\": \"other\"}"); }
  // The bytes an export wrote (the dialog is answered with a path in the home folder).
  std::string prepare_export() {
    // Nothing has created the exports folder at this point, so the export can only succeed if
    // writing also makes the parent folder.
    std::string path = text_of(home.root() / "exports" / "游戏.nes");
    dialogs.answers.push_back(path);
    return path;
  }
  // On this back end the export's result is the path it wrote, so it can be read back directly.
  std::string exported_bytes(const std::string& result) { return read_file(u8(result)); }
  std::string missing_message_start() { return "读取失败: "; }
};

// The store and the download folder sit between home and service for the same reason as above:
// they need the temporary home, and the service holds pointers to them.
struct KeyValue {
  TempHome home;
  platform::SqliteKvStore store{text_of(home.root() / "data" / "store.sqlite3")};
  platform::DownloadFolder downloads;
  ScriptedDialogs dialogs;
  StorageService service{{nullptr, &store, &dialogs, &downloads, nullptr}};

  static constexpr bool kHost = false;
  // Writes straight into the store under the project's own key, so the service still lists the
  // entry and meets the bad text only when it opens it.
  void damage(const StoredProject& stored) {
    store.set(kProjectKeyPrefix + stored.key, "{\"format\": \"other\"}");
  }
  // No dialog answer is queued, because here the export goes to the download folder without asking
  // for a path.
  std::string prepare_export() { return ""; }
  // The result is a message for the user and not a path, so it is ignored and the file is looked
  // up by its known name.
  std::string exported_bytes(const std::string&) { return read_file(home.downloads() / u8("游戏.nes")); }
  std::string missing_message_start() { return "找不到该工程（浏览器存储可能已被清理）"; }
};

// The test framework builds a new fixture for each test, so every test starts with an empty home,
// an empty store and an unadvanced clock.
template <class Backend>
class StorageBackends : public ::testing::Test {
 protected:
  Backend b;
  StorageService& service() { return b.service; }
};

using Backends = ::testing::Types<HostFiles, KeyValue>;
class BackendNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return T::kHost ? "HostFiles" : "KeyValue";
  }
};
TYPED_TEST_SUITE(StorageBackends, Backends, BackendNames);

TYPED_TEST(StorageBackends, ACreatedProjectIsListedAndOpensAsSaved) {
  ProjectDocument doc = project_named("My Game");
  // The fixture is a template base class, so its members are found only through this->.
  StoredProject stored = this->service().store_new_project(doc);
  EXPECT_FALSE(stored.key.empty());
  // This is a plain if, so both branches are compiled for both back ends; each struct must
  // therefore have every member that either branch names.
  if (TypeParam::kHost) {
    EXPECT_EQ(stored.path, stored.key);
    EXPECT_EQ(u8(stored.path), this->b.home.project_folder() / "My Game.tilwproj.json");
  } else {
    // The key is the bare document id, while the path adds a prefix that shows where the project
    // lives.
    EXPECT_EQ(stored.key, doc.id);
    EXPECT_EQ(stored.path, "kvstore:" + doc.id);
  }
  auto list = this->service().list_projects();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].key, stored.key);
  EXPECT_EQ(list[0].name, "My Game");

  OpenedProject opened = this->service().open_project_entry(stored.key);
  ASSERT_TRUE(opened.project) << opened.error;
  EXPECT_EQ(opened.project->id, doc.id);
  EXPECT_EQ(opened.project->meta->name, "My Game");
  EXPECT_EQ(opened.project->location, stored.key);
  EXPECT_EQ(opened.project->scenes.size(), doc.scenes.size());
}

TYPED_TEST(StorageBackends, SavingTwiceListsTheProjectOnceWithTheLaterTime) {
  ProjectDocument doc = project_named("A");
  StoredProject first = this->service().store_new_project(doc);
  // With a location set, the save goes back to the same place. Without one the host back end would
  // ask the dialog, whose empty script counts as cancelling.
  doc.location = first.key;
  this->b.home.clock().advance(60000);
  doc.meta.edit().name = "A2";
  auto second = this->service().store_save(doc);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key, first.key);
  auto list = this->service().list_projects();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "A2");
  // The fixed clock stands in the year 2100, so a time taken from the file system would be too
  // small, and a missing time becomes 0 and fails too.
  EXPECT_GE(list[0].at.value_or(0), this->b.home.clock().now_ms());
  auto recent = this->service().list_recent();
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].at, this->b.home.clock().now_ms());
}

TYPED_TEST(StorageBackends, EveryStoredProjectIsListedBeyondTheTwelveRecentOnes) {
  std::vector<std::string> keys;
  for (int i = 0; i < 14; ++i) {
    // Gives every project its own time, which makes the newest-first order checked below definite.
    this->b.home.clock().advance(1000);
    keys.push_back(this->service().store_new_project(project_named("P" + std::to_string(i))).key);
  }
  // Two of the 14 projects have dropped out of the recent list, so the full listing must find them
  // by another way.
  EXPECT_EQ(this->service().list_recent().size(), 12u);
  auto list = this->service().list_projects();
  ASSERT_EQ(list.size(), 14u);
  std::vector<std::string> listed;
  for (const auto& e : list) listed.push_back(e.key);
  // Both key lists are sorted because only membership is compared here; the order is checked by
  // the first name alone.
  std::sort(listed.begin(), listed.end());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(listed, keys);
  EXPECT_EQ(list[0].name, "P13");
  for (const auto& e : list) EXPECT_TRUE(this->service().open_project_entry(e.key).project) << e.name;
}

TYPED_TEST(StorageBackends, DeletingRemovesTheProjectAndOpeningItThenFails) {
  StoredProject kept = this->service().store_new_project(project_named("Keep"));
  StoredProject gone = this->service().store_new_project(project_named("Gone"));
  this->service().store_delete(gone.key);
  auto list = this->service().list_projects();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].key, kept.key);
  OpenedProject opened = this->service().open_project_entry(gone.key);
  EXPECT_FALSE(opened.project);
  // rfind with position 0 is a prefix test: the host's message goes on after the start, while the
  // key-value message is given whole.
  EXPECT_EQ(opened.error.rfind(this->b.missing_message_start(), 0), 0u) << opened.error;
  try {
    this->service().store_delete("");
    // Reached only if no exception came; the try block is used so that the message can be compared
    // as well.
    ADD_FAILURE() << "an empty key was accepted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "缺少工程路径");
  }
}

TYPED_TEST(StorageBackends, ADamagedProjectOpensAsTheLoadersMessage) {
  StoredProject stored = this->service().store_new_project(project_named("Broken"));
  this->b.damage(stored);
  OpenedProject opened = this->service().open_project_entry(stored.key);
  EXPECT_FALSE(opened.project);
  std::string expected;
  try {
    // The expected text comes from the loader itself, given the same damaged content, so a
    // reworded message does not break this test.
    load_project("{\"format\": \"other\"}");
  } catch (const UserError& e) {
    expected = e.what();
  }
  // If the loader accepted the text, expected would stay empty and the comparison below would mean
  // nothing.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(opened.error, expected);
}

TYPED_TEST(StorageBackends, ANameWithPathCharactersStaysInsideItsPlace) {
  StoredProject stored = this->service().store_new_project(project_named("../../逃/出去"));
  if (TypeParam::kHost) {
    EXPECT_EQ(u8(stored.path).parent_path(), this->b.home.project_folder());
    // The slashes become underscores and the leading dots go: "../../逃/出去" turns into ".._.._逃_出去"
    // and then "_.._逃_出去".
    EXPECT_EQ(text_of(u8(stored.path).filename()), "_.._逃_出去.tilwproj.json");
  }
  ASSERT_TRUE(this->service().open_project_entry(stored.key).project);
  // Only the file name is altered; the name inside the project stays as typed.
  EXPECT_EQ(this->service().list_projects().at(0).name, "../../逃/出去");
}

TYPED_TEST(StorageBackends, ExportWritesTheBytes) {
  // The zero would cut short a C string and 255 is not valid UTF-8, so any handling of the data as
  // text would show.
  std::vector<std::uint8_t> bytes = {'N', 'E', 'S', 0x1a, 0, 255, 7};
  std::string path = this->b.prepare_export();
  auto result = this->service().export_bytes("游戏.nes", bytes, "NES ROM", "nes");
  ASSERT_TRUE(result);
  if (TypeParam::kHost) {
    EXPECT_EQ(*result, path);
    ASSERT_EQ(this->b.dialogs.saved.size(), 1u);
    EXPECT_EQ(this->b.dialogs.saved[0].title, "导出文件");
    EXPECT_EQ(this->b.dialogs.saved[0].defaultPath, "游戏.nes");
    EXPECT_EQ(this->b.dialogs.saved[0].filters.at(0).name, "NES ROM");
    EXPECT_EQ(this->b.dialogs.saved[0].filters.at(0).extensions, std::vector<std::string>{"nes"});
  } else {
    EXPECT_EQ(*result, "已下载：游戏.nes");
  }
  EXPECT_EQ(this->b.exported_bytes(*result), std::string(bytes.begin(), bytes.end()));
}

TYPED_TEST(StorageBackends, OpeningAFileThroughTheDialog) {
  ProjectDocument doc = project_named("From File");
  fs::path file = this->b.home.root() / "elsewhere" / "f.tilwproj.json";
  write_file(file, serialize_project(doc));
  this->b.dialogs.answers.push_back(text_of(file));
  auto opened = this->service().open_project_dialog();
  ASSERT_TRUE(opened && opened->project) << (opened ? opened->error : "cancelled");
  EXPECT_EQ(opened->project->meta->name, "From File");
  // The host keeps working on the picked file, while the key-value side points to its own entry
  // under the document's id.
  EXPECT_EQ(opened->project->location, TypeParam::kHost ? text_of(file) : "kvstore:" + doc.id);
  EXPECT_EQ(this->b.dialogs.opened.at(0).title, "打开工程");
  EXPECT_EQ(this->b.dialogs.opened.at(0).filters.at(0).name, "Tilwick 工程");
  // Cancelled: nothing.
  EXPECT_FALSE(this->service().open_project_dialog());
  // A file that is not a project: its load message.
  write_file(file, "not json");
  this->b.dialogs.answers.push_back(text_of(file));
  opened = this->service().open_project_dialog();
  // A bad file gives a result that carries an error, unlike cancelling, which gives no result at
  // all.
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->project);
  EXPECT_FALSE(opened->error.empty());
}
}  // namespace
