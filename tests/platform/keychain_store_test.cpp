// Keys in the system's keyring through QtKeychain. With TILWICK_SECRET_SERVICE=1 (set by .ci/run,
// which starts gnome-keyring unlocked inside its own dbus-run-session) a real Secret Service
// stores and reads the key, blocking and asynchronously; without a session bus every key lives
// in memory for the run only. The settings store never holds the key.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/assistant/ai_settings.h"
#include "platform/keychain_credential_store.h"
#include "platform/qt_http_client.h"
#include "platform/qt_system_font.h"
#include "platform/sqlite_kv_store.h"

namespace tw {
namespace {
namespace fs = std::filesystem;
using platform::KeychainCredentialStore;

const std::string kKey = "sk-keyring-5ecret-0001";

bool secret_service() {
  const char* v = std::getenv("TILWICK_SECRET_SERVICE");
  return v && std::string(v) == "1";
}

std::string file_bytes(const fs::path& dir) {
  std::string all;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    all += ss.str();
  }
  return all;
}

TEST(KeychainSecretService, StoresReadsAndRemovesAKey) {
  if (!secret_service()) GTEST_SKIP() << "runs inside .ci/run's keyring session";
  ensure_gui_application();
  std::string pattern = (fs::temp_directory_path() / "tilwick-kr-XXXXXX").string();
  const fs::path dir(::mkdtemp(pattern.data()));
  const std::string service = "tilwick-ai-test-" + std::to_string(::getpid());
  {
    platform::SqliteKvStore store((dir / "store.sqlite3").string());
    KeychainCredentialStore keys(service);
    AiSettings s = load_ai_settings(store, keys);
    EXPECT_EQ(keys.place(), CredentialPlace::SystemKeyring);
    choose_provider(s, "glm");
    s.apiKey = kKey;
    save_ai_settings(store, keys, s);
    EXPECT_EQ(keys.place(), CredentialPlace::SystemKeyring);
  }
  {
    // A new run reads it back from the keyring.
    platform::SqliteKvStore store((dir / "store.sqlite3").string());
    KeychainCredentialStore keys(service);
    EXPECT_EQ(load_ai_settings(store, keys).apiKey, kKey);
  }
  {
    // The editor's way: preload returns at once, the key arrives later.
    KeychainCredentialStore keys(service, KeychainCredentialStore::Mode::Asynchronous);
    bool done = false;
    keys.preload({"glm", "qwen"}, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(keys.read("glm"), std::nullopt);  // never waits
    platform::run_until([&] { return done; });
    EXPECT_EQ(keys.read("glm"), std::optional<std::string>(kKey));
    EXPECT_EQ(keys.read("qwen"), std::nullopt);
  }
  {
    KeychainCredentialStore keys(service);
    keys.write("glm", "");
    KeychainCredentialStore again(service);
    EXPECT_EQ(again.read("glm"), std::nullopt);
  }
  EXPECT_EQ(file_bytes(dir).find(kKey), std::string::npos);
  fs::remove_all(dir);
}

TEST(KeychainSecretService, WithoutASessionBusKeysLiveForTheRunOnly) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tilwick-no-bus", 1);
  ensure_gui_application();
  KeychainCredentialStore keys("tilwick-ai-test-nobus");
  EXPECT_EQ(keys.read("deepseek"), std::nullopt);
  EXPECT_EQ(keys.place(), CredentialPlace::SessionOnly);
  keys.write("deepseek", kKey);
  EXPECT_EQ(keys.read("deepseek"), std::optional<std::string>(kKey));
  KeychainCredentialStore async("tilwick-ai-test-nobus", KeychainCredentialStore::Mode::Asynchronous);
  bool done = false;
  async.preload({"deepseek"}, [&] { done = true; });
  platform::run_until([&] { return done; });
  EXPECT_EQ(async.read("deepseek"), std::nullopt);
  EXPECT_EQ(async.place(), CredentialPlace::SessionOnly);
}
}  // namespace
}  // namespace tw
