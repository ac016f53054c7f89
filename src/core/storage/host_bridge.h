#pragma once
// The editor's way to the native host: named commands with a JSON object of arguments. A failed
// command throws UserError carrying the host's error string unchanged.
#include <string>

#include "core/util/json.h"

namespace tw {
class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual Json call(const std::string& command, const Json& args) = 0;
  // True when a file, folder or link of any kind is at path. A path whose state cannot be told
  // throws UserError (so a caller never takes an unknown path for a free one).
  virtual bool path_exists(const std::string& path) = 0;
  // The window shell's name, shown in the runtime label.
  virtual std::string shell_name() const = 0;
};
}  // namespace tw
