#pragma once
// The cover picture: one image-generation request, the picture taken from Base64 data or
// downloaded from the returned address under strict rules (https only, http only to the cover
// host itself; no user-info, key or cookies; at most 20 MB in 60 s), and counted only when it
// decodes as an image of at most 4096 × 4096.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/assistant/ai_settings.h"
#include "core/assistant/http_client.h"
#include "core/model/document.h"
#include "core/util/json.h"

namespace tw {
inline constexpr std::int64_t kCoverByteLimit = std::int64_t(20) << 20;
inline constexpr int kCoverDownloadMs = 60000;
inline constexpr int kCoverMaxSide = 4096;

struct CoverImage {
  int width = 0, height = 0;
  std::string mediaType;  // "image/png", "image/jpeg", …
};
// Decodes the bytes; nullopt when they are not a picture or it is larger than 4096 × 4096.
using CoverImageProbe = std::function<std::optional<CoverImage>(std::string_view bytes)>;

struct CoverResult {
  std::string url;     // a data address of the picture
  std::string prompt;  // the text sent
  int width = 0, height = 0;
};
struct CoverOutcome {
  std::optional<CoverResult> cover;
  std::string error;
  bool cancelled = false;
};

std::string cover_prompt(const ProjectDocument& doc);
// The image address of a cover base address.
std::string cover_endpoint(const std::string& base);
// The request body; responseFormat empty leaves response_format out.
Json cover_body(const std::string& model, const std::string& prompt, const std::string& responseFormat);
bool is_seedream(const std::string& model);
// Whether a returned picture address may be fetched: https:// without user-info, or http://
// to the host (and port) of the cover address itself.
bool cover_download_allowed(const std::string& url, const std::string& coverBase);
inline constexpr const char* kCoverHttpsOnlyText =
    "封面图下载失败：只接受 https:// 图片地址（图片地址可能不允许跨域）";

// The picture bytes a cover's data address carries; nullopt when it carries none.
std::optional<std::string> cover_bytes(const CoverResult& cover);

// Throws UserError before sending (no key, no cover model, a key that may not go to the
// address). done runs once, later, on the calling thread; cancel through the returned call.
std::shared_ptr<HttpCall> generate_cover(HttpClient& http, const ProjectDocument& doc,
                                         const AiSettings& settings, CoverImageProbe probe,
                                         std::function<void(const CoverOutcome&)> done,
                                         int timeoutSeconds = kHttpInactivitySeconds);
}  // namespace tw
