#pragma once
// CredentialStore over QtKeychain (the system's secret service), never with its insecure file
// fallback. Each service's key is read once per run and kept in memory; writes go through at
// once. Without a secret service every key stays in memory for this run only (SessionOnly).
// Needs a QCoreApplication; use from the thread that created it.
#include <map>
#include <optional>
#include <string>

#include "core/assistant/credential_store.h"

namespace tw::platform {
class KeychainCredentialStore final : public CredentialStore {
 public:
  // service: the keychain's service name ("tilwick-ai" by default).
  explicit KeychainCredentialStore(std::string service = "tilwick-ai");
  std::optional<std::string> read(const std::string& provider) override;
  void write(const std::string& provider, const std::string& key) override;
  CredentialPlace place() const override;

 private:
  std::string service_;
  bool available_ = true;
  std::map<std::string, std::optional<std::string>> cache_;
};
}  // namespace tw::platform
