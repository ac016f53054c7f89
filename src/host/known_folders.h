#pragma once
// The per-user folders the host uses, from the platform's standard locations (on Linux:
// XDG_CONFIG_HOME, XDG_DATA_HOME and the Documents entry of the user dirs), so pointing HOME
// and the XDG variables elsewhere moves them all.
#include <filesystem>
#include <optional>

namespace tw::host {
inline constexpr const char* kAppFolder = "tilwick";
inline constexpr const char* kProjectFolderName = "Tilwick工坊工程";

// Nothing when the platform names no such folder.
std::optional<std::filesystem::path> config_dir();     // per-user configuration + kAppFolder
std::optional<std::filesystem::path> app_data_dir();   // per-user application data + kAppFolder
std::optional<std::filesystem::path> documents_dir();  // the user's Documents

// "recent.json" in the configuration folder, which is created. Throws HostError
// "无法定位配置目录: …" / "创建配置目录失败: …".
std::filesystem::path recent_file();
// "Tilwick工坊工程" in Documents (else in the application data folder), created with its
// parents. Throws HostError "无法定位文档目录: …" / "创建工程目录失败: …".
std::filesystem::path project_folder();
}  // namespace tw::host
