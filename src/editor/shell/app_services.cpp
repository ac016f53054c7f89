/*
 * Assembles the storage and preferences behind the AppServices interface. One key-value store
 * serves both the storage service and the preferences, and the flag given to create() decides
 * whether a native host exists beside it and whether a store that fails to open is fatal.
 */
#include "editor/shell/app_services.h"

#include "core/storage/storage_service.h"
#include "editor/dialogs/qt_file_dialogs.h"
#include "editor/shell/service_storage.h"
#include "host/native_host_bridge.h"
#include "platform/download_folder.h"
#include "platform/sqlite_kv_store.h"

namespace tw::editor {
namespace {
std::unique_ptr<platform::SqliteKvStore> openStore(bool keyValueStorage, std::string& problem) {
  const std::string path = platform::default_kv_store_path();
  try {
    return std::make_unique<platform::SqliteKvStore>(path);
  } catch (const UserError& e) {
    // Here the store would hold the projects, so falling back to memory would hide them and lose
    // new work on exit. In the other mode only preferences are at stake.
    if (keyValueStorage) throw DamagedStore(e.what(), path);
    problem = e.what();
    return std::make_unique<platform::SqliteKvStore>(platform::kInMemoryStore);
  }
}

class StandardServices final : public AppServices {
 public:
  explicit StandardServices(bool keyValueStorage)
      : store_(openStore(keyValueStorage, problem_)),
        host_(keyValueStorage ? nullptr : std::make_unique<host::NativeHostBridge>()),
        service_(StorageBackends{host_.get(), store_.get(), &dialogs_, &downloads_, nullptr}),
        storage_(service_),
        prefs_(*store_) {}
  ProjectStorage& storage() override { return storage_; }
  Preferences& prefs() override { return prefs_; }
  void setDialogParent(QWidget* window) override { dialogs_.setParent(window); }
  std::string storeProblem() const override { return problem_; }

 private:
  // Declaration order matters: openStore() writes problem_ while store_ is being initialised, and
  // service_ takes raw pointers to the four members before it. Destruction runs in reverse, so
  // those outlive it.
  std::string problem_;
  std::unique_ptr<platform::SqliteKvStore> store_;
  std::unique_ptr<host::NativeHostBridge> host_;
  QtFileDialogs dialogs_;
  platform::DownloadFolder downloads_;
  StorageService service_;
  ServiceStorage storage_;
  StorePreferences prefs_;
};
}  // namespace

std::unique_ptr<AppServices> AppServices::create(bool keyValueStorage) {
  return std::make_unique<StandardServices>(keyValueStorage);
}
}  // namespace tw::editor
