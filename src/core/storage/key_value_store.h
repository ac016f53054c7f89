#pragma once
// A persistent store of string values under string keys (preferences and, without the native
// host, the projects themselves). Failures throw UserError with a Chinese message.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw {
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, const std::string& value) = 0;
  virtual void remove(const std::string& key) = 0;
  // Every key that begins with prefix, in ascending byte order.
  virtual std::vector<std::string> keys_with_prefix(const std::string& prefix) const = 0;
  // Reads one key's value (nothing when absent) and stores change(value) in its place, as one
  // transaction: two programs changing the same key at once both keep their change. When change
  // throws, nothing is written and the exception reaches the caller.
  using Change = std::function<std::string(const std::optional<std::string>& value)>;
  virtual void update(const std::string& key, const Change& change) = 0;
};
}  // namespace tw
