#include "host/recent_list.h"

#include <fstream>
#include <iterator>
#include <set>

#include "core/util/json.h"
#include "host/atomic_write.h"
#include "host/known_folders.h"
#include "host/native_host.h"

namespace tw::host {
namespace {
// True when some object in the text repeats a key (the parser keeps only one of them).
bool repeats_a_key(const std::string& text) {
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
    return true;
  };
  Json ignored = Json::parse(text, check, false);
  (void)ignored;
  return repeated;
}

const char* const kFields[] = {"key", "name", "path", "at"};
}  // namespace

std::mutex& recent_list_mutex() {
  static std::mutex mutex;
  return mutex;
}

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
      if (!item.contains(field)) return {};
    }
    const Json &key = item["key"], &name = item["name"], &path = item["path"], &at = item["at"];
    if (!key.is_string() || !name.is_string() || !path.is_string() || !at.is_number_unsigned()) return {};
    out.push_back(
        {key.get<std::string>(), name.get<std::string>(), path.get<std::string>(), at.get<std::uint64_t>()});
  }
  if (!out.empty() && repeats_a_key(text)) return {};
  return out;
}

std::vector<RecentFileEntry> read_recent() {
  try {
    std::ifstream in(recent_file(), std::ios::binary);
    if (!in) return {};
    std::string text(std::istreambuf_iterator<char>(in), {});
    return recent_from_text(text);
  } catch (const std::exception&) {
    return {};
  }
}

void write_recent(const std::vector<RecentFileEntry>& entries) {
  std::filesystem::path file = recent_file();
  std::string error;
  if (!write_file_atomically(file, recent_to_text(entries), error))
    throw HostError("写入最近列表失败: " + error);
}
}  // namespace tw::host
