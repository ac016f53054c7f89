#pragma once
// CredentialStore over QtKeychain (the system's secret service), never with its insecure file
// fallback. Each service's key is read once per run and kept in memory; writes go through at
// once. Without a secret service every key stays in memory for this run only (SessionOnly).
// Needs a QCoreApplication; use from the thread that created it.
//
// Two ways to use it: blocking (the CLI: a read runs its job on a local event loop), or
// asynchronous (the editor: preload() starts every read as a job and returns at once, read()
// only ever answers from memory, and writes never wait).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assistant/credential_store.h"

namespace tw::platform {
class KeychainCredentialStore final : public CredentialStore {
 public:
  enum class Mode { Blocking, Asynchronous };
  // service: the keychain's service name ("tilwick-ai" by default).
  explicit KeychainCredentialStore(std::string service = "tilwick-ai", Mode mode = Mode::Blocking);
  std::optional<std::string> read(const std::string& provider) override;
  void write(const std::string& provider, const std::string& key) override;
  CredentialPlace place() const override;

  // Starts reading the given services' keys; done runs on this thread once all have answered
  // (right away when nothing is left to read). The window never waits for it.
  void preload(const std::vector<std::string>& providers, std::function<void()> done);
  // True once every service asked for by preload() has answered.
  bool loaded() const { return state_->pending == 0; }

 private:
  struct State {
    bool available = true;
    int pending = 0;
    std::map<std::string, std::optional<std::string>> cache;
    std::vector<std::function<void()>> waiting;
  };
  std::string service_;
  Mode mode_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};
}  // namespace tw::platform
