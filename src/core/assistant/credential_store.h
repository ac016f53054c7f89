#pragma once
// Where the assistant keeps one API key per service: the system's protected store when there is
// one, else memory for this run only. Never a plain file.
#include <map>
#include <optional>
#include <string>

namespace tw {
enum class CredentialPlace {
  SystemKeyring,  // the platform's secret service
  SessionOnly,    // no secret service: keys live until the program ends
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // The key stored for a service, nothing when none. Errors of the secret service count as none.
  virtual std::optional<std::string> read(const std::string& provider) = 0;
  // Stores (or with an empty key removes) a service's key.
  virtual void write(const std::string& provider, const std::string& key) = 0;
  virtual CredentialPlace place() const = 0;
};

// Keys in memory for this run only.
class SessionCredentialStore final : public CredentialStore {
 public:
  std::optional<std::string> read(const std::string& provider) override {
    auto it = keys_.find(provider);
    if (it == keys_.end()) return std::nullopt;
    return it->second;
  }
  void write(const std::string& provider, const std::string& key) override {
    if (key.empty())
      keys_.erase(provider);
    else
      keys_[provider] = key;
  }
  CredentialPlace place() const override { return CredentialPlace::SessionOnly; }

 private:
  std::map<std::string, std::string> keys_;
};

// Shown where keys are edited when the store is SessionOnly, and after saving there.
inline constexpr const char* kSessionOnlyKeyNote =
    "本机没有可用的系统密钥库：API Key 只保留到程序关闭，不会写到磁盘上。";
inline constexpr const char* kSessionOnlySavedText = "已保存；API Key 只保留到程序关闭（本机没有系统密钥库）";
}  // namespace tw
