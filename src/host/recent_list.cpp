/*
 * Loads, checks and saves the recent-projects file, and provides the lock for changing it. Reading
 * is forgiving and all or nothing: the text is parsed, each element is checked, and one bad
 * element empties the list. Writing is strict and throws HostError. A caller that changes the list
 * holds RecentListLock from its read to its write, as neither function takes the lock itself.
 */
#include "host/recent_list.h"

#include <set>

#include "core/util/json.h"
#include "host/host_paths.h"
#include "host/known_folders.h"
#include "host/native_host.h"
#include "platform/files/atomic_write.h"
#include "platform/files/bounded_read.h"
#include "platform/files/file_error.h"

namespace tw::host {
namespace {
// True when some object in the text repeats a key (the parser keeps only one of them).
bool repeats_a_key(const std::string& text) {
  // One set of seen keys per open object, innermost last, so equal keys in sibling or nested
  // objects do not count as repeats.
  std::vector<std::set<std::string>> open;
  bool repeated = false;
  Json::parser_callback_t check = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      open.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!open.empty()) open.pop_back();
    } else if (event == Json::parse_event_t::key && !open.empty()) {
      if (!open.back().insert(parsed.get<std::string>()).second) repeated = true;
    }
    // True keeps the element; repeats are only recorded, and parsing runs to the end.
    return true;
  };
  Json ignored = Json::parse(text, check, false);
  (void)ignored;
  return repeated;
}

const char* const kFields[] = {"key", "name", "path", "at"};
// Twelve entries never come near this; a larger file is not ours.
constexpr std::uint64_t kRecentReadLimit = 4u << 20;

std::mutex& recent_list_mutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

// The mutex is taken first. If locating or locking the folder then throws, the already built
// member releases it.
RecentListLock::RecentListLock() : in_process_(recent_list_mutex()) {
  std::filesystem::path folder = recent_file().parent_path();
  try {
    between_programs_.emplace(files::FileLock::folder(utf8_path(folder)));
  } catch (const files::FileError& e) {
    throw HostError("写入最近列表失败: " + e.reason());
  }
}

// Members are destroyed in reverse order, so the lock between programs goes before the mutex.
RecentListLock::~RecentListLock() = default;

std::string recent_to_text(const std::vector<RecentFileEntry>& entries) {
  Json list = Json::array();
  for (const auto& e : entries) {
    Json item = Json::object();
    item["key"] = e.key;
    item["name"] = e.name;
    item["path"] = e.path;
    item["at"] = e.at;
    list.push_back(std::move(item));
  }
  return dump_json(list, 2);
}

std::vector<RecentFileEntry> recent_from_text(const std::string& text) {
  Json list = try_parse_json(text);
  if (!list.is_array()) return {};
  std::vector<RecentFileEntry> out;
  for (const auto& item : list) {
    if (!item.is_object()) return {};
    for (const char* field : kFields) {
      // Needed before the lookups below: operator[] on a const object must not be given a missing
      // key. Extra fields are tolerated but not kept.
      if (!item.contains(field)) return {};
    }
    const Json &key = item["key"], &name = item["name"], &path = item["path"], &at = item["at"];
    // The parser stores non-negative whole numbers as unsigned, so -1 and 5.0 are both refused as
    // a time.
    if (!key.is_string() || !name.is_string() || !path.is_string() || !at.is_number_unsigned()) return {};
    out.push_back(
        {key.get<std::string>(), name.get<std::string>(), path.get<std::string>(), at.get<std::uint64_t>()});
  }
  // This needs the text, because the parsed list no longer shows that a key came twice.
  if (!out.empty() && repeats_a_key(text)) return {};
  return out;
}

std::vector<RecentFileEntry> read_recent() {
  try {
    return recent_from_text(files::read_regular_file(utf8_path(recent_file()), kRecentReadLimit));
  } catch (const std::exception&) {
    return {};
  }
}

void write_recent(const std::vector<RecentFileEntry>& entries) {
  // Outside the try, so its own messages about the configuration folder pass through unchanged.
  std::filesystem::path file = recent_file();
  try {
    files::write_file_atomically(utf8_path(file), recent_to_text(entries));
  } catch (const files::FileError& e) {
    throw HostError("写入最近列表失败: " + e.reason());
  }
}
}  // namespace tw::host
