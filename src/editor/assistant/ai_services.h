#pragma once
// What the assistant's views use to reach the language model: the settings (loaded afresh at
// every use), the keys (read from the system's keyring by asynchronous jobs; the window never
// waits for them) and the HTTP client on the interface thread.
//
// The application installs one over its preferences and the keyring; without one (tests,
// tools), a default lives in memory: settings and keys last for the run only.
#include <QObject>
#include <memory>

#include "core/assistant/ai_settings.h"
#include "core/assistant/credential_store.h"
#include "core/assistant/http_client.h"

namespace tw::editor {
class Preferences;

class AiServices : public QObject {
  Q_OBJECT
 public:
  // prefs: the "tilw:ai" record; creds: the keys; both outlive this. http: null = Qt's client.
  AiServices(Preferences& prefs, CredentialStore& creds, std::unique_ptr<HttpClient> http = nullptr,
             QObject* parent = nullptr);
  ~AiServices() override;

  // The defaults overlaid with the stored record and the keys known so far.
  AiSettings load();
  // Stores the record and the current key. Returns the status line of the settings page.
  std::string save(const AiSettings& settings);
  CredentialPlace keyPlace() const { return creds_.place(); }
  HttpClient& http() { return *http_; }

  // The keys have arrived from the keyring (or there is none). Until then load() has none.
  bool keysReady() const { return keysReady_; }
  void setKeysReady();

 signals:
  void keysLoaded();
  // After a successful save: the model now in use.
  void settingsSaved(QString model);

 private:
  class Store;
  std::unique_ptr<Store> store_;
  CredentialStore& creds_;
  std::unique_ptr<HttpClient> http_;
  bool keysReady_ = false;
};

// The installed services (or the in-memory default).
AiServices& aiServices();
// Installs the application's services (not owned; null restores the default).
void installAiServices(AiServices* services);
}  // namespace tw::editor
