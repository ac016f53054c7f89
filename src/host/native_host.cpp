#include "host/native_host.h"

namespace tw::host {
Json run_command(const std::string& name, const Json&) {
  throw HostError("unknown command: " + name);
}
}  // namespace tw::host
