/*
 * Turns the platform's standard locations into the folders and file paths the host works with. The
 * plain lookups touch nothing on disk and return an empty optional when the platform names no
 * folder; the two functions built on them create the folder and throw HostError instead. A path
 * they return therefore has an existing parent or is itself an existing folder.
 */
#include "host/known_folders.h"

#include <QStandardPaths>
#include <QString>

#include "host/host_paths.h"
#include "host/native_host.h"

namespace tw::host {
namespace {
std::optional<std::filesystem::path> location(QStandardPaths::StandardLocation which, bool app_folder) {
  QString dir = QStandardPaths::writableLocation(which);
  if (dir.isEmpty()) return std::nullopt;
  std::filesystem::path path = fs_path(dir.toStdString());
  if (app_folder) path /= kAppFolder;
  return path;
}

void create_folder(const std::filesystem::path& dir, const char* prefix) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw HostError(prefix + error_text(error));
  // Links are followed, so a link to a folder passes. The error is made by hand because a plain
  // "not a directory" answer leaves the code clear.
  if (!std::filesystem::is_directory(dir, error)) {
    throw HostError(prefix + error_text(std::make_error_code(std::errc::not_a_directory)));
  }
}
}  // namespace

std::optional<std::filesystem::path> config_dir() {
  return location(QStandardPaths::GenericConfigLocation, true);
}
std::optional<std::filesystem::path> app_data_dir() {
  return location(QStandardPaths::GenericDataLocation, true);
}
std::optional<std::filesystem::path> documents_dir() {
  return location(QStandardPaths::DocumentsLocation, false);
}

std::filesystem::path recent_file() {
  auto dir = config_dir();
  if (!dir) throw HostError("无法定位配置目录: 系统没有提供用户配置目录");
  create_folder(*dir, "创建配置目录失败: ");
  return *dir / "recent.json";
}

std::filesystem::path project_folder() {
  auto base = documents_dir();
  // The fallback already ends in kAppFolder, so the projects then lie two levels below the data
  // location.
  if (!base) base = app_data_dir();
  if (!base) throw HostError("无法定位文档目录: 系统没有提供文档目录");
  std::filesystem::path dir = *base / fs_path(kProjectFolderName);
  create_folder(dir, "创建工程目录失败: ");
  return dir;
}
}  // namespace tw::host
