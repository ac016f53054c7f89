// The recent-projects list as native commands.
#include "core/util/clock.h"
#include "host/host_paths.h"
#include "host/native_host.h"
#include "host/recent_list.h"

namespace tw::host {
Json list_recent_projects() {
  Json out = Json::array();
  for (const auto& e : read_recent())
    out.push_back(Json{{"key", e.key}, {"name", e.name}, {"path", e.path}, {"at", e.at}});
  return out;
}

// Moves or adds an entry at the front: with A, B, C stored, remembering C gives C, A, B. A
// thirteenth path pushes out the last one.
void remember_project(const std::string& raw_path, const std::string& name) {
  std::string path = stripped_path(raw_path);
  // Taken before the read and held past the write; otherwise another command's entry written in
  // between would be overwritten.
  RecentListLock lock;
  std::vector<RecentFileEntry> recent = read_recent();
  std::erase_if(recent, [&](const RecentFileEntry& e) { return e.path == path; });
  std::int64_t now = app_clock().now_ms();
  recent.insert(recent.begin(),
                RecentFileEntry{path, name, path, now < 0 ? 0 : static_cast<std::uint64_t>(now)});
  if (recent.size() > kRecentLimit) recent.resize(kRecentLimit);
  write_recent(recent);
}
}  // namespace tw::host
