#pragma once
// One project in a listing: the recent list, the project folder, or the start screen's merge.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/json.h"

namespace tw {
struct RecentEntry {
  std::string key;                 // identity: the file path with the host, the project id without it
  std::string name;                // shown to the user
  std::string path;                // the file path, or the key-value store's label
  std::optional<std::int64_t> at;  // milliseconds since 1970; none when missing or not a number
};

// {key, name, path, at} in that order (at omitted when none).
Json recent_entry_to_json(const RecentEntry& entry);
Json listing_to_json(const std::vector<RecentEntry>& entries);
// A value that is not an array gives an empty list; elements that are not objects are skipped;
// fields that are not texts read as empty texts.
std::vector<RecentEntry> listing_from_json(const Json& value);

// The start screen's list: the saved entries, then the recent ones, merged by path (an entry
// without a path is skipped; a later entry replaces the held one only when its time is greater,
// keeping the held one's place), then ordered by time, newest first, equal times in merged order.
std::vector<RecentEntry> merge_listings(const std::vector<RecentEntry>& saved,
                                        const std::vector<RecentEntry>& recent);
}  // namespace tw
