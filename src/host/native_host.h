#pragma once
// The ten native commands, as plain functions over JSON arguments.
// A failed command throws HostError carrying one string: prefix, ": ", the system's text.
#include <stdexcept>
#include <string>

#include "core/util/json.h"

namespace tw::host {
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

// Runs one native command by name; unknown names fail with a HostError.
Json run_command(const std::string& name, const Json& args);
}  // namespace tw::host
