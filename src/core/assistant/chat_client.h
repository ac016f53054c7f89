#pragma once
// The chat-completions client: one POST per model turn through an HttpClient, streamed as
// server-sent events when a delta listener is given. Errors carry the Chinese messages the
// assistant shows; a message built from a response or a transport error never holds the key.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/assistant/ai_settings.h"
#include "core/assistant/chat_stream.h"
#include "core/assistant/http_client.h"
#include "core/util/json.h"

namespace tw {
// The chat address of a base address; throws UserError "还没有填写 API 地址".
std::string chat_endpoint(const std::string& baseUrl);

// The message for a status outside 200..299 and its response body.
std::string status_error_text(int status, const std::string& body);

// True when a key may travel to url: https://, or http:// to localhost, 127.0.0.0/8 or [::1].
bool key_may_go_to(const std::string& url);
inline constexpr const char* kKeyNeedsHttpsText =
    "API Key 只能发往 https:// 地址（本机 localhost / 127.0.0.1 可以用 http://），请检查 API 地址";

// text with every occurrence of the key replaced by "***".
std::string hide_key(std::string text, const std::string& key);

struct ChatOptions {
  Json tools = Json::array();
  int maxTokens = 1200;
  ChatDeltaListener onDelta;  // given: the request streams
  int timeoutSeconds = kHttpInactivitySeconds;
  std::int64_t bodyLimit = kHttpBodyLimit;
};

struct ChatReply {
  Json message;
  std::optional<Json> usage;
};

// Ok, or the error message; cancelled tells the caller's own cancel apart from every failure.
struct ChatOutcome {
  std::optional<ChatReply> reply;
  std::string error;
  bool cancelled = false;
};

// The request exactly as it would be sent (address and body; the headers hold the key).
// Throws UserError for a missing key or address, or a key that may not go there.
HttpRequest chat_http_request(const AiSettings& settings, const Json& messages, const ChatOptions& options);

// Sends one request; done runs once on the calling thread. Throws UserError (nothing sent) as
// chat_http_request does. Cancel through the returned call: done then gets "请求已取消".
std::shared_ptr<HttpCall> chat_request(HttpClient& http, const AiSettings& settings, const Json& messages,
                                       ChatOptions options, std::function<void(const ChatOutcome&)> done);

// The connection test: "回复两个字：可用", 16 tokens, not streamed. done gets the status line of the
// settings page ("连接成功 · {ms}ms · 模型回复「…」[ · {n} tokens]") or the error message.
struct AiTestResult {
  bool ok = false;
  bool cancelled = false;
  std::string text;  // the status line (ok) or the error message
};
std::shared_ptr<HttpCall> test_connection(HttpClient& http, const AiSettings& settings,
                                          std::function<void(const AiTestResult&)> done,
                                          int timeoutSeconds = kHttpInactivitySeconds);
Json connection_test_messages();

// The image test: one user message with "这张图是什么颜色？只回颜色名。" and the 16 × 16 red
// picture (a data address), 16 tokens, not streamed. done gets "能读图 · {ms}ms · 它看到「…」",
// "读图失败：…" or, when the request itself failed, the page's text for it. Without a picture
// (nullopt) throws UserError kVisionProbeMissingText; otherwise as chat_http_request.
inline constexpr const char* kVisionProbeMissingText = "当前环境画不出测试图";
std::shared_ptr<HttpCall> test_vision(HttpClient& http, const AiSettings& settings,
                                      const std::optional<std::string>& pictureDataUrl,
                                      std::function<void(const AiTestResult&)> done,
                                      int timeoutSeconds = kHttpInactivitySeconds);
Json vision_test_messages(const std::string& pictureDataUrl);
// The status line of a failed image-test request.
std::string vision_request_failure_text(const std::string& message);
}  // namespace tw

namespace tw {
// The image test's verdict on a reply: "红" anywhere, or red / scarlet / crimson at the start of
// a word, ignoring case ("Crimson" passes, "required" does not).
bool vision_reply_passes(const std::string& reply);
}  // namespace tw
