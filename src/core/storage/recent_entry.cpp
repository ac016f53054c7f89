/*
 * Converts project listings to and from JSON and merges two of them into one list. Reading is
 * lenient, so a damaged field costs only that field and not the whole listing. Merging first
 * settles duplicates by path, then sorts by time.
 */
#include "core/storage/recent_entry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/util/jsnum.h"

namespace tw {
Json recent_entry_to_json(const RecentEntry& entry) {
  Json out = Json::object();
  out["key"] = entry.key;
  out["name"] = entry.name;
  out["path"] = entry.path;
  // Left out rather than written as null; time_field reads the missing field back as no time.
  if (entry.at) out["at"] = *entry.at;
  return out;
}

Json listing_to_json(const std::vector<RecentEntry>& entries) {
  Json out = Json::array();
  for (const auto& entry : entries) out.push_back(recent_entry_to_json(entry));
  return out;
}

namespace {
std::optional<std::int64_t> time_field(const Json& object) {
  auto it = object.find("at");
  if (it == object.end() || !it->is_number()) return std::nullopt;
  double ms = it->get<double>();
  // The clamp below can't repair a NaN, and converting one to an integer is undefined.
  if (!std::isfinite(ms)) return std::nullopt;
  // Far beyond any real time stamp; keeps the conversion defined.
  ms = std::clamp(ms, -9.0e15, 9.0e15);
  return static_cast<std::int64_t>(std::trunc(ms));
}
}  // namespace

std::vector<RecentEntry> listing_from_json(const Json& value) {
  std::vector<RecentEntry> out;
  if (!value.is_array()) return out;
  for (const auto& item : value) {
    if (!item.is_object()) continue;
    RecentEntry entry;
    entry.key = js::string_field(item, "key");
    entry.name = js::string_field(item, "name");
    entry.path = js::string_field(item, "path");
    entry.at = time_field(item);
    out.push_back(std::move(entry));
  }
  return out;
}

std::vector<RecentEntry> merge_listings(const std::vector<RecentEntry>& saved,
                                        const std::vector<RecentEntry>& recent) {
  std::vector<RecentEntry> merged;
  std::unordered_map<std::string, std::size_t> by_path;
  auto add = [&](const RecentEntry& entry) {
    if (entry.path.empty()) return;
    // merged.size() is the index the entry gets if it is pushed next. Indexes stay valid when the
    // vector grows, where pointers would not.
    auto [it, inserted] = by_path.emplace(entry.path, merged.size());
    if (inserted) {
      // With times 100 held and 200 new the new entry takes over; with equal times, or none on
      // either side, the held one stays.
      merged.push_back(entry);
    } else if (entry.at.value_or(0) > merged[it->second].at.value_or(0)) {
      merged[it->second] = entry;
    }
  };
  for (const auto& entry : saved) add(entry);
  for (const auto& entry : recent) add(entry);
  // Sorting comes last because it moves entries and so makes the indexes in by_path stale.
  std::stable_sort(merged.begin(), merged.end(), [](const RecentEntry& a, const RecentEntry& b) {
    return a.at.value_or(0) > b.at.value_or(0);
  });
  return merged;
}
}  // namespace tw
