#pragma once
// HttpClient over QNetworkAccessManager, on the thread that creates it (the interface thread in
// the editor; the CLI needs only a QCoreApplication). Only http:// and https:// are opened,
// redirects stay on the same origin, TLS errors are never ignored.
#include <memory>

#include "core/assistant/http_client.h"

class QNetworkAccessManager;

namespace tw::platform {
class QtHttpClient final : public HttpClient {
 public:
  QtHttpClient();
  ~QtHttpClient() override;
  std::shared_ptr<HttpCall> post(const HttpRequest& request, HttpHandlers handlers) override;

 private:
  std::unique_ptr<QNetworkAccessManager> manager_;
};

// Runs the event loop until done() returns true (for the CLI and tests).
void run_until(const std::function<bool()>& done);
}  // namespace tw::platform
