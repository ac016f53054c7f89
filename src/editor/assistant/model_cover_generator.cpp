#include "editor/assistant/model_cover_generator.h"

#include <QPointer>
#include <QTimer>

#include "core/assistant/cover_generator.h"
#include "core/util/user_error.h"
#include "editor/assistant/ai_services.h"
#include "platform/cover_image_probe.h"
#include "platform/qt_http_client.h"

namespace tw::editor {
namespace {
// One request at a time, on the interface thread. A newer start() or cancel() makes every
// answer of an earlier request stale: it is dropped, so a closed or reopened dialog never
// receives an old cover.
class ModelCoverGenerator final : public CoverGenerator {
 public:
  bool ready() const override { return ai_configured(aiServices().load()); }

  void start(const ProjectDocument& project, const std::string& /*sceneId*/, Done done) override {
    cancel();
    const unsigned token = ++token_;
    auto deliver = [this, token, done](std::string bytes, std::string error) {
      if (token != token_) return;
      call_.reset();
      done(std::move(bytes), std::move(error));
    };
    try {
      call_ = generate_cover(http_, project, aiServices().load(), platform::probe_cover_image,
                             [deliver](const CoverOutcome& o) {
                               if (o.cancelled) return;
                               if (!o.cover) return deliver({}, o.error);
                               const auto bytes = cover_bytes(*o.cover);
                               if (!bytes) return deliver({}, "封面图读取失败");
                               deliver(*bytes, {});
                             });
    } catch (const UserError& e) {
      // Refused before sending: answer after start() returns, as a sent request would.
      const std::string message = e.what();
      QTimer::singleShot(0, [deliver, message] { deliver({}, message); });
    }
  }

  void cancel() override {
    ++token_;
    if (call_) call_->cancel();
    call_.reset();
  }

 private:
  platform::QtHttpClient http_;
  std::shared_ptr<HttpCall> call_;
  unsigned token_ = 0;
};
}  // namespace

std::shared_ptr<CoverGenerator> model_cover_generator() {
  return std::make_shared<ModelCoverGenerator>();
}
}  // namespace tw::editor
