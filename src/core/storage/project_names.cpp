/*
 * Builds a project's file path from a folder text and a project name. project_path_preview cleans
 * the folder first, returns it as it is when it already names a .json file, and otherwise joins it
 * to the sanitized name and the project extension. The work is done on text alone, without looking
 * at the disk.
 */
#include "core/storage/project_names.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "core/util/jsnum.h"

namespace tw {
std::string sanitize_project_name(const std::string& name) {
  std::string text = js::trim(js::sanitize_utf8(name));
  for (char& c : text) {
    auto u = static_cast<unsigned char>(c);
    // Working byte by byte leaves Chinese names intact, since the bytes of a multi-byte UTF-8
    // character are all 0x80 or above.
    if (u < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr) c = '_';
  }
  std::size_t begin = text.find_first_not_of(". ");
  if (begin == std::string::npos) return kUnnamedProject;
  std::size_t end = text.find_last_not_of(". ");
  text = js::utf16_cut(std::string_view(text).substr(begin, end - begin + 1), 60);
  return text.empty() ? std::string(kUnnamedProject) : text;
}

std::string clean_folder_text(const std::string& folder) {
  std::string text = js::trim(folder);
  std::size_t end = text.find_last_not_of("/\\");
  // Here the text is empty or made of slashes alone, so "//" becomes "/".
  if (end == std::string::npos) return text.empty() ? text : std::string("/");
  text.resize(end + 1);
  return text;
}

bool names_json_file(const std::string& path) {
  static constexpr std::string_view kJson = ".json";
  if (path.size() < kJson.size()) return false;
  for (std::size_t i = 0; i < kJson.size(); ++i) {
    auto c = static_cast<unsigned char>(path[path.size() - kJson.size() + i]);
    if (std::tolower(c) != kJson[i]) return false;
  }
  return true;
}

std::string project_path_preview(const std::string& folder, const std::string& name) {
  std::string dir = clean_folder_text(folder);
  if (names_json_file(dir)) return dir;
  std::string file = sanitize_project_name(name) + kProjectExtension;
  if (dir.empty()) return file;
  // The root already ends in a slash; the general join below would give "//" before the file name.
  if (dir == "/") return "/" + file;
  return dir + "/" + file;
}
}  // namespace tw
