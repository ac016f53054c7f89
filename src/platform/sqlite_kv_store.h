#pragma once
// KeyValueStore over one SQLite table of text keys and values. The database runs in WAL mode
// with full syncing, and every write is its own transaction, so a crash keeps either the old
// or the new value, never a mix. Safe to use from several threads.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "core/storage/key_value_store.h"

struct sqlite3;

namespace tw::platform {
class SqliteKvStore final : public KeyValueStore {
 public:
  // Opens (creating it and its folder) the database file. Throws UserError on failure.
  explicit SqliteKvStore(const std::string& path);
  ~SqliteKvStore() override;
  SqliteKvStore(const SqliteKvStore&) = delete;
  SqliteKvStore& operator=(const SqliteKvStore&) = delete;

  std::optional<std::string> get(const std::string& key) const override;
  void set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys_with_prefix(const std::string& prefix) const override;
  // BEGIN IMMEDIATE … COMMIT: the write lock is taken before the read, waiting (up to a minute)
  // while another program holds it.
  void update(const std::string& key, const Change& change) override;

  const std::string& path() const { return path_; }

 private:
  static int wait_while_busy(void* self, int count);
  void exec(const char* sql) const;
  std::optional<std::string> get_locked(const std::string& key) const;
  void set_locked(const std::string& key, const std::string& value);
  [[noreturn]] void fail(const char* what) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  mutable std::mutex mutex_;
  std::chrono::steady_clock::time_point busy_since_;  // when the current wait for the lock began
};

// "store.sqlite3" in the per-user data folder (XDG_DATA_HOME/tilwick on Linux).
std::string default_kv_store_path();

// A store that lives in memory only, for a run whose store file cannot be opened.
inline constexpr const char* kInMemoryStore = ":memory:";

// Moves a damaged store file (and its journal files) aside, never deleting it: the file gets
// the suffix ".damaged-{YYYYMMDD-HHMMSS}" (numbered when taken). Returns the new path. Throws
// UserError "无法移开本机存储: {error}".
std::string set_store_aside(const std::string& path);
}  // namespace tw::platform
