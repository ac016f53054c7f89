#pragma once
// A refused editor command: a user mistake with its Chinese message, shown as "✗ {message}".
#include <string>

#include "core/util/user_error.h"

namespace tw {
class CommandError : public UserError {
 public:
  explicit CommandError(const std::string& message) : UserError(message) {}
};
}  // namespace tw
