/*
 * Turns a project into an image prompt, sends it to the cover endpoint and reports one outcome
 * through a callback. generate_cover checks the settings, fills a shared CoverState and calls
 * generate, whose answer either carries Base64 data or an address handed to download. A failed
 * download may lead back to generate for a Base64 attempt. The request handlers share ownership of
 * the state, so it outlives generate_cover, and once a request is sent the paths end in
 * CoverState::finish.
 */
#include "core/assistant/cover_generator.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/assistant/chat_client.h"
#include "core/model/queries.h"
#include "core/util/base64.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
struct UrlParts {
  std::string scheme, host, port;
  bool userInfo = false;  // an "@" in the authority, even with nothing before it
  bool ok = false;
};

// The authority ends at the first of / ? #, so an "@" or ":" later in the path cannot shift the
// host. An early return leaves ok false although scheme or host may already be filled, so callers
// test ok first.
UrlParts parse_url(const std::string& raw) {
  UrlParts u;
  const std::string url = js::trim(raw);
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return u;
  u.scheme = js::ascii_lower(url.substr(0, colon));
  std::string rest = url.substr(colon + 3);
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // The last "@" ends the user-info: x@y@host:81 gives host "host" and port "81".
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) {
    u.userInfo = true;
    authority = authority.substr(at + 1);
  }
  // A bracketed IPv6 host contains colons itself, so a port is looked for only after the closing
  // bracket.
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return u;
    u.host = js::ascii_lower(authority.substr(0, close + 1));
    if (close + 1 < authority.size() && authority[close + 1] == ':') u.port = authority.substr(close + 2);
  } else {
    const std::size_t p = authority.find(':');
    u.host = js::ascii_lower(authority.substr(0, p));
    if (p != std::string::npos) u.port = authority.substr(p + 1);
  }
  for (char c : u.host)
    if (std::isspace((unsigned char)c) || c == '\\') return u;
  u.ok = !u.host.empty();
  return u;
}

std::string default_port(const UrlParts& u) {
  if (!u.port.empty()) return u.port;
  return u.scheme == "https" ? "443" : "80";
}

std::string join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

struct CoverState {
  HttpClient* http = nullptr;
  AiSettings settings;
  std::string model, prompt, endpoint, base, key;
  int timeoutSeconds = kHttpInactivitySeconds;
  CoverImageProbe probe;
  std::function<void(const CoverOutcome&)> done;
  // The request in flight. Each follow-up request replaces it, so a cancel reaches the newest one.
  std::shared_ptr<HttpCall> current;
  bool cancelled = false;
  bool retried400 = false;
  bool ended = false;

  // Only the first outcome gets through: ended is set and done moved out before the callback runs,
  // so a nested finish or cancel does nothing. The request handlers capture this state while the
  // state holds the call, so current is released here.
  void finish(CoverOutcome out) {
    if (ended) return;
    ended = true;
    out.error = hide_key(out.error, key);
    auto cb = std::move(done);
    done = {};
    current.reset();
    if (cb) cb(out);
  }
};

// A started request whose answer body is collected.
struct Collected {
  HttpHead head;
  std::string body;
};

// The three handlers share one heap-allocated Collected because they run after this function has
// returned.
std::shared_ptr<HttpCall> send(HttpClient& http, const HttpRequest& r,
                               std::function<void(const HttpOutcome&, const Collected&)> done) {
  auto c = std::make_shared<Collected>();
  HttpHandlers h;
  h.onHead = [c](const HttpHead& head) { c->head = head; };
  h.onData = [c](std::string_view bytes) { c->body.append(bytes); };
  h.onDone = [c, done](const HttpOutcome& o) { done(o, *c); };
  return http.post(r, std::move(h));
}

void generate(const std::shared_ptr<CoverState>& st, const std::string& format, bool fallback,
              const std::string& downloadError);

std::optional<CoverResult> picture_from_base64(CoverState& st, const std::string& b64) {
  // Bounds the text before decoding it. The limit of 20971520 bytes gives 6990506 * 4 + 8 =
  // 27962032 characters, while a picture of exactly that size needs 27962028. The slack could
  // admit a few bytes too many, so the decoded size is checked again below.
  if (b64.size() > std::size_t(kCoverByteLimit) / 3 * 4 + 8) return std::nullopt;
  const auto bytes = base64_decode(b64);
  if (!bytes || std::int64_t(bytes->size()) > kCoverByteLimit) return std::nullopt;
  const auto image = st.probe(*bytes);
  if (!image) return std::nullopt;
  return CoverResult{"data:image/png;base64," + b64, st.prompt, image->width, image->height};
}

void download(const std::shared_ptr<CoverState>& st, const std::string& url) {
  // For a seedream model a failed download becomes one more generation request asking for Base64,
  // with this message kept as the error to report if that fails too. The fallback request never
  // calls download, so this cannot loop.
  auto failed = [st](const std::string& message) {
    if (is_seedream(st->model) && !st->cancelled) {
      generate(st, "b64_json", true, message);
      return;
    }
    st->finish(CoverOutcome{std::nullopt, message, false});
  };
  if (!cover_download_allowed(url, st->base)) {
    failed(kCoverHttpsOnlyText);
    return;
  }
  HttpRequest r;
  r.method = "GET";
  // parse_url trims as well, so the address fetched is the one that was checked.
  r.url = js::trim(url);
  r.bodyLimit = kCoverByteLimit;
  r.inactivityMs = kCoverDownloadMs;
  // The inactivity limit alone would let a server that trickles bytes go on indefinitely; the
  // total limit ends that.
  r.totalMs = kCoverDownloadMs;
  r.httpsRedirects = true;
  // The client runs onDone never from inside post(), so current is assigned before finish can
  // reset it.
  st->current = send(*st->http, r, [st, failed](const HttpOutcome& o, const Collected& c) {
    // The flag is tested too, so an answer that completed despite a cancel is still reported as
    // cancelled.
    if (o.failure == HttpFailure::Cancelled || st->cancelled) {
      st->finish(CoverOutcome{std::nullopt, "请求已取消", true});
      return;
    }
    if (o.failure != HttpFailure::None) {
      std::string reason = o.reason;
      if (o.failure == HttpFailure::TooLarge) reason = "图片超过 20 MB";
      if (o.failure == HttpFailure::Timeout) reason = "60 秒内没有下载完";
      failed("封面图下载失败：" + reason + "（图片地址可能不允许跨域）");
      return;
    }
    if (c.head.status < 200 || c.head.status > 299) {
      failed("封面图下载失败（" + std::to_string(c.head.status) + "）");
      return;
    }
    const auto image = st->probe(c.body);
    if (!image) {
      failed("封面图读取失败");
      return;
    }
    st->finish(CoverOutcome{CoverResult{"data:" + image->mediaType + ";base64," + base64_encode(c.body),
                                        st->prompt, image->width, image->height},
                            {},
                            false});
  });
}

// One generation request; fallback: the Base64 retry after a failed download (whose error
// stands unless this answer is good).
void generate(const std::shared_ptr<CoverState>& st, const std::string& format, bool fallback,
              const std::string& downloadError) {
  // bodyLimit keeps its 32 MiB default, which leaves room for a 20 MiB picture grown to about 26.7
  // MiB as Base64 inside JSON.
  HttpRequest r;
  r.url = st->endpoint;
  r.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + st->key}};
  r.body = dump_json(cover_body(st->model, st->prompt, format));
  // A timeout of zero or less becomes one second.
  r.inactivityMs = std::max(1, st->timeoutSeconds) * 1000;
  st->current =
      send(*st->http, r, [st, format, fallback, downloadError](const HttpOutcome& o, const Collected& c) {
        if (o.failure == HttpFailure::Cancelled || st->cancelled) {
          st->finish(CoverOutcome{std::nullopt, "请求已取消", true});
          return;
        }
        // The fallback is handled before the status checks, so a 400 here is not retried: anything
        // but a usable picture ends the run with the earlier download error.
        if (fallback) {
          std::optional<CoverResult> picture;
          if (o.failure == HttpFailure::None && c.head.status >= 200 && c.head.status <= 299) {
            const Json j = try_parse_json(c.body);
            if (j.is_object() && j.contains("data") && j["data"].is_array() && !j["data"].empty() &&
                j["data"][0].is_object() && j["data"][0].contains("b64_json") &&
                j["data"][0]["b64_json"].is_string())
              picture = picture_from_base64(*st, j["data"][0]["b64_json"].get<std::string>());
          }
          st->finish(picture ? CoverOutcome{picture, {}, false}
                             : CoverOutcome{std::nullopt, downloadError, false});
          return;
        }
        if (o.failure != HttpFailure::None) {
          std::string message;
          if (o.failure == HttpFailure::Timeout)
            message = "图片接口 " + std::to_string(st->timeoutSeconds) + " 秒没有响应，已中止，可以再试一次";
          else if (o.failure == HttpFailure::TooLarge)
            message = "图片接口返回的数据超过 " + std::to_string(kHttpBodyLimit >> 20) + " MB，已中止";
          else if (o.failure == HttpFailure::Refused)
            message = o.reason;
          else
            message = "连不上图片接口：" + o.reason + "（检查封面 API 地址与网络）";
          st->finish(CoverOutcome{std::nullopt, message, false});
          return;
        }
        // A 400 may mean the service rejects response_format, so the request is repeated once
        // without it. The answer may then hold either form, which is why both are handled below. A
        // second 400 finds retried400 set and is reported as an ordinary status error.
        if (c.head.status == 400 && !st->retried400) {
          st->retried400 = true;
          generate(st, "", false, {});
          return;
        }
        if (c.head.status < 200 || c.head.status > 299) {
          st->finish(CoverOutcome{std::nullopt, status_error_text(c.head.status, c.body), false});
          return;
        }
        const Json j = try_parse_json(c.body);
        // Points into j, so it is valid only within this callback; download receives its own
        // string.
        const Json* first = nullptr;
        if (j.is_object() && j.contains("data") && j["data"].is_array() && !j["data"].empty() &&
            j["data"][0].is_object())
          first = &j["data"][0];
        // Base64 data wins over an address. If it is present but unusable the run ends here,
        // without trying url.
        if (first && first->contains("b64_json") && (*first)["b64_json"].is_string()) {
          const auto picture = picture_from_base64(*st, (*first)["b64_json"].get<std::string>());
          if (picture)
            st->finish(CoverOutcome{picture, {}, false});
          else
            st->finish(CoverOutcome{std::nullopt, "封面图读取失败", false});
          return;
        }
        if (first && first->contains("url") && (*first)["url"].is_string()) {
          download(st, (*first)["url"].get<std::string>());
          return;
        }
        st->finish(
            CoverOutcome{std::nullopt, "图片接口没有返回图片（data 为空），检查「封面模型」是否填对", false});
      });
}

// The caller keeps this one handle for the whole run, while the requests behind it change.
class CoverCall final : public HttpCall {
 public:
  explicit CoverCall(std::shared_ptr<CoverState> st) : st_(std::move(st)) {}
  void cancel() override {
    if (st_->ended) return;
    // Set before cancelling because onDone may run inside cancel(). The local copy c keeps the
    // call alive while finish resets current.
    st_->cancelled = true;
    if (auto c = st_->current) c->cancel();
  }

 private:
  std::shared_ptr<CoverState> st_;
};
}  // namespace

std::string cover_prompt(const ProjectDocument& doc) {
  std::vector<std::string> parts;
  std::string name = js::trim(doc.meta->name);
  if (name.empty()) name = "未命名游戏";
  std::string mode;
  // A mode id that matches no entry leaves mode empty and gets the default text below.
  for (const auto& m : game_modes())
    if (m.id == doc.meta->mode) mode = m.label;
  if (mode.empty()) mode = "像素冒险";
  parts.push_back("复古 FC / NES 游戏卡带封面插画，游戏名《" + name + "》，玩法：" + mode + "。");
  std::vector<std::string> scenes;
  for (const auto& s : doc.scenes)
    if (!js::trim(s->name).empty() && scenes.size() < 4) scenes.push_back(s->name);
  if (!scenes.empty()) parts.push_back("场景：" + join(scenes, "、") + "。");
  std::vector<std::string> names;
  std::set<std::string> seen;
  // Takes up to six distinct names in scene order. insert comes last in the condition, so blank
  // names never enter seen, and a name used in two scenes is listed once.
  for (const auto& s : doc.scenes)
    for (const EntityRecord& e : s->entities)
      if (names.size() < 6 && !js::trim(e.name).empty() && seen.insert(e.name).second)
        names.push_back(e.name);
  if (!names.empty()) parts.push_back("主要角色 / 敌人：" + join(names, "、") + "。");
  const std::string note = js::trim(doc.meta->note);
  if (!note.empty()) parts.push_back("故事：" + js::utf16_cut(note, 120) + "。");
  parts.push_back(
      "1990 年代红白机卡带封面的手绘像素风：粗黑描边、6 "
      "色以内的有限高饱和配色、平涂明暗、大块剪影、构图有戏剧性；");
  parts.push_back("8-bit 像素颗粒清晰，像 FC 卡带说明书封面；正方形构图，主体居中偏右，左侧留出标题空间；");
  parts.push_back(
      "画面里不要出现任何文字、字母、数字、Logo、水印、边框；不要写实、不要 "
      "3D、不要现代插画、不要柔和渐变、不要模糊。");
  return join(parts, " ");
}

std::string cover_endpoint(const std::string& base) {
  // Accepts a base or a complete endpoint: "host/v1/" becomes "host/v1/images/generations", and an
  // address already ending that way is kept, less any trailing slashes.
  std::string u = js::trim(base);
  while (!u.empty() && u.back() == '/') u.pop_back();
  const std::string tail = "/images/generations";
  if (u.size() >= tail.size() && u.compare(u.size() - tail.size(), tail.size(), tail) == 0) return u;
  return u + tail;
}

// Matches anywhere in the name, ignoring ASCII case. The answer decides the size and watermark
// fields, the first response format and whether a failed download is retried.
bool is_seedream(const std::string& model) {
  return js::ascii_lower(model).find("seedream") != std::string::npos;
}

Json cover_body(const std::string& model, const std::string& prompt, const std::string& responseFormat) {
  Json b = Json::object();
  b["model"] = model;
  b["prompt"] = prompt;
  b["n"] = 1;
  if (is_seedream(model)) {
    b["size"] = "2K";
    b["watermark"] = false;
  } else {
    b["size"] = "1024x1024";
  }
  if (!responseFormat.empty()) b["response_format"] = responseFormat;
  return b;
}

bool cover_download_allowed(const std::string& url, const std::string& coverBase) {
  const UrlParts u = parse_url(url);
  if (!u.ok || u.userInfo) return false;
  if (u.scheme == "https") return true;
  if (u.scheme != "http") return false;
  const UrlParts base = parse_url(coverBase);
  // Ports are compared after defaults are filled in, so an http base on host:80 matches a picture
  // address on host with no port.
  return base.ok && base.scheme == "http" && base.host == u.host && default_port(base) == default_port(u);
}

std::optional<std::string> cover_bytes(const CoverResult& cover) {
  // Base64 has no commas, so the first one ends the data address header.
  const std::size_t comma = cover.url.find(',');
  if (comma == std::string::npos) return std::nullopt;
  return base64_decode(std::string_view(cover.url).substr(comma + 1));
}

std::shared_ptr<HttpCall> generate_cover(HttpClient& http, const ProjectDocument& doc,
                                         const AiSettings& settings, CoverImageProbe probe,
                                         std::function<void(const CoverOutcome&)> done, int timeoutSeconds) {
  // The checks below throw before anything is sent, so done is not called for them.
  auto st = std::make_shared<CoverState>();
  st->key = js::trim(settings.apiKey);
  if (st->key.empty()) throw UserError("还没有配置 API Key（系统设置 → AI 大模型）");
  st->model = cover_model(settings);
  if (st->model.empty())
    throw UserError("当前服务商没有文生图接口：请切到豆包 / OpenAI / 智谱，或在 AI 设置里填「封面模型」");
  st->base = cover_base_url(settings);
  if (st->base.empty()) throw UserError("还没有填写 API 地址");
  st->endpoint = cover_endpoint(st->base);
  // Tests the final endpoint, since that is where the Authorization header goes.
  if (!key_may_go_to(st->endpoint)) throw UserError(kKeyNeedsHttpsText);
  // Held as a plain pointer and used again for retries and downloads, so the client must outlive
  // the run.
  st->http = &http;
  st->settings = settings;
  // The prompt is built now, so later requests do not read doc.
  st->prompt = cover_prompt(doc);
  st->timeoutSeconds = timeoutSeconds;
  st->probe = std::move(probe);
  st->done = std::move(done);
  // generate reads the state at once, so every field it uses must be set by here.
  generate(st, is_seedream(st->model) ? "url" : "b64_json", false, {});
  return std::make_shared<CoverCall>(st);
}
}  // namespace tw
