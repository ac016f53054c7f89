#include "platform/sqlite_kv_store.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/util/user_error.h"

namespace tw::platform {
namespace {
// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  bool ok() const { return stmt_ != nullptr; }
  void bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int step() { return sqlite3_step(stmt_); }
  std::string column(int index) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
    int size = sqlite3_column_bytes(stmt_, index);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// How long a write waits for another connection's (another program's) write to finish. Writes
// are single short transactions, but on a loaded machine each one's disk sync can take seconds,
// and a writer that keeps its turn can hold the lock for many in a row.
constexpr auto kBusyPatience = std::chrono::seconds(60);
}  // namespace

// SQLite's own busy timeout sleeps ever longer (up to 100 ms) between tries, so a waiting writer
// mostly misses the short moments the lock is free and can starve behind a busy one. This one
// tries again every millisecond or two.
int SqliteKvStore::wait_while_busy(void* self, int count) {
  auto* store = static_cast<SqliteKvStore*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) store->busy_since_ = now;
  if (now - store->busy_since_ >= kBusyPatience) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(count < 100 ? 500 : 2000));
  return 1;
}

std::string default_kv_store_path() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return (base + QStringLiteral("/tilwick/store.sqlite3")).toStdString();
}

std::string set_store_aside(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = file + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
    aside = file + QStringLiteral(".damaged-") + stamp + QStringLiteral("-%1").arg(n);
  if (std::rename(path.c_str(), aside.toStdString().c_str()) != 0)
    throw UserError(std::string("无法移开本机存储: ") + std::strerror(errno));
  // The journal files belong to the damaged database and go with it.
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + journal;
    if (QFileInfo::exists(QString::fromStdString(from)))
      std::rename(from.c_str(), (aside.toStdString() + journal).c_str());
  }
  return aside.toStdString();
}

SqliteKvStore::SqliteKvStore(const std::string& path) : path_(path) {
  if (path != kInMemoryStore) QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw UserError("无法打开本机存储: " + message);
  }
  sqlite3_busy_handler(db_, &SqliteKvStore::wait_while_busy, this);
  try {
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteKvStore::~SqliteKvStore() {
  sqlite3_close(db_);
}

void SqliteKvStore::fail(const char* what) const {
  throw UserError(std::string(what) + sqlite3_errmsg(db_));
}

void SqliteKvStore::exec(const char* sql) const {
  char* message = nullptr;
  // Switching a new database to WAL while another program opens it too can report "locked"
  // without waiting for the busy timeout: such a step is tried again for a while.
  int rc = SQLITE_OK;
  for (int attempt = 0; attempt < 400; ++attempt) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    sqlite3_free(message);
    message = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw UserError("无法打开本机存储: " + text);
  }
}

std::optional<std::string> SqliteKvStore::get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return get_locked(key);
}

std::optional<std::string> SqliteKvStore::get_locked(const std::string& key) const {
  Statement stmt(db_, "SELECT value FROM kv WHERE key = ?1");
  if (!stmt.ok()) fail("读取本机存储失败: ");
  stmt.bind(1, key);
  int rc = stmt.step();
  if (rc == SQLITE_ROW) return stmt.column(0);
  if (rc != SQLITE_DONE) fail("读取本机存储失败: ");
  return std::nullopt;
}

// A single statement outside an explicit transaction is one atomic transaction of its own.
void SqliteKvStore::set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  set_locked(key, value);
}

void SqliteKvStore::set_locked(const std::string& key, const std::string& value) {
  Statement stmt(
      db_,
      "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!stmt.ok()) fail("写入本机存储失败: ");
  stmt.bind(1, key);
  stmt.bind(2, value);
  if (stmt.step() != SQLITE_DONE) fail("写入本机存储失败: ");
}

void SqliteKvStore::update(const std::string& key, const Change& change) {
  std::lock_guard lock(mutex_);
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    fail("写入本机存储失败: ");
  try {
    set_locked(key, change(get_locked(key)));
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw UserError("写入本机存储失败: " + message);
  }
}

void SqliteKvStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  Statement stmt(db_, "DELETE FROM kv WHERE key = ?1");
  if (!stmt.ok()) fail("写入本机存储失败: ");
  stmt.bind(1, key);
  if (stmt.step() != SQLITE_DONE) fail("写入本机存储失败: ");
}

std::vector<std::string> SqliteKvStore::keys_with_prefix(const std::string& prefix) const {
  std::lock_guard lock(mutex_);
  // Compared as bytes, so characters such as "%" or "_" in the prefix are plain characters.
  Statement stmt(db_,
                 "SELECT key FROM kv WHERE substr(CAST(key AS BLOB), 1, length(CAST(?1 AS BLOB))) = CAST(?1 "
                 "AS BLOB) ORDER BY CAST(key AS BLOB)");
  if (!stmt.ok()) fail("读取本机存储失败: ");
  stmt.bind(1, prefix);
  std::vector<std::string> keys;
  int rc;
  while ((rc = stmt.step()) == SQLITE_ROW) keys.push_back(stmt.column(0));
  if (rc != SQLITE_DONE) fail("读取本机存储失败: ");
  return keys;
}
}  // namespace tw::platform
