/*
 * Gives the assistant's views one access point to the settings, the keys and the HTTP client.
 * AiServices wraps the preferences in a Store so that the settings functions can read and write
 * them as a KeyValueStore, and passes the credential store beside it. aiServices() hands out the
 * installed object or, without one, a lazily built in-memory default.
 */
#include "editor/assistant/ai_services.h"

#include <map>

#include "core/storage/key_value_store.h"
#include "editor/shell/project_storage.h"
#include "platform/qt_http_client.h"

namespace tw::editor {
namespace {
AiServices* g_installed = nullptr;

// Preferences kept only in memory (the default services).
class MemoryPreferences final : public Preferences {
 public:
  std::optional<std::string> get(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, const std::string& value) override { values_[key] = value; }

 private:
  std::map<std::string, std::string> values_;
};
}  // namespace

// The settings' key-value view of the preferences ("tilw:ai" only).
class AiServices::Store final : public KeyValueStore {
 public:
  explicit Store(Preferences& prefs) : prefs_(prefs) {}
  std::optional<std::string> get(const std::string& key) const override { return prefs_.get(key); }
  void set(const std::string& key, const std::string& value) override { prefs_.set(key, value); }
  // Removal is a write through set(), so over MemoryPreferences the key itself stays in the map.
  void remove(const std::string& key) override { prefs_.set(key, ""); }
  std::vector<std::string> keys_with_prefix(const std::string&) const override { return {}; }
  void update(const std::string& key, const Change& change) override {
    prefs_.set(key, change(prefs_.get(key)));
  }

 private:
  Preferences& prefs_;
};

AiServices::AiServices(Preferences& prefs, CredentialStore& creds, std::unique_ptr<HttpClient> http,
                       QObject* parent)
    : QObject(parent),
      store_(std::make_unique<Store>(prefs)),
      creds_(creds),
      http_(http ? std::move(http) : std::make_unique<platform::QtHttpClient>()) {}

AiServices::~AiServices() {
  // Without this, aiServices() would return a destroyed object; clearing the pointer brings back
  // the default.
  if (g_installed == this) g_installed = nullptr;
}

AiSettings AiServices::load() {
  return load_ai_settings(*store_, creds_);
}

std::string AiServices::save(const AiSettings& settings) {
  save_ai_settings(*store_, creds_, settings);
  // Sent only after save_ai_settings() has returned; if that throws, no listener hears of a save.
  emit settingsSaved(QString::fromStdString(settings.model));
  return creds_.place() == CredentialPlace::SessionOnly ? kSessionOnlySavedText
                                                        : "已保存到本机（下次启动自动生效）";
}

void AiServices::setKeysReady() {
  if (keysReady_) return;
  keysReady_ = true;
  emit keysLoaded();
}

AiServices& aiServices() {
  if (g_installed) return *g_installed;
  static MemoryPreferences prefs;
  static SessionCredentialStore keys;
  static AiServices* fallback = [] {
    auto* s = new AiServices(prefs, keys);
    s->setKeysReady();
    return s;
  }();
  return *fallback;
}

// Install before the views are built: AiSettingsPage keeps the reference it got, and
// AssistantPanel connects to the signals of the object present at its construction.
void installAiServices(AiServices* services) {
  g_installed = services;
}
}  // namespace tw::editor
