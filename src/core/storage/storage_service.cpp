/*
 * Saves, opens, lists, deletes and exports projects through one of two routes: named host commands
 * when a native host is present, otherwise a key-value store and downloads. A project's key is its
 * file path with the host and its id without it. In the store each project has its own prefixed
 * key, and one further key holds the recent list, which is changed under recent_mutex_ inside a
 * single update. Opening reports failures in OpenedProject::error, while saving, deleting and
 * exporting let exceptions reach the caller.
 */
#include "core/storage/storage_service.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "core/model/project_io.h"
#include "core/storage/download_sink.h"
#include "core/storage/file_dialogs.h"
#include "core/storage/host_bridge.h"
#include "core/storage/key_value_store.h"
#include "core/storage/project_names.h"
#include "core/storage/read_limits.h"
#include "core/storage/stored_summary.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// Applies to the list kept in the key-value store; the host's list is taken as it comes.
constexpr std::size_t kRecentLimit = 12;

DialogFilter project_filter() {
  return {"Tilwick 工程", {"json"}};
}

// Turns an unexpected host reply into a message the user can read, instead of a JSON type error.
std::string text_result(const Json& value) {
  if (!value.is_string()) throw UserError("本机程序返回了无效的结果");
  return value.get<std::string>();
}

// Folds ASCII capitals in text only, so suffix must be given in lower case.
bool ends_with_ci(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    auto a = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
    auto b = static_cast<unsigned char>(suffix[i]);
    if ((a >= 'A' && a <= 'Z' ? a + 32 : a) != b) return false;
  }
  return true;
}

}  // namespace

std::string store_location(const std::string& id) {
  return std::string(kStoreLocationPrefix) + ":" + id;
}

StorageService::StorageService(StorageBackends backends) : backends_(backends) {}

std::int64_t StorageService::now_ms() const {
  return backends_.clock ? backends_.clock->now_ms() : app_clock().now_ms();
}

// Throws rather than returning null, so callers can use the reference without a check of their
// own.
KeyValueStore& StorageService::store() const {
  if (!backends_.store) throw UserError("本机存储不可用");
  return *backends_.store;
}

FileDialogs& StorageService::dialogs() const {
  if (!backends_.dialogs) throw UserError("无法打开文件对话框");
  return *backends_.dialogs;
}

std::string StorageService::runtime_label() const {
  if (host_present()) return "桌面运行时 · " + backends_.host->shell_name();
  return "浏览器预览 · 工程存于本机浏览器";
}

std::vector<RecentEntry> StorageService::stored_recent() const {
  auto text = store().get(kRecentKey);
  if (!text) return {};
  return listing_from_json(try_parse_json(*text));
}

// A failure gives an empty list, so a broken recent list doesn't stop the caller from showing the
// rest.
std::vector<RecentEntry> StorageService::list_recent() {
  try {
    if (!host_present()) return stored_recent();
    return listing_from_json(backends_.host->call("list_recent_projects", Json::object()));
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<RecentEntry> StorageService::list_projects() {
  if (host_present()) {
    std::vector<RecentEntry> saved;
    // Caught separately so that the recent entries are still listed when the saved ones can't be
    // read.
    try {
      saved = listing_from_json(backends_.host->call("list_saved_projects", Json::object()));
    } catch (const std::exception&) {
    }
    return merge_listings(saved, list_recent());
  }
  // The recent list holds at most 12 entries; every other stored project is listed too, so
  // none becomes unreachable.
  std::vector<RecentEntry> out;
  try {
    out = stored_recent();
    // Starts with the recent keys so that no project is listed twice: with 15 stored and 12 of
    // them recent, the loop adds the other 3.
    std::unordered_set<std::string> listed;
    for (const auto& entry : out) listed.insert(entry.key);
    const std::string prefix = kProjectKeyPrefix;
    for (const auto& key : store().keys_with_prefix(prefix)) {
      std::string id = key.substr(prefix.size());
      if (id.empty() || listed.count(id)) continue;
      auto text = store().get(key);
      // The project may have been removed since the keys were read.
      if (!text) continue;
      StoredSummary summary = stored_summary(*text);
      out.push_back({id, summary.name, kStoreLabel, summary.at});
      listed.insert(id);
    }
  } catch (const std::exception&) {
    return {};
  }
  // Needed because the projects added above come in key order, not by time. An entry without a
  // time counts as 0.
  std::stable_sort(out.begin(), out.end(), [](const RecentEntry& a, const RecentEntry& b) {
    return a.at.value_or(0) > b.at.value_or(0);
  });
  return out;
}

std::string StorageService::project_folder() {
  if (!host_present()) return {};
  try {
    Json dir = backends_.host->call("project_dir", Json::object());
    return dir.is_string() ? dir.get<std::string>() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// An empty result means either no host or a cancelled dialog; a missing dialog backend throws.
std::string StorageService::pick_folder(const std::string& title) {
  if (!host_present()) return {};
  OpenDialogOptions options;
  options.title = title;
  options.directory = true;
  options.multiple = false;
  return dialogs().open(options).value_or("");
}

std::string StorageService::unique_path_in_folder(const std::string& folder, const std::string& name) {
  std::string first = project_path_preview(folder, name);
  // Without the host there is no file to collide with, so the first choice stands.
  if (!host_present() || !backends_.host->path_exists(first)) return first;
  std::string stem, suffix;
  std::string dir = clean_folder_text(folder);
  if (names_json_file(dir)) {
    // The longer extension is tested first, so "a.tilwproj.json" becomes "a (2).tilwproj.json" and
    // not "a.tilwproj (2).json". 14 and 5 are the lengths of the two endings; cutting them from
    // dir keeps the letter case the user typed.
    suffix = ends_with_ci(dir, kProjectExtension) ? dir.substr(dir.size() - 14) : dir.substr(dir.size() - 5);
    stem = dir.substr(0, dir.size() - suffix.size());
  } else {
    suffix = kProjectExtension;
    stem = first.substr(0, first.size() - suffix.size());
  }
  // Counts up until a free path is found; an undecidable path throws instead of being taken.
  for (std::uint64_t n = 2;; ++n) {
    std::string candidate = stem + " (" + std::to_string(n) + ")" + suffix;
    if (!backends_.host->path_exists(candidate)) return candidate;
  }
}

StoredProject StorageService::store_in_key_value(const ProjectDocument& doc) {
  // The id forms the store key; without one, such projects would all share the bare prefix.
  if (doc.id.empty()) throw UserError("工程缺少编号，无法保存");
  KeyValueStore& kv = store();
  // The project first: a failure between the two writes leaves a stored project that the
  // listing still shows, never a recent entry without a project.
  kv.set(kProjectKeyPrefix + doc.id, serialize_project(doc));
  // One transaction from read to write, so parallel saves (even by two programs) all stay listed.
  std::lock_guard lock(recent_mutex_);
  // Read with the lock held, so parallel saves in this service enter the list in the order of
  // their times while the clock runs forward.
  const std::int64_t now = now_ms();
  kv.update(kRecentKey, [&](const std::optional<std::string>& text) {
    std::vector<RecentEntry> recent =
        text ? listing_from_json(try_parse_json(*text)) : std::vector<RecentEntry>{};
    // Removing the old entry before inserting at the front keeps one entry per project, newest
    // first. A new id in a full list makes 13 entries, and the resize drops the last; its project
    // stays in the store.
    std::erase_if(recent, [&](const RecentEntry& e) { return e.key == doc.id; });
    recent.insert(recent.begin(), RecentEntry{doc.id, doc.meta->name, kStoreLabel, now});
    if (recent.size() > kRecentLimit) recent.resize(kRecentLimit);
    return dump_json(listing_to_json(recent));
  });
  return {doc.id, store_location(doc.id)};
}

StoredProject StorageService::save_with_host(const ProjectDocument& doc, const std::string& path) {
  // Saving comes first: if it throws, the file isn't added to the recent list. If only the second
  // call throws, the file is already written but the caller still gets the exception.
  backends_.host->call("save_project", Json{{"path", path}, {"content", serialize_project(doc)}});
  backends_.host->call("remember_project", Json{{"path", path}, {"name", doc.meta->name}});
  return {path, path};
}

StoredProject StorageService::store_new_project(const ProjectDocument& doc, const std::string& folder) {
  if (!host_present()) return store_in_key_value(doc);
  std::string chosen = js::trim(folder);
  // With no folder chosen the host picks the path; otherwise a number is added to the name if the
  // file exists.
  std::string path =
      chosen.empty() ? text_result(backends_.host->call("new_project_path", Json{{"name", doc.meta->name}}))
                     : unique_path_in_folder(chosen, doc.meta->name);
  return save_with_host(doc, path);
}

// Nothing returned means the user cancelled; failures throw. doc isn't changed, so the caller
// learns a newly chosen path only from the returned StoredProject. Without the host save_as has no
// effect.
std::optional<StoredProject> StorageService::store_save(const ProjectDocument& doc, bool save_as) {
  if (!host_present()) return store_in_key_value(doc);
  std::string path = doc.location;
  if (save_as || path.empty()) {
    SaveDialogOptions options;
    options.title = "保存工程";
    // A saved project's dialog opens in its own folder, not wherever the program was started.
    options.defaultPath = doc.meta->name + kProjectExtension;
    // Saving "/p/a.tilwproj.json" under the name B proposes "/p/B.tilwproj.json". A project never
    // saved has an empty path and gets the file name alone.
    if (const auto slash = path.find_last_of("/\\"); slash != std::string::npos)
      options.defaultPath = path.substr(0, slash + 1) + options.defaultPath;
    options.filters = {project_filter()};
    auto chosen = dialogs().save(options);
    if (!chosen || chosen->empty()) return std::nullopt;
    path = *chosen;
  }
  return save_with_host(doc, path);
}

void StorageService::store_delete(const std::string& key) {
  if (key.empty()) throw UserError("缺少工程路径");
  if (host_present()) {
    backends_.host->call("delete_project", Json{{"path", key}});
    return;
  }
  KeyValueStore& kv = store();
  std::lock_guard lock(recent_mutex_);
  // The list entry goes before the project, the reverse of saving. A failure in between leaves a
  // stored project that list_projects still finds, not an entry that leads nowhere.
  kv.update(kRecentKey, [&](const std::optional<std::string>& text) {
    std::vector<RecentEntry> recent =
        text ? listing_from_json(try_parse_json(*text)) : std::vector<RecentEntry>{};
    std::erase_if(recent, [&](const RecentEntry& e) { return e.key == key; });
    return dump_json(listing_to_json(recent));
  });
  kv.remove(kProjectKeyPrefix + key);
}

// Sets either project or error: an exception while loading leaves project empty and puts its
// message in error.
OpenedProject StorageService::load_text(const std::string& text, const std::string& location) {
  OpenedProject opened;
  try {
    ProjectDocument doc = load_project(text);
    doc.location = location.empty() ? store_location(doc.id) : location;
    opened.project = std::move(doc);
  } catch (const std::exception& e) {
    opened.error = e.what();
  }
  return opened;
}

// Nothing returned means the dialog was cancelled; any failure comes back as an OpenedProject with
// its error text, so the caller can tell the two apart.
std::optional<OpenedProject> StorageService::open_project_dialog() {
  OpenDialogOptions options;
  options.title = "打开工程";
  options.filters = {project_filter()};
  std::optional<std::string> chosen;
  try {
    chosen = dialogs().open(options);
  } catch (const std::exception& e) {
    return OpenedProject{std::nullopt, e.what()};
  }
  if (!chosen || chosen->empty()) return std::nullopt;
  if (host_present()) {
    try {
      std::string text = text_result(backends_.host->call("read_text_file", Json{{"path", *chosen}}));
      return load_text(text, *chosen);
    } catch (const std::exception& e) {
      return OpenedProject{std::nullopt, e.what()};
    }
  }
  // Without the host the chosen file is only read; the project then lives in the store. Only a
  // regular file of a project's size is read (a FIFO would hang, a device never ends).
  std::error_code status_error;
  const std::filesystem::path file(*chosen);
  if (!std::filesystem::is_regular_file(file, status_error))
    return OpenedProject{std::nullopt,
                         status_error ? "读取失败: " + status_error.message() : "读取失败: 不是普通文件"};
  const std::uintmax_t size = std::filesystem::file_size(file, status_error);
  if (status_error) return OpenedProject{std::nullopt, "读取失败: " + status_error.message()};
  // Checked before any byte is read, so an oversized file costs no memory. A file of exactly 256
  // MB is still accepted.
  if (size > kProjectReadLimit) return OpenedProject{std::nullopt, "读取失败: " + too_large_text(size)};
  // Binary mode keeps the bytes as they are, without newline conversion on Windows.
  std::ifstream in(file, std::ios::binary);
  if (!in) return OpenedProject{std::nullopt, std::string("读取失败: ") + std::strerror(errno)};
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return OpenedProject{std::nullopt, "读取失败: " + *chosen};
  // The empty location makes load_text derive one from the project id, as later saves go to the
  // store and not to the chosen file.
  return load_text(text, "");
}

// Takes the key of a listing entry: a path for the host, a project id for the store.
OpenedProject StorageService::open_project_entry(const std::string& key) {
  try {
    if (host_present()) {
      std::string text = text_result(backends_.host->call("read_text_file", Json{{"path", key}}));
      return load_text(text, key);
    }
    auto text = store().get(kProjectKeyPrefix + key);
    if (!text) return OpenedProject{std::nullopt, "找不到该工程（浏览器存储可能已被清理）"};
    return load_text(*text, key);
  } catch (const std::exception& e) {
    return OpenedProject{std::nullopt, e.what()};
  }
}

// The returned text differs by route: a message for the user after a download, the chosen path
// with the host. Nothing is returned when the dialog is cancelled.
std::optional<std::string> StorageService::export_bytes(const std::string& file_name,
                                                        const std::vector<std::uint8_t>& bytes,
                                                        const std::string& label,
                                                        const std::string& extension) {
  if (!host_present()) {
    if (!backends_.downloads) throw UserError("无法下载文件");
    backends_.downloads->offer(file_name, bytes);
    return "已下载：" + file_name;
  }
  SaveDialogOptions options;
  options.title = "导出文件";
  options.defaultPath = file_name;
  options.filters = {DialogFilter{label, {extension}}};
  auto chosen = dialogs().save(options);
  if (!chosen || chosen->empty()) return std::nullopt;
  // In-process the bytes travel as one binary value rather than a list of numbers.
  backends_.host->call("export_binary", Json{{"path", *chosen}, {"bytes", Json::binary(bytes)}});
  return *chosen;
}

// False means there was nothing to show, for lack of a host or a path; a host command that fails
// throws instead.
bool StorageService::reveal_in_folder(const std::string& path) {
  if (!host_present() || path.empty()) return false;
  backends_.host->call("reveal_file", Json{{"path", path}});
  return true;
}
}  // namespace tw
