// The assistant's settings in a real SQLite store: no key in the record, old clear records
// migrated, each service keeps its own key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/assistant/ai_settings.h"
#include "core/assistant/credential_store.h"
#include "platform/sqlite_kv_store.h"

namespace tw {
namespace {
namespace fs = std::filesystem;

// Checks what the settings code leaves on disk and what it hands to the credential store.
// TempStore gives each test a private directory with a real database in it and deletes it at the
// end. The tests save or plant a record, load it through load_ai_settings, then search the stored
// record for key text. One SessionCredentialStore lives through a whole test, so keys survive
// there while the settings have to come from the file.
struct TempStore {
  fs::path dir;
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "tilwick-ai-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs this local, writable
    // string.
    dir = fs::path(::mkdtemp(pattern.data()));
  }
  ~TempStore() { fs::remove_all(dir); }
  std::string path() const { return (dir / "store.sqlite3").string(); }
  // Every byte of the database and its journal files.
  std::string bytes() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      all += ss.str();
    }
    return all;
  }
};

TEST(AiSettingsStore, SavedWithoutKeysAndLoadedBack) {
  TempStore t;
  SessionCredentialStore creds;
  {
    platform::SqliteKvStore store(t.path());
    AiSettings s = load_ai_settings(store, creds);
    EXPECT_EQ(s.provider, "deepseek");
    EXPECT_EQ(s.baseUrl, "https://api.deepseek.com");
    choose_provider(s, "custom");
    EXPECT_EQ(s.baseUrl, "http://127.0.0.1:11434/v1");
    // The surrounding spaces are part of the case: the key is expected back as "local-secret-1".
    s.apiKey = " local-secret-1 ";
    s.vision = true;
    save_ai_settings(store, creds, s);
    // Typed while custom is selected but not saved there, so it must not replace custom's stored
    // key.
    s.apiKey = "sk-deep-secret-2";
    choose_provider(s, "deepseek");  // the draft keeps custom's key for custom
    s.apiKey = "sk-deep-secret-2";
    save_ai_settings(store, creds, s);
  }
  platform::SqliteKvStore store(t.path());
  AiSettings back = load_ai_settings(store, creds);
  EXPECT_EQ(back.provider, "deepseek");
  EXPECT_EQ(back.apiKey, "sk-deep-secret-2");
  choose_provider(back, "custom");
  EXPECT_EQ(back.apiKey, "local-secret-1");
  const std::string record = *store.get(kAiSettingsKey);
  EXPECT_EQ(record.find("secret"), std::string::npos) << record;
  // Both keys contain "secret", so one search covers them, and the store is still open, so journal
  // files present now are searched too.
  EXPECT_EQ(t.bytes().find("secret"), std::string::npos);
}

TEST(AiSettingsStore, ClearKeysOfAnOldRecordMoveToTheCredentialStore) {
  TempStore t;
  SessionCredentialStore creds;
  platform::SqliteKvStore store(t.path());
  store.set(kAiSettingsKey,
            R"({"provider":"glm","baseUrl":"https://open.bigmodel.cn/api/paas/v4","model":"glm-4.6v",)"
            R"("apiKey":"sk-old-secret","keys":{"openai":"oa-old-secret"},"temperature":"hot"})");
  AiSettings s = load_ai_settings(store, creds);
  EXPECT_EQ(s.provider, "glm");
  EXPECT_EQ(s.apiKey, "");  // an "sk-" key belongs to DeepSeek
  // "hot" is not a number: that field falls back to 0.3 while the provider from the same record is
  // kept.
  EXPECT_EQ(s.temperature, 0.3);
  EXPECT_EQ(creds.read("deepseek"), "sk-old-secret");
  EXPECT_EQ(creds.read("openai"), "oa-old-secret");
  // Nothing was saved explicitly, so the load itself must have rewritten the record.
  const std::string record = *store.get(kAiSettingsKey);
  EXPECT_EQ(record.find("secret"), std::string::npos) << record;
  EXPECT_EQ(record.find("apiKey"), std::string::npos);

  // A record that does not parse gives the defaults instead of an exception.
  store.set(kAiSettingsKey, "{not json");
  EXPECT_EQ(load_ai_settings(store, creds).provider, "deepseek");
}
}  // namespace
}  // namespace tw
