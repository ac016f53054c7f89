#pragma once
#include <stdexcept>
#include <string>

namespace tw {
// A user's mistake or a refused operation, carrying one Simplified Chinese message.
// Views catch it at the edge and show it; it never ends the program.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};
}  // namespace tw
