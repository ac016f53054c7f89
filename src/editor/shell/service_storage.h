#pragma once
// Project storage for the editor on top of the storage service. The service's calls block (file
// and key-value work, host commands), so they run on a worker thread, one at a time in the
// order asked; answers come back on the interface thread.
#include <QObject>
#include <QThreadPool>
#include <functional>

#include "editor/shell/project_storage.h"

namespace tw {
class StorageService;
class KeyValueStore;
}  // namespace tw

namespace tw::editor {

class ServiceStorage final : public QObject, public ProjectStorage {
  Q_OBJECT
 public:
  // The service is not owned and must outlive this object.
  explicit ServiceStorage(StorageService& service, QObject* parent = nullptr);
  ~ServiceStorage() override;  // waits for the operation in progress

  bool hostPresent() const override;
  std::string runtimeLabel() const override;
  std::string pathPreview(const std::string& folder, const std::string& name) const override;
  void listProjects(Done<std::vector<ProjectEntry>> done) override;
  void projectFolder(Done<std::string> done) override;
  void pickFolder(const std::string& title, Done<std::string> done) override;
  void storeNewProject(const ProjectDocument& doc, const std::string& folder,
                       Done<SaveOutcome> done) override;
  void storeSave(const ProjectDocument& doc, bool saveAs, Done<SaveOutcome> done) override;
  void storeDelete(const std::string& key, Done<std::string> done) override;
  void openProjectDialog(Done<OpenOutcome> done) override;
  void openProjectEntry(const std::string& key, Done<OpenOutcome> done) override;
  void exportBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                   const std::string& label, const std::string& extension, Done<ExportOutcome> done) override;
  void revealFile(const std::string& path, Done<std::string> done) override;

  // Waits until every queued operation has answered (tests, shutdown).
  void waitForIdle();

 private:
  template <class R>
  void run(std::function<R()> work, std::function<void(R)> done);

  StorageService& service_;
  QThreadPool pool_;
};

// Preferences kept in the key-value store.
class StorePreferences final : public Preferences {
 public:
  explicit StorePreferences(KeyValueStore& store) : store_(store) {}
  std::optional<std::string> get(const std::string& key) const override;
  void set(const std::string& key, const std::string& value) override;

 private:
  KeyValueStore& store_;
};

}  // namespace tw::editor
