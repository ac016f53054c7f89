/*
 * Sends chat requests to an OpenAI-compatible service and turns whatever comes back into a reply
 * or a Chinese error text. A request is built and checked first, then its response is gathered
 * either by a stream reader or as a plain body, and one finishing function judges the transport
 * result, the status and the content in that order. The state of a call is shared by its HTTP
 * handlers. Two small probes, one for the connection and one for picture reading, run over the
 * same path and word their results for display.
 */
#include "core/assistant/chat_client.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The host of an http(s) address, lower case, brackets kept for IPv6; empty when unreadable.
std::string host_of(const std::string& url, std::size_t schemeEnd) {
  // The caller passes the length of the scheme prefix, 8 for https and 7 for http.
  std::string rest = url.substr(schemeEnd);
  std::size_t end = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, end);
  // Anything before the last '@' is user information, not the host: localhost@other yields other,
  // so a loopback name placed in front does not count.
  if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  // An IPv6 address contains colons itself, so it is cut at the closing bracket instead of at the
  // port's colon. Without that bracket the result is empty, which key_may_go_to refuses.
  if (!authority.empty() && authority[0] == '[') {
    auto close = authority.find(']');
    return close == std::string::npos ? std::string() : lower(authority.substr(0, close + 1));
  }
  return lower(authority.substr(0, authority.find(':')));
}

bool loopback_v4(const std::string& host) {
  // Four decimal parts, the first 127.
  int parts = 0;
  std::size_t i = 0;
  std::string first;
  while (i <= host.size()) {
    std::size_t dot = host.find('.', i);
    std::string part = host.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    // The length limit also keeps stoi below within range, so it cannot throw once the digits are
    // checked.
    if (part.empty() || part.size() > 3) return false;
    for (char c : part)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (std::stoi(part) > 255) return false;
    if (parts == 0) first = part;
    ++parts;
    if (dot == std::string::npos) break;
    i = dot + 1;
  }
  return parts == 4 && first == "127";
}

std::string transport_text(const HttpOutcome& o, const HttpRequest& request) {
  switch (o.failure) {
    case HttpFailure::Cancelled:
      return "请求已取消";
    case HttpFailure::Timeout:
      // Rounds up to whole seconds, so 1500 ms is reported as 2 and not as 1.
      return "模型服务 " + std::to_string((request.inactivityMs + 999) / 1000) +
             " 秒没有响应，已中止，可以再试一次";
    case HttpFailure::TooLarge:
      // The shift turns bytes into whole megabytes; a limit under one megabyte would read 0 and is
      // shown as 1.
      return "模型服务返回的数据超过 " + std::to_string(std::max<std::int64_t>(1, request.bodyLimit >> 20)) +
             " MB，已中止";
    case HttpFailure::Refused:
      return o.reason;
    default:
      return "连不上模型服务：" + o.reason + "（检查网络 / Base URL / 是否被代理拦截）";
  }
}

// A non-streamed answer: the first choice's message and the usage.
ChatOutcome whole_reply(const std::string& body) {
  ChatOutcome out;
  Json j = try_parse_json(body);
  if (j.is_discarded()) {
    out.error = "模型返回的不是合法 JSON，可能被代理/网关改写了响应";
    return out;
  }
  const Json* message = nullptr;
  // Each level is checked for presence and type before it is indexed, since a service may send any
  // shape. For example, an empty choices array ends in the error below instead of an access past
  // its end.
  if (j.is_object() && j.contains("choices") && j["choices"].is_array() && !j["choices"].empty() &&
      j["choices"][0].is_object() && j["choices"][0].contains("message") &&
      j["choices"][0]["message"].is_object())
    message = &j["choices"][0]["message"];
  if (!message) {
    out.error = "模型没有返回内容（choices 为空）";
    return out;
  }
  // Copies the message out, because the pointer refers into the local JSON value that ends with
  // this function.
  ChatReply reply{*message, std::nullopt};
  if (j.contains("usage") && j["usage"].is_object()) reply.usage = j["usage"];
  out.reply = std::move(reply);
  return out;
}

// Everything one call needs until it ends. The three handlers hold it through a shared pointer, so
// it outlives chat_request. A null reader means that the body is being collected as plain text.
struct ChatState {
  HttpRequest request;
  std::string key;
  bool streaming = false;
  ChatDeltaListener onDelta;
  std::function<void(const ChatOutcome&)> done;
  HttpHead head;
  bool wholeJson = false;  // streamed request answered with a plain JSON body
  std::string body;
  std::unique_ptr<ChatStreamReader> reader;
};

// Takes one of several exits, and each calls done once. A transport failure is judged first
// because head may then be unset or the body incomplete. Error texts pass through hide_key, since
// a service's answer may quote the key.
void finish(ChatState& st, const HttpOutcome& o) {
  ChatOutcome out;
  if (o.failure != HttpFailure::None) {
    out.cancelled = o.failure == HttpFailure::Cancelled;
    out.error = hide_key(transport_text(o, st.request), st.key);
    st.done(out);
    return;
  }
  const std::string& raw = st.reader ? st.reader->raw() : st.body;
  if (st.head.status < 200 || st.head.status > 299) {
    out.error = hide_key(status_error_text(st.head.status, raw), st.key);
    st.done(out);
    return;
  }
  if (!st.reader) {
    out = whole_reply(st.body);
    // The listener expected pieces but the service answered in one JSON body, so the reasoning and
    // then the content are handed over as one delta each.
    if (out.reply && st.streaming && st.onDelta) {
      const Json& m = out.reply->message;
      if (m.contains("reasoning_content") && m["reasoning_content"].is_string() &&
          !m["reasoning_content"].get<std::string>().empty())
        st.onDelta(ChatDeltaKind::Reasoning, m["reasoning_content"].get<std::string>());
      if (m.contains("content") && m["content"].is_string() && !m["content"].get<std::string>().empty())
        st.onDelta(ChatDeltaKind::Content, m["content"].get<std::string>());
    }
    st.done(out);
    return;
  }
  if (auto m = st.reader->finish()) {
    out.reply = ChatReply{*m, st.reader->usage()};
  } else {
    // The reader found no message, yet the response may be an ordinary JSON answer sent under
    // another content type, so the raw bytes are tried as a whole reply before giving up.
    ChatOutcome whole = whole_reply(st.reader->raw());
    if (whole.reply)
      out = std::move(whole);
    else
      out.error = "模型没有返回内容（流式响应为空）";
  }
  st.done(out);
}
}  // namespace

// Accepts either a base address or the full endpoint: a base ending in /v1/ gains chat/completions
// after one slash, and an address already ending in /chat/completions is kept. A blank one throws
// UserError.
std::string chat_endpoint(const std::string& baseUrl) {
  std::string u = js::trim(baseUrl);
  while (!u.empty() && u.back() == '/') u.pop_back();
  if (u.empty()) throw UserError("还没有填写 API 地址");
  if (ends_with(u, "/chat/completions")) return u;
  return u + "/chat/completions";
}

std::string status_error_text(int status, const std::string& body) {
  switch (status) {
    case 401:
      return "API Key 无效或已过期（401）";
    case 402:
      return "账户余额不足（402）";
    case 403:
      return "该密钥没有访问权限（403）";
    case 404:
      return "接口地址不存在（404），检查 Base URL 是否少了 /v1";
    case 429:
      return "请求过于频繁或额度用尽（429），稍后再试";
    default:
      break;
  }
  // Checked after the switch, so every status from 500 up shares one text without the body, while
  // the remaining ones quote up to 200 units of it.
  if (status >= 500) return "模型服务暂时不可用（" + std::to_string(status) + "）";
  std::string text = "请求失败（" + std::to_string(status) + "）";
  if (!body.empty()) text += "：" + js::utf16_cut(body, 200);
  return text;
}

// Decides whether the key may be sent to an address: https needs a readable host, and plain http
// is accepted for loopback hosts alone, which is what lets a local model server work. Any other
// scheme is refused.
bool key_may_go_to(const std::string& url) {
  std::string u = lower(js::trim(url));
  if (u.rfind("https://", 0) == 0) return !host_of(u, 8).empty();
  if (u.rfind("http://", 0) != 0) return false;
  std::string host = host_of(u, 7);
  return host == "localhost" || host == "[::1]" || loopback_v4(host);
}

std::string hide_key(std::string text, const std::string& key) {
  // An empty key would be found at position 0 every time, and the loop below would never end.
  if (key.empty()) return text;
  for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), "***");
  return text;
}

HttpRequest chat_http_request(const AiSettings& settings, const Json& messages, const ChatOptions& options) {
  const std::string key = js::trim(settings.apiKey);
  if (key.empty()) throw UserError("还没有配置 API Key（系统设置 → AI 大模型）");
  HttpRequest r;
  r.url = chat_endpoint(settings.baseUrl);
  // The check runs on the final endpoint, the address that is really posted to, and before the key
  // is placed in a header.
  if (!key_may_go_to(r.url)) throw UserError(kKeyNeedsHttpsText);
  Json body = Json::object();
  body["model"] = js::trim(settings.model);
  body["messages"] = messages;
  body["temperature"] = std::isfinite(settings.temperature) ? settings.temperature : 0.3;
  body["max_tokens"] = options.maxTokens;
  // Streaming is asked for exactly when a delta listener was given; there is no separate switch.
  body["stream"] = bool(options.onDelta);
  if (options.tools.is_array() && !options.tools.empty()) {
    body["tools"] = options.tools;
    body["tool_choice"] = "auto";
  }
  r.body = dump_json(body);
  r.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + key}};
  // Zero or a negative timeout becomes one second.
  r.inactivityMs = std::max(1, options.timeoutSeconds) * 1000;
  r.bodyLimit = options.bodyLimit;
  return r;
}

// Errors in the settings are thrown to the caller while the request is built, before anything is
// sent, and done is not called for them. Later results arrive through done.
std::shared_ptr<HttpCall> chat_request(HttpClient& http, const AiSettings& settings, const Json& messages,
                                       ChatOptions options, std::function<void(const ChatOutcome&)> done) {
  auto st = std::make_shared<ChatState>();
  // Must come before onDelta is moved out of options below, because the request's stream flag is
  // taken from it.
  st->request = chat_http_request(settings, messages, options);
  st->key = js::trim(settings.apiKey);
  st->streaming = bool(options.onDelta);
  st->onDelta = std::move(options.onDelta);
  st->done = std::move(done);
  HttpHandlers h;
  h.onHead = [st](const HttpHead& head) {
    st->head = head;
    const bool ok = head.status >= 200 && head.status <= 299;
    // Error answers and plain JSON get no reader, so their bytes collect in body, where finish
    // reads them for the status text or as a whole reply.
    if (st->streaming && ok && lower(head.contentType).find("application/json") == std::string::npos)
      st->reader = std::make_unique<ChatStreamReader>(st->onDelta);
  };
  h.onData = [st](std::string_view bytes) {
    if (st->reader)
      st->reader->feed(bytes);
    else
      st->body.append(bytes);
  };
  h.onDone = [st](const HttpOutcome& o) { finish(*st, o); };
  return http.post(st->request, std::move(h));
}

Json connection_test_messages() {
  return Json::array({Json{{"role", "user"}, {"content", "回复两个字：可用"}}});
}

// Sets no delta listener, so the answer comes as one body. Any reply with a message counts as
// success, even one without text, which is displayed as OK.
std::shared_ptr<HttpCall> test_connection(HttpClient& http, const AiSettings& settings,
                                          std::function<void(const AiTestResult&)> done, int timeoutSeconds) {
  ChatOptions o;
  o.maxTokens = 16;
  o.timeoutSeconds = timeoutSeconds;
  const auto start = std::chrono::steady_clock::now();
  return chat_request(http, settings, connection_test_messages(), o, [done, start](const ChatOutcome& out) {
    AiTestResult r;
    r.cancelled = out.cancelled;
    if (!out.reply) {
      r.text = out.error;
      done(r);
      return;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const Json& m = out.reply->message;
    std::string reply =
        m.contains("content") && m["content"].is_string() ? m["content"].get<std::string>() : "";
    reply = js::utf16_cut(js::trim(reply), 40);
    r.ok = true;
    // Adding 0.5 before the cast rounds to the nearest millisecond: 812.6 becomes 813.
    r.text = "连接成功 · " + std::to_string(static_cast<long long>(ms + 0.5)) + "ms · 模型回复「" +
             (reply.empty() ? std::string("OK") : reply) + "」";
    if (out.reply->usage && out.reply->usage->contains("total_tokens") &&
        (*out.reply->usage)["total_tokens"].is_number())
      r.text += " · " + js::format_number((*out.reply->usage)["total_tokens"].get<double>()) + " tokens";
    done(r);
  });
}

Json vision_test_messages(const std::string& pictureDataUrl) {
  Json parts = Json::array();
  parts.push_back(Json{{"type", "text"}, {"text", "这张图是什么颜色？只回颜色名。"}});
  parts.push_back(Json{{"type", "image_url"}, {"image_url", Json{{"url", pictureDataUrl}}}});
  return Json::array({Json{{"role", "user"}, {"content", parts}}});
}

// Rewords failures that look like a refused picture and returns others unchanged. A status of 400
// is recognised because status_error_text writes the number into its message. The search ignores
// case, but the quoted text keeps its original form.
std::string vision_request_failure_text(const std::string& message) {
  const std::string l = lower(message);
  for (const char* word : {"400", "invalid", "image", "vision", "content"})
    if (l.find(word) != std::string::npos)
      return "这个模型不接受图片输入（" + js::utf16_cut(message, 60) + "）——换成带「看图」标记的服务商";
  return message;
}

std::shared_ptr<HttpCall> test_vision(HttpClient& http, const AiSettings& settings,
                                      const std::optional<std::string>& pictureDataUrl,
                                      std::function<void(const AiTestResult&)> done, int timeoutSeconds) {
  // Without a picture there is nothing to ask about, so this throws before any request is made.
  if (!pictureDataUrl) throw UserError(kVisionProbeMissingText);
  ChatOptions o;
  o.maxTokens = 16;
  o.timeoutSeconds = timeoutSeconds;
  const auto start = std::chrono::steady_clock::now();
  return chat_request(
      http, settings, vision_test_messages(*pictureDataUrl), o, [done, start](const ChatOutcome& out) {
        AiTestResult r;
        r.cancelled = out.cancelled;
        if (!out.reply) {
          // A cancelled test keeps its own message, so the user's stop is not reported as a
          // refused picture.
          r.text = out.cancelled ? out.error : vision_request_failure_text(out.error);
          done(r);
          return;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const Json& m = out.reply->message;
        std::string reply =
            m.contains("content") && m["content"].is_string() ? m["content"].get<std::string>() : "";
        reply = js::utf16_cut(js::trim(reply), 40);
        // Unlike the connection test, a reply alone is not enough: a model may accept the request
        // without seeing the picture, so the colour it names decides.
        r.ok = vision_reply_passes(reply);
        r.text = r.ok ? "能读图 · " + std::to_string(static_cast<long long>(ms + 0.5)) + "ms · 它看到「" +
                            reply + "」"
                      : std::string(
                            "读图失败：模型接受了请求但没看出颜色，可能是不支持图片（换一个带「看图」标记的服"
                            "务商）");
        done(r);
      });
}
}  // namespace tw

namespace tw {
// Passes when the reply names red in Chinese anywhere, or contains an English word that begins
// with one of the listed names. So reddish passes, while colored does not, because its red follows
// a letter. The search goes on after a rejected match, so "colored red" still passes.
bool vision_reply_passes(const std::string& reply) {
  if (reply.find("红") != std::string::npos) return true;
  const std::string l = lower(reply);
  for (const char* word : {"red", "scarlet", "crimson"})
    for (std::size_t at = l.find(word); at != std::string::npos; at = l.find(word, at + 1))
      if (at == 0 || !std::isalnum(static_cast<unsigned char>(l[at - 1]))) return true;
  return false;
}
}  // namespace tw
