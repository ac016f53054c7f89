// The key-value store on a real SQLite file.
#include "platform/sqlite_kv_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/util/user_error.h"
#include "support/child_process.h"

namespace fs = std::filesystem;
using tw::platform::SqliteKvStore;

namespace {
// Gives each test its own temporary directory. The "nested" folder is deliberately not created, so
// opening a store also has to make the parent directories.
class SqliteKvStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tilwick-kv-XXXXXX").string();
    dir = fs::path(::mkdtemp(pattern.data()));
    file = (dir / "nested" / "store.sqlite3").string();
  }
  // Removes the whole directory, which also takes the side files SQLite keeps next to a database
  // in WAL mode.
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string file;
};

TEST_F(SqliteKvStoreTest, ValuesSurviveReopeningAndAreReplacedWhole) {
  {
    // The block closes this store, so the reads below come from a newly opened one.
    SqliteKvStore store(file);
    EXPECT_FALSE(store.get("tilw:theme"));
    store.set("tilw:theme", "dark");
    store.set("tilw:theme", "light");
    store.set("空", "");
    // The length is given because the value holds a zero byte: 3 bytes, the zero and 6 more make
    // 10.
    store.set("中文键", std::string("值\0含零", 10));
    store.set("gone", "x");
    store.remove("gone");
    store.remove("never there");
  }
  SqliteKvStore store(file);
  EXPECT_EQ(store.get("tilw:theme"), "light");
  // An empty value is stored as such and stays distinct from a missing key, which gives no value.
  EXPECT_EQ(store.get("空"), "");
  EXPECT_EQ(store.get("中文键"), std::string("值\0含零", 10));
  EXPECT_FALSE(store.get("gone"));
}

TEST_F(SqliteKvStoreTest, PrefixesAreLiteralText) {
  SqliteKvStore store(file);
  // In an SQL LIKE pattern % and _ are wildcards, so these keys would show a prefix used as a
  // pattern: "tilw:project_" would then also match "tilw:projects".
  for (const char* key : {"tilw:project:b", "tilw:project:a", "tilw:projects", "tilw:recent",
                          "tilw:project_x", "tilw:pro%ject:c", "tilw:project:"})
    store.set(key, "v");
  // Keys come back sorted, although b was stored before a, and a key equal to the prefix counts as
  // a match.
  EXPECT_EQ(store.keys_with_prefix("tilw:project:"),
            (std::vector<std::string>{"tilw:project:", "tilw:project:a", "tilw:project:b"}));
  EXPECT_EQ(store.keys_with_prefix("tilw:pro%"), std::vector<std::string>{"tilw:pro%ject:c"});
  EXPECT_EQ(store.keys_with_prefix("tilw:project_"), std::vector<std::string>{"tilw:project_x"});
  EXPECT_EQ(store.keys_with_prefix("").size(), 7u);
}

TEST_F(SqliteKvStoreTest, TheDatabaseRunsInWalModeWithOneTable) {
  {
    SqliteKvStore store(file);
    store.set("k", "v");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Returns the first column of the first row, or an empty string when the query gives no row.
  auto one = [&](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string out;
    if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  };
  // WAL mode is recorded in the database file, so this plain connection sees what the store chose.
  EXPECT_EQ(one("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(one("SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'"), "kv");
  EXPECT_EQ(one("SELECT value FROM kv WHERE key = 'k'"), "v");
  sqlite3_close(db);
}

TEST_F(SqliteKvStoreTest, TwoConnectionsAndSeveralThreadsSeeEachOthersWrites) {
  // Even threads write through a and odd ones through b, so each connection is shared by two
  // threads while both compete for the file. Four threads with 50 distinct keys each must leave
  // 200.
  SqliteKvStore a(file), b(file);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i)
        (t % 2 ? a : b).set("k" + std::to_string(t) + "_" + std::to_string(i), "v");
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(a.keys_with_prefix("k").size(), 200u);
  EXPECT_EQ(b.get("k3_49"), "v");
}

TEST_F(SqliteKvStoreTest, AProcessKilledWhileWritingLeavesWholeValues) {
  { SqliteKvStore(file).set("k", std::string(200000, 'a')); }
  // The store above is already closed: an SQLite connection must not be carried across a fork, so
  // each process opens its own afterwards.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that failed before killing it
    SqliteKvStore store(file);
    // Each value is one letter repeated, moving from 'a' to 'z' and round again, so a half-written
    // value would show as mixed letters or a wrong length. The endless loop also keeps the child
    // out of the rest of the test.
    for (int i = 0;; ++i) store.set("k", std::string(200000, static_cast<char>('a' + i % 26)));
  }
  bool wrote = false;
  {
    // Killed only once it has replaced the value, however slowly it started.
    SqliteKvStore reader(file);
    wrote = tw::test::wait_until([&] { return reader.get("k").value_or("a").front() != 'a'; });
    // Lets the writer go on for a while, so that the kill can land in the middle of a write.
    usleep(100000);
  }
  kill(child, SIGKILL);
  int status = 0;
  // The child is killed and reaped before the assertion below, which would otherwise leave the
  // test with the writer still running.
  waitpid(child, &status, 0);
  ASSERT_TRUE(wrote) << "the writer never wrote";
  SqliteKvStore store(file);
  auto value = store.get("k");
  ASSERT_TRUE(value);
  ASSERT_EQ(value->size(), 200000u);
  EXPECT_EQ(*value, std::string(200000, value->front()));
  // The database must accept new writes after the interrupted one, not just be readable.
  store.set("after", "ok");
  EXPECT_EQ(store.get("after"), "ok");
}

TEST_F(SqliteKvStoreTest, AFileThatIsNoDatabaseIsRefusedWithAMessage) {
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file) << std::string(4096, 'x');
  try {
    SqliteKvStore store(file);
    // SQLite may not look at a file's content until the first statement, so a read stands inside
    // the try as well.
    store.get("k");
    ADD_FAILURE() << "opened a file that is no database";
  } catch (const tw::UserError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("无法打开本机存储: ", 0), 0u) << e.what();
  }
  EXPECT_THROW(SqliteKvStore((dir / "adir").string() + "/"), tw::UserError);
}
}  // namespace
