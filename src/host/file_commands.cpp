// Writing, reading and deleting files for the editor.
#include "host/host_paths.h"
#include "host/native_host.h"
#include "host/recent_list.h"
#include "platform/files/atomic_write.h"
#include "platform/files/bounded_read.h"
#include "platform/files/file_error.h"

namespace tw::host {
namespace {
// Creates missing parent folders, then replaces the file. Failures of either step leave as
// HostError, so callers need not know FileError.
void write_whole_file(const std::string& raw_path, std::string_view bytes) {
  std::filesystem::path path = fs_path(stripped_path(raw_path));
  std::filesystem::path parent = path.parent_path();
  // A bare file name has an empty parent path, and then there is no folder to create.
  if (!parent.empty()) {
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) throw HostError("创建目录失败: " + error_text(error));
  }
  try {
    files::write_file_atomically(utf8_path(path), bytes);
  } catch (const files::FileError& e) {
    throw HostError(e.what());
  }
}

constexpr std::string_view kProjectExtension = ".tilwproj.json";
}  // namespace

void save_project(const std::string& path, const std::string& content) {
  write_whole_file(path, content);
}

void export_binary(const std::string& path, const std::string& bytes) {
  write_whole_file(path, bytes);
}

std::string read_text_file(const std::string& raw_path) {
  std::string path = stripped_path(raw_path);
  std::string text;
  try {
    text = files::read_regular_file(path);
  } catch (const files::FileError& e) {
    throw HostError("读取失败: " + e.reason());
  }
  // The whole text is checked before it is returned, so callers never receive invalid UTF-8.
  if (!valid_utf8(text)) throw HostError("读取失败: 文件不是有效的 UTF-8 文本");
  return text;
}

void delete_project(const std::string& raw_path) {
  std::string path = stripped_path(raw_path);
  std::filesystem::path file = fs_path(path);
  // Only project files are ever deleted: a path from outside must not remove anything else.
  std::string name = utf8_path(file.filename());
  // The length test has to come first: for "a.json", 6 - 14 would wrap around to a huge offset and
  // substr() would throw.
  if (name.size() < kProjectExtension.size() ||
      std::string_view(name).substr(name.size() - kProjectExtension.size()) != kProjectExtension) {
    throw HostError("删除文件失败: 只能删除工程文件（.tilwproj.json）");
  }
  // A file that is already gone is no error; the call then only drops its entry from the recent
  // list.
  if (anything_at(file)) {
    std::error_code error;
    // False can mean a failed query or another kind of file, such as a folder; error tells which
    // message fits.
    if (!std::filesystem::is_regular_file(file, error)) {
      throw HostError(error ? "删除文件失败: " + error_text(error)
                            : "删除文件失败: 这不是一个普通的工程文件");
    }
    std::filesystem::remove(file, error);
    if (error) throw HostError("删除文件失败: " + error_text(error));
  }
  // Held until the function returns, so the read, the erase and the write happen under one lock.
  RecentListLock lock;
  std::vector<RecentFileEntry> recent = read_recent();
  std::erase_if(recent, [&](const RecentFileEntry& e) { return e.path == path; });
  write_recent(recent);
}
}  // namespace tw::host
