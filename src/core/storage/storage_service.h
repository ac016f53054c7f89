#pragma once
// The editor's only way to keep projects and write exported files. With the native host the
// projects are files (through HostBridge); without it they live in the key-value store and
// exports are offered as downloads. Each call decides by whether a host is present.
// Every operation is synchronous; the editor runs them off the interface thread. Failures throw
// UserError with the host's error string or a Chinese message, unless noted.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/storage/recent_entry.h"

namespace tw {
class Clock;
class DownloadSink;
class FileDialogs;
class HostBridge;
class KeyValueStore;

struct StorageBackends {
  HostBridge* host = nullptr;         // null: no native host
  KeyValueStore* store = nullptr;     // the projects without the host
  FileDialogs* dialogs = nullptr;     // open and save dialogs
  DownloadSink* downloads = nullptr;  // exports without the host
  const Clock* clock = nullptr;       // null: the process clock
};

struct StoredProject {
  std::string key;
  std::string path;  // the file path, or the key-value location text
};

struct OpenedProject {
  std::optional<ProjectDocument> project;  // with its location set
  std::string error;                       // the failure's message when there is no project
};

inline constexpr const char* kRecentKey = "tilw:recent";
inline constexpr const char* kProjectKeyPrefix = "tilw:project:";
inline constexpr const char* kStoreLabel = "浏览器存储";
// A location without the host: this prefix, a colon and the project id.
inline constexpr const char* kStoreLocationPrefix = "kvstore";

class StorageService {
 public:
  explicit StorageService(StorageBackends backends);

  bool host_present() const { return backends_.host != nullptr; }
  std::string runtime_label() const;

  std::vector<RecentEntry> list_recent();
  // With the host: the project folder and the recent list merged. Without it: every stored
  // project, the recent ones as listed and the others by their last save, newest first.
  std::vector<RecentEntry> list_projects();
  std::string project_folder();
  std::string pick_folder(const std::string& title = "选择保存位置");
  // A path in the folder where nothing exists yet; "name (n)" counts up until one is free.
  // A folder text naming a ".json" file is that file, counted up the same way when it exists.
  std::string unique_path_in_folder(const std::string& folder, const std::string& name);

  StoredProject store_new_project(const ProjectDocument& doc, const std::string& folder = "");
  // Nothing when the user cancels the save dialog.
  std::optional<StoredProject> store_save(const ProjectDocument& doc, bool save_as = false);
  void store_delete(const std::string& key);
  void store_delete(const RecentEntry& entry) { store_delete(entry.key); }

  // Nothing on cancel; otherwise the project or the error text.
  std::optional<OpenedProject> open_project_dialog();
  OpenedProject open_project_entry(const std::string& key);

  // With the host: the written path, or nothing on cancel. Without: "已下载：" + file name.
  std::optional<std::string> export_bytes(const std::string& file_name,
                                          const std::vector<std::uint8_t>& bytes,
                                          const std::string& label = "文件",
                                          const std::string& extension = "bin");
  bool reveal_in_folder(const std::string& path);

 private:
  std::int64_t now_ms() const;
  KeyValueStore& store() const;
  FileDialogs& dialogs() const;
  std::vector<RecentEntry> stored_recent() const;
  StoredProject store_in_key_value(const ProjectDocument& doc);
  StoredProject save_with_host(const ProjectDocument& doc, const std::string& path);
  OpenedProject load_text(const std::string& text, const std::string& location);

  StorageBackends backends_;
  std::mutex recent_mutex_;  // around the key-value recent list's read-change-write
};

// "kvstore:" + id.
std::string store_location(const std::string& id);
}  // namespace tw
