#pragma once
// The recent-projects file: a JSON array of {key, name, path, at}, newest first, at most 12,
// written with two-space indentation.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"

namespace tw::host {
struct RecentFileEntry {
  std::string key, name, path;
  std::uint64_t at = 0;
};

inline constexpr std::size_t kRecentLimit = 12;

// Held around every read-change-write of the file, so two commands running at once, in this
// process or in two programs, cannot lose each other's entries. Resolves the recent file first
// (its errors are thrown), then locks the configuration folder.
class RecentListLock {
 public:
  RecentListLock();
  ~RecentListLock();
  RecentListLock(const RecentListLock&) = delete;
  RecentListLock& operator=(const RecentListLock&) = delete;

 private:
  std::unique_lock<std::mutex> in_process_;
  std::optional<files::FileLock> between_programs_;
};

// Any failure to locate, read or parse the file (or an element lacking or repeating a field)
// gives an empty list.
std::vector<RecentFileEntry> read_recent();
// Throws HostError "无法定位配置目录: …", "创建配置目录失败: …", "写入最近列表失败: …".
void write_recent(const std::vector<RecentFileEntry>& entries);

// The list as text, and the text as a list (nothing valid gives an empty list).
std::string recent_to_text(const std::vector<RecentFileEntry>& entries);
std::vector<RecentFileEntry> recent_from_text(const std::string& text);
}  // namespace tw::host
