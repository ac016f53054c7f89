#pragma once
// One HTTP POST whose answer body arrives in pieces, behind an interface so the assistant's core
// stays free of any network library. The platform layer implements it over Qt.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {
// Defaults of the language-model client: 300 s without a byte ends a request, and so does an
// answer body over 32 MiB.
inline constexpr int kHttpInactivitySeconds = 300;
inline constexpr std::int64_t kHttpBodyLimit = std::int64_t(32) << 20;

struct HttpRequest {
  std::string method = "POST";  // or "GET" (the body is not sent)
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Milliseconds without any byte received before the request is ended as a timeout.
  int inactivityMs = kHttpInactivitySeconds * 1000;
  // Most bytes of answer body accepted; one more ends the request.
  std::int64_t bodyLimit = kHttpBodyLimit;
  // Milliseconds the whole request may take before it ends as a timeout; 0: no limit.
  int totalMs = 0;
  // Redirects stay on the same origin; with this also to any https:// address without user-info.
  bool httpsRedirects = false;
};

struct HttpHead {
  int status = 0;
  std::string contentType;
};

enum class HttpFailure {
  None,       // an answer arrived (any status)
  Cancelled,  // the caller called cancel()
  Timeout,    // inactivityMs passed without a byte
  TooLarge,   // the body passed bodyLimit
  Refused,    // not sent: an address the client will not open (reason says why)
  Transport,  // connection, TLS, redirect or protocol failure (reason from the network layer)
};

struct HttpOutcome {
  HttpFailure failure = HttpFailure::None;
  std::string reason;
};

// Callbacks run on the thread that called post(), in this order: head (once, when the status is
// known), data (each piece as it arrives), done (exactly once, never from inside post()).
struct HttpHandlers {
  std::function<void(const HttpHead&)> onHead;
  std::function<void(std::string_view bytes)> onData;
  std::function<void(const HttpOutcome&)> onDone;
};

// A running request. cancel() is safe at any time, also after the end; a request that is still
// running then ends with HttpFailure::Cancelled (done may run inside cancel()).
class HttpCall {
 public:
  virtual ~HttpCall() = default;
  virtual void cancel() = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::shared_ptr<HttpCall> post(const HttpRequest& request, HttpHandlers handlers) = 0;
};
}  // namespace tw
