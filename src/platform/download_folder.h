#pragma once
// Downloads without the native host: the bytes are written into the user's Downloads folder
// under a cleaned file name; an existing file is never replaced ("name (2).ext" and so on).
#include <string>

#include "core/storage/download_sink.h"

namespace tw::platform {
class DownloadFolder final : public DownloadSink {
 public:
  // Empty folder: the platform's Downloads folder (XDG_DOWNLOAD_DIR on Linux).
  explicit DownloadFolder(std::string folder = {});
  void offer(const std::string& file_name, const std::vector<std::uint8_t>& bytes) override;
  // Where the last offer was written.
  const std::string& last_path() const { return last_path_; }

 private:
  std::string folder_;
  std::string last_path_;
};
}  // namespace tw::platform
