#pragma once
// What the start screen and the editor need from project storage, asynchronously: answers
// arrive later on the interface thread through the callbacks. One implementation talks to the
// storage service (files through the host, or the key-value store).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw::editor {

struct ProjectEntry {
  std::string key, name, path;
  std::optional<std::int64_t> at;  // milliseconds; none when missing or invalid
};

struct SaveOutcome {
  bool cancelled = false;  // the save dialog was dismissed; nothing was written
  std::string key, path;   // where it was written
  std::string error;       // non-empty on failure (host error string or local message)
  bool ok() const { return !cancelled && error.empty(); }
};

struct ExportOutcome {
  bool cancelled = false;  // the save dialog was dismissed
  std::string path;        // the written file; empty when it went to the downloads instead
  std::string error;       // non-empty on failure
  bool ok() const { return !cancelled && error.empty(); }
};

struct OpenOutcome {
  bool cancelled = false;
  std::optional<ProjectDocument> project;  // with its location set
  std::string error;
};

class ProjectStorage {
 public:
  virtual ~ProjectStorage() = default;
  template <class T>
  using Done = std::function<void(T)>;

  virtual bool hostPresent() const = 0;
  virtual std::string runtimeLabel() const = 0;
  virtual std::string pathPreview(const std::string& folder, const std::string& name) const = 0;

  virtual void listProjects(Done<std::vector<ProjectEntry>> done) = 0;
  virtual void projectFolder(Done<std::string> done) = 0;
  virtual void pickFolder(const std::string& title, Done<std::string> done) = 0;
  virtual void storeNewProject(const ProjectDocument& doc, const std::string& folder,
                               Done<SaveOutcome> done) = 0;
  virtual void storeSave(const ProjectDocument& doc, bool saveAs, Done<SaveOutcome> done) = 0;
  // Empty text on success, else the failure's text.
  virtual void storeDelete(const std::string& key, Done<std::string> done) = 0;
  virtual void openProjectDialog(Done<OpenOutcome> done) = 0;
  virtual void openProjectEntry(const std::string& key, Done<OpenOutcome> done) = 0;
  // Offers bytes as a file (a save dialog with the host, else the downloads). Storages that
  // cannot export answer with an error.
  virtual void exportBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                           const std::string& label, const std::string& extension, Done<ExportOutcome> done) {
    (void)fileName, (void)bytes, (void)label, (void)extension;
    done({false, {}, "这里不能导出文件"});
  }
  // Shows the file in the file manager; answers an empty text on success, else the failure.
  virtual void revealFile(const std::string& path, Done<std::string> done) {
    (void)path;
    done("这里不能打开文件夹");
  }
};

// Persistent preferences ("tilw:theme", "tilw:panel", "tilw:grid").
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, const std::string& value) = 0;
};

}  // namespace tw::editor
