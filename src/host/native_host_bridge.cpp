/*
 * Connects the storage service to the host by direct calls, so a HostError reaches the caller as
 * an ordinary C++ exception, with no message format in between.
 */
#include "host/native_host_bridge.h"

#include <QtGlobal>

#include "host/host_paths.h"
#include "host/native_host.h"

namespace tw::host {
Json NativeHostBridge::call(const std::string& command, const Json& args) {
  return run_command(command, args);
}

bool NativeHostBridge::path_exists(const std::string& path) {
  return anything_at(fs_path(path));
}

std::string NativeHostBridge::shell_name() const {
  return std::string("Qt ") + qVersion();
}
}  // namespace tw::host
