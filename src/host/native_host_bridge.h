#pragma once
// The storage service's way to the native host when both run in one process.
#include "core/storage/host_bridge.h"

namespace tw::host {
class NativeHostBridge final : public HostBridge {
 public:
  Json call(const std::string& command, const Json& args) override;
  bool path_exists(const std::string& path) override;
  std::string shell_name() const override;
};
}  // namespace tw::host
