#pragma once
// Where exported bytes go when there is no native host: offered to the user as a download.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {
class DownloadSink {
 public:
  virtual ~DownloadSink() = default;
  // Throws UserError when the bytes cannot be kept.
  virtual void offer(const std::string& file_name, const std::vector<std::uint8_t>& bytes) = 0;
};
}  // namespace tw
