// The project folder: its path, the projects in it, and free paths for new projects.
#include <QString>
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

#include "core/util/jsnum.h"
#include "host/host_paths.h"
#include "host/known_folders.h"
#include "host/native_host.h"

namespace tw::host {
namespace {
constexpr std::string_view kExtension = ".tilwproj.json";
constexpr std::size_t kSavedLimit = 60;

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::uint64_t modified_ms(const std::filesystem::file_time_type& time) {
  auto sys = std::chrono::file_clock::to_sys(time);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

// The host's file-name rule: control characters (U+0000..U+001F, U+007F..U+009F) and the
// nine reserved characters become "_", surrounding full stops and spaces go, at most 60
// characters. No separator survives, so the name cannot leave the project folder.
std::string sanitize_file_name(const std::string& name) {
  std::u32string text = QString::fromStdString(js::trim(name)).toStdU32String();
  for (char32_t& c : text) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F) ||
        std::u32string_view(U"<>:\"/\\|?*").find(c) != std::u32string_view::npos)
      c = U'_';
  }
  std::size_t begin = text.find_first_not_of(U". ");
  if (begin == std::u32string::npos) return "未命名工程";
  std::size_t end = text.find_last_not_of(U". ");
  text = text.substr(begin, std::min<std::size_t>(end - begin + 1, 60));
  return QString::fromStdU32String(text).toStdString();
}

// The file name base + suffix, with base cut (keeping whole characters) so the name fits the
// system's 255-byte limit: 60 emoji are 240 bytes before " (2).tilwproj.json" is added.
std::string fitted_name(const std::string& base, const std::string& suffix) {
  constexpr std::size_t kNameMax = 255;
  std::size_t room = kNameMax - suffix.size();
  std::size_t end = std::min(base.size(), room);
  while (end > 0 && end < base.size() && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80) --end;
  return base.substr(0, end) + suffix;
}
}  // namespace

std::string project_dir() {
  return utf8_path(project_folder());
}

Json list_saved_projects() {
  struct Found {
    std::string name, path;
    std::uint64_t at;
  };
  std::vector<Found> found;
  try {
    std::filesystem::path dir = project_folder();
    std::error_code error;
    std::filesystem::directory_iterator it(dir, error), end;
    if (error) return Json::array();
    for (; it != end; it.increment(error)) {
      if (error) break;
      std::string file = utf8_path(it->path().filename());
      if (!valid_utf8(file) || !ends_with(file, kExtension)) continue;
      std::error_code time_error;
      auto time = it->last_write_time(time_error);
      if (time_error) continue;
      std::string name = file;
      while (ends_with(name, kExtension)) name.resize(name.size() - kExtension.size());
      found.push_back({name, utf8_path(it->path()), modified_ms(time)});
    }
  } catch (const std::exception&) {
    return Json::array();
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at > b.at; });
  if (found.size() > kSavedLimit) found.resize(kSavedLimit);
  Json out = Json::array();
  for (const auto& f : found)
    out.push_back(Json{{"key", f.path}, {"name", f.name}, {"path", f.path}, {"at", f.at}});
  return out;
}

std::string new_project_path(const std::string& name) {
  std::filesystem::path dir = project_folder();
  std::string base = sanitize_file_name(name);
  std::filesystem::path candidate = dir / fs_path(fitted_name(base, std::string(kExtension)));
  for (std::uint64_t n = 2; anything_at(candidate); ++n) {
    candidate = dir / fs_path(fitted_name(base, " (" + std::to_string(n) + ")" + std::string(kExtension)));
  }
  return utf8_path(candidate);
}
}  // namespace tw::host
