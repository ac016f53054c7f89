/*
 * Runs a conversation in which a language model edits the project through two tools. Each round
 * sends the message list; an answer with tool calls has them executed, their results are appended
 * and the next round starts, while an answer without calls ends the run. The loop is driven by the
 * completion callback of the chat request and stops early on cancellation, errors, repeated calls,
 * or a spent round or command budget. Every ending goes through one function that reports the
 * result once. The free functions build the messages and tool descriptions, shorten long
 * conversations and judge failed image requests.
 */
#include "core/assistant/agent.h"

#include <map>

#include "core/assistant/agent_guide.h"
#include "core/assistant/chat_client.h"
#include "core/assistant/command_lookup.h"
#include "core/assistant/command_table.h"
#include "core/assistant/command_text.h"
#include "core/assistant/edit_project.h"
#include "core/assistant/project_snapshot.h"
#include "core/model/json_text.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// Both command limits count over the whole run, not per round, and are checked before a batch
// starts.
constexpr int kMaxCommands = 160;
constexpr int kMaxTileSets = 120;
// Compaction starts above 40 messages and keeps a tail of about 30, so it doesn't run again in
// every round.
constexpr std::size_t kCompactAfter = 40;
constexpr std::size_t kKeepAfterUser = 30;

// Accepts whatever type the model sent: a string is taken as it is, null becomes empty, and
// anything else becomes its JSON text, so a numeric id 7 reads "7".
std::string text_of(const Json& v) {
  return v.is_string() ? v.get<std::string>() : (v.is_null() ? std::string() : dump_json(v));
}

// The command a line resolves to, without running it ("" when none).
std::string resolved_name(const std::string& line) {
  const std::string trimmed = js::trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return {};
  const ResolvedCommand found = resolve_command(tokenize_command(trimmed));
  return found.entry ? found.entry->name : std::string();
}

// A line that resolves to tile.set (also written "tile.set …"), or that begins with the words
// "tile set" in any case.
bool counts_as_tile_set(const std::string& line) {
  // The word check below also catches lines that don't resolve, so a misspelt tile set still
  // counts towards the limit.
  if (resolved_name(line) == "tile.set") return true;
  const std::vector<std::string> words = tokenize_command(js::trim(line));
  return words.size() >= 2 && js::ascii_lower(words[0]) == "tile" && js::ascii_lower(words[1]) == "set";
}

// The scene the commands act on, as an id ("" without scenes).
std::string scene_of(const CommandContext& ctx) {
  const ProjectDocument& doc = command_project(ctx);
  const int i = current_scene_index(doc, ctx);
  return i < 0 ? std::string() : doc.scenes[std::size_t(i)]->id;
}

// Runs of whitespace shrink to one space before the cut, so that indented arguments don't use up
// the 160 UTF-16 units shown. The ellipsis appears only if something was cut off.
std::string repeat_reply(const std::string& key) {
  std::string squeezed;
  bool space = false;
  for (char ch : key) {
    const bool ws = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
    if (ws) {
      if (!space) squeezed += ' ';
      space = true;
    } else {
      squeezed += ch;
      space = false;
    }
  }
  std::string shown = js::utf16_cut(squeezed, 160);
  if (shown.size() < squeezed.size()) shown += "…";
  return "检测到模型连续用完全相同的参数调用工具（" + shown +
         "），已自动停止，避免死循环。工程里已经执行的改动都保留着；换一种说法、或换个模型再试即可。";
}

// Must be owned by a shared_ptr, since next() calls shared_from_this. Once over_ is set, late
// answers and deltas are ignored.
class Loop final : public AgentRun, public std::enable_shared_from_this<Loop> {
 public:
  Loop(HttpClient& http, const CommandContext& ctx, AiSettings settings, AgentRequest request,
       AgentEvents events, std::function<void(const AgentResult&)> done)
      : http_(http),
        ctx_(ctx),
        settings_(std::move(settings)),
        request_(std::move(request)),
        events_(std::move(events)),
        done_(std::move(done)) {}

  void start() {
    if (!ai_configured(settings_)) return fail(kAgentNotConfiguredText);
    try {
      messages_ = agent_messages(ctx_, request_);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
    next();
  }

  // Works on a copy of call_, because the cancelled call may answer at once and answered() resets
  // the member. With no request in flight, the flag is noticed by the next call of next().
  void cancel() override {
    if (over_) return;
    cancelled_ = true;
    if (auto call = call_) call->cancel();
  }
  bool finished() const override { return over_; }

 private:
  void fail(const std::string& message, bool cancelled = false) {
    result_.ok = false;
    result_.error = message;
    result_.cancelled = cancelled;
    end();
  }
  void reply(const std::string& text) {
    result_.ok = true;
    result_.reply = text;
    end();
  }
  // Only the first ending counts. over_ is set and done_ moved out before the callback runs, so a
  // callback that calls back into the run finds it finished, and whatever it captured is released
  // afterwards.
  void end() {
    if (over_) return;
    over_ = true;
    call_.reset();
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result_);
  }

  // Cancellation is tested before the limit. A roundLimit of 5 allows five requests; the sixth
  // entry ends the run with an ok reply, not an error, since the edits made so far stay.
  void next() {
    if (cancelled_) return fail("请求已取消", true);
    if (round_ >= request_.roundLimit)
      return reply(
          "已经连续执行了 " + std::to_string(request_.roundLimit) +
          " 轮工具调用，触发了安全上限（防止死循环）。工程改动都已保留；如果还要继续，再说一句即可。");
    ++round_;
    result_.rounds = round_;
    if (events_.onRound) events_.onRound(round_);
    ChatOptions o;
    o.tools = agent_tools();
    o.timeoutSeconds = request_.timeoutSeconds;
    // The delta callback holds the loop weakly, while the completion callback below holds it
    // strongly and so keeps it alive until the answer comes.
    std::weak_ptr<Loop> weak = weak_from_this();
    roundThoughts_.clear();
    o.onDelta = [weak](ChatDeltaKind kind, const std::string& text) {
      auto self = weak.lock();
      if (!self || self->over_) return;
      if (kind == ChatDeltaKind::Reasoning) self->roundThoughts_ += text;
      if (self->events_.onDelta) self->events_.onDelta(kind, text);
    };
    auto self = shared_from_this();
    try {
      call_ = chat_request(http_, settings_, messages_, std::move(o),
                           [self](const ChatOutcome& out) { self->answered(out); });
    } catch (const std::exception& e) {
      fail(e.what());
    }
  }

  void answered(const ChatOutcome& out) {
    if (over_) return;
    call_.reset();
    // Collected before the outcome is examined, so the reasoning of a cancelled or failed round is
    // kept too. Rounds are separated by a line break.
    if (!roundThoughts_.empty()) {
      if (!result_.thoughts.empty()) result_.thoughts += "\n";
      result_.thoughts += roundThoughts_;
      roundThoughts_.clear();
    }
    // A reply that arrives after cancel() is discarded, and its tool calls don't run.
    if (cancelled_ || out.cancelled) return fail("请求已取消", true);
    if (!out.reply) return fail(out.error);
    const Json& m = out.reply->message;
    const Json calls =
        m.contains("tool_calls") && m["tool_calls"].is_array() ? m["tool_calls"] : Json::array();
    const std::string content = m.contains("content") ? text_of(m["content"]) : std::string();
    // No tool calls means the model has finished, and its text becomes the reply.
    if (calls.empty()) {
      const std::string t = js::trim(content);
      return reply(t.empty() ? std::string("（模型没有返回文字）") : t);
    }
    // The chat protocol wants the assistant message with its tool_calls ahead of the tool results
    // that answer them, so it is added before any call runs.
    Json assistant = Json::object();
    assistant["role"] = "assistant";
    assistant["content"] = content.empty() ? Json(nullptr) : Json(content);
    assistant["tool_calls"] = calls;
    messages_.push_back(std::move(assistant));
    // When a call ends the run, the remaining calls of the same answer are skipped and no new
    // round starts.
    for (const Json& call : calls) {
      if (!runCall(call)) return;
    }
    // Done after all results of the round are in, so no call is separated from a result still to
    // come.
    if (messages_.size() > kCompactAfter) messages_ = compact_messages(messages_);
    next();
  }

  // Records the step without executing it and ends the run as an ok reply that explains why.
  // onToolEnd fires here with no onToolStart before it.
  void refuse(AgentStep step, const std::string& output, const std::string& replyText) {
    step.ok = false;
    step.refused = true;
    step.output = output;
    result_.steps.push_back(step);
    if (events_.onToolEnd) events_.onToolEnd(step);
    reply(replyText);
  }

  // false when the loop ended.
  bool runCall(const Json& call) {
    const Json fn =
        call.contains("function") && call["function"].is_object() ? call["function"] : Json::object();
    AgentStep step;
    step.name = fn.contains("name") ? text_of(fn["name"]) : std::string();
    const std::string argText = fn.contains("arguments") ? text_of(fn["arguments"]) : std::string();
    // Arguments that are blank, null or not valid JSON become an empty object. A run_commands call
    // then has no lines and reports that to the model.
    Json args = js::trim(argText).empty() ? Json() : try_parse_json(argText);
    if (args.is_discarded() || args.is_null()) args = Json::object();
    step.args = args;
    const std::string key = call_key(step.name, args);
    // Two counters: counts_ totals equal calls over the run, repeat_ only those in direct
    // succession. For the calls A, A, B, A, repeat_ goes 1, 2, 1, 1 while the count of A reaches
    // 3. The third call in succession is refused, and for run_commands also the eighth in total,
    // before it executes.
    const int count = ++counts_[key];
    repeat_ = key == previousKey_ ? repeat_ + 1 : 1;
    previousKey_ = key;
    if (repeat_ >= 3 || (step.name == "run_commands" && count >= 8)) {
      refuse(step, "重复调用，已中止", repeat_reply(key));
      return false;
    }
    if (step.name == "run_commands") {
      // The batch is accepted or refused as a whole: after 150 commands a batch of 10 still fits,
      // as 160 is allowed, but one of 11 is refused without running a line.
      const std::vector<std::string> lines = step_commands(step);
      int n = int(lines.size());
      int t = 0;
      for (const auto& line : lines)
        if (counts_as_tile_set(line)) ++t;
      if (tileSets_ + t > kMaxTileSets || commands_ + n > kMaxCommands) {
        refuse(step, "超出单轮命令预算，已中止",
               "这一轮已经执行了 " + std::to_string(commands_) + " 条命令（其中 tile set " +
                   std::to_string(tileSets_) +
                   " 条），再往下会非常慢，已先停下。整片地形请改用 scene fill / tile rect / tile line "
                   "一次铺一大块，确认场景尺寸和布局后再让我继续。");
        return false;
      }
      // Charged before execution, so lines skipped after a failing one use up budget as well.
      commands_ += n;
      tileSets_ += t;
    }
    if (events_.onToolStart) events_.onToolStart(step.name, step.args);
    execute(step);
    result_.steps.push_back(step);
    if (events_.onToolEnd) events_.onToolEnd(step);
    // The id ties this result to the model's call. A failed step is sent back too, which lets the
    // model react to the error in the next round.
    messages_.push_back(Json{{"role", "tool"},
                             {"tool_call_id", call.contains("id") ? text_of(call["id"]) : std::string()},
                             {"content", step.output}});
    return true;
  }

  // Exceptions end here as a failed step, so a tool error doesn't end the run.
  void execute(AgentStep& step) {
    try {
      if (step.name == "get_project") {
        step.output = json_text(project_snapshot(command_project(ctx_), scene_of(ctx_)), 1);
      } else if (step.name == "run_commands") {
        const std::vector<std::string> lines = step_commands(step);
        if (lines.empty()) {
          step.ok = false;
          step.output = "没有收到命令";
          return;
        }
        Json ran = Json::array();
        // Stops at the first failing line, as later ones may depend on it. If the second of three
        // fails, the output has two entries; the effect of the first is not undone here.
        for (const auto& line : lines) {
          const CommandResult r = run_command(line, ctx_);
          std::string output;
          for (std::size_t i = 0; i < r.lines.size(); ++i) output += (i ? "\n" : "") + r.lines[i];
          ran.push_back(Json{{"command", line}, {"ok", r.ok}, {"output", output}});
          if (!r.ok) {
            step.ok = false;
            break;
          }
        }
        step.output = json_text(ran, 1);
      } else {
        step.ok = false;
        step.output = "未知工具：" + step.name;
      }
    } catch (const std::exception& e) {
      step.ok = false;
      step.output = std::string("工具执行失败：") + e.what();
    }
  }

  // The client and the context are references, so the caller must keep both alive until the run
  // has ended; settings and request are copies.
  HttpClient& http_;
  const CommandContext& ctx_;
  AiSettings settings_;
  AgentRequest request_;
  AgentEvents events_;
  std::function<void(const AgentResult&)> done_;
  Json messages_;
  AgentResult result_;
  // Reasoning of the current round only; answered() moves it into the result.
  std::string roundThoughts_;
  std::shared_ptr<HttpCall> call_;
  int round_ = 0;
  int commands_ = 0;
  int tileSets_ = 0;
  // Keyed by call_key, so a change in any argument starts a new count.
  std::map<std::string, int> counts_;
  std::string previousKey_;
  int repeat_ = 0;
  bool cancelled_ = false;
  bool over_ = false;
};
}  // namespace

// Puts the system guide first, then the earlier history, then the new user message.
// compact_messages relies on the guide being at index 0.
Json agent_messages(const CommandContext& ctx, const AgentRequest& request) {
  std::vector<std::string> images;
  // Only inline image data is passed on; other URLs are dropped without an error.
  for (const auto& url : request.images)
    if (url.rfind("data:image/", 0) == 0) images.push_back(url);
  const std::string text = language_hint(request.text);
  Json user = Json::object();
  user["role"] = "user";
  // Without images the content is a plain string; the array of parts is used only when there is a
  // picture to send.
  if (images.empty()) {
    user["content"] = text;
  } else {
    Json parts = Json::array();
    parts.push_back(Json{{"type", "text"}, {"text", text}});
    for (const auto& url : images)
      parts.push_back(Json{{"type", "image_url"}, {"image_url", Json{{"url", url}}}});
    user["content"] = std::move(parts);
  }
  Json messages = Json::array();
  messages.push_back(Json{{"role", "system"}, {"content", agent_guide(command_project(ctx), scene_of(ctx))}});
  if (request.history.is_array())
    for (const auto& m : request.history) messages.push_back(m);
  messages.push_back(std::move(user));
  return messages;
}

// Any other tool, or arguments of the wrong shape, gives an empty list. Items that aren't strings
// are turned into their JSON text, not skipped.
std::vector<std::string> step_commands(const AgentStep& step) {
  std::vector<std::string> lines;
  if (step.name != "run_commands" || !step.args.is_object()) return lines;
  auto it = step.args.find("commands");
  if (it == step.args.end() || !it->is_array()) return lines;
  for (const auto& c : *it) lines.push_back(text_of(c));
  return lines;
}

const Json& agent_tools() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const Json tools = [] {
    Json example = Json::array({"scene new 第二关 long", "entity add 史莱姆 20 27"});
    Json run = Json::object();
    run["type"] = "function";
    run["function"] = Json{
        {"name", "run_commands"},
        {"description",
         "按顺序执行编辑器 CLI 命令（一次 1–8 条）。命令与人类在控制台输入完全一致，可用 help "
         "查看全部。新建图片 / "
         "精灵后记得用 image pattern / sprite pattern 画出 8×8 "
         "像素，否则右侧面板里是空白黑块。精灵多帧动作用 "
         "sprite action add 建动作、sprite frame add 加帧、sprite frame pattern 逐帧画，再用 entity action "
         "设定运动/静止时各播哪个动作与秒数。"},
        {"parameters",
         Json{{"type", "object"},
              {"properties",
               Json{{"commands", Json{{"type", "array"},
                                      {"items", Json{{"type", "string"}}},
                                      {"description", "要执行的命令，例如 " + dump_json(example)}}}}},
              {"required", Json::array({"commands"})}}}};
    Json get = Json::object();
    get["type"] = "function";
    get["function"] =
        Json{{"name", "get_project"},
             {"description",
              "读取当前工程摘要：玩法、人数、场景列表、资源清单、当前场景实体。改复杂东西之前先读一次。"},
             {"parameters", Json{{"type", "object"}, {"properties", Json::object()}}}};
    return Json::array({run, get});
  }();
  return tools;
}

// One character in the CJK range is enough and outweighs any Latin letters: "ok 吗" asks for
// Chinese, "ok" for the language of the message. A text with neither, such as "123", is returned
// unchanged.
std::string language_hint(const std::string& text) {
  bool cjk = false, latin = false;
  for (char32_t c : js::to_u32(text)) {
    if (c >= 0x4E00 && c <= 0x9FA5) cjk = true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) latin = true;
  }
  if (cjk) return text + "\n【回复语言：简体中文】进度说明和最终汇报都必须用简体中文。";
  if (latin)
    return text + "\n【Language: reply in the same language as this message, including progress notes.】";
  return text;
}

// Keeps the system message, the last user message and the tail after it. With 50 messages and the
// last user message at index 5, the tail starts at 20 and 32 remain. If index 20 is a tool result,
// the start moves back to the assistant message that made the call, since a result without its
// call breaks the protocol.
Json compact_messages(const Json& messages) {
  if (!messages.is_array() || messages.empty()) return messages;
  std::size_t user = messages.size();
  // Counts down to index 1 without wrapping the unsigned index; index 0 is the system message,
  // which is kept anyway.
  for (std::size_t i = messages.size(); i-- > 1;)
    if (messages[i].value("role", "") == "user") {
      user = i;
      break;
    }
  Json out = Json::array();
  out.push_back(messages[0]);
  if (user == messages.size()) {
    // No user message after the system one: keep the tail only, never from a tool result.
    std::size_t from = messages.size() > kKeepAfterUser + 1 ? messages.size() - kKeepAfterUser : 1;
    while (from > 1 && messages[from].value("role", "") == "tool") --from;
    for (std::size_t i = from; i < messages.size(); ++i) out.push_back(messages[i]);
    return out;
  }
  out.push_back(messages[user]);
  // The tail starts after the user message at the earliest, so that message isn't added twice. If
  // it is the last one, from equals the size, and the bounds test in the next loop prevents a read
  // past the end.
  std::size_t from =
      std::max(user + 1, messages.size() > kKeepAfterUser ? messages.size() - kKeepAfterUser : 0);
  while (from > user + 1 && from < messages.size() && messages[from].value("role", "") == "tool") --from;
  for (std::size_t i = from; i < messages.size(); ++i) out.push_back(messages[i]);
  return out;
}

// Applies only if the very first request failed, so no tool has run and a retry repeats no edits.
// The cause is guessed from words in the error: "HTTP 400" gives true, "timeout" gives false.
bool retry_without_images(const AgentResult& result, bool imagesSent) {
  if (!imagesSent || result.ok || result.cancelled || !result.failedAtFirstRequest()) return false;
  const std::string l = js::ascii_lower(result.error);
  for (const char* word : {"400", "invalid", "content", "image", "vision"})
    if (l.find(word) != std::string::npos) return true;
  return false;
}

std::string no_image_note(const std::string& model) {
  return "（当前模型 " + model +
         " 读不了图片，已自动改成只发文字。要让它看图：点右上角「模型设置」，选带「看图」标记的服务商——豆包 "
         "· 火山方舟 / "
         "通义千问 VL / 智谱 GLM 都行。）";
}

// Tool name and arguments together, so equal arguments under another tool count separately.
std::string call_key(const std::string& name, const Json& args) {
  return name + ":" + json_text(args, -1);
}

// done may already have been called when this returns, for example if the settings aren't
// configured. Dropping the returned pointer doesn't stop a run that is waiting for an answer,
// because the pending request holds the loop.
std::shared_ptr<AgentRun> run_agent(HttpClient& http, const CommandContext& ctx, const AiSettings& settings,
                                    AgentRequest request, AgentEvents events,
                                    std::function<void(const AgentResult&)> done) {
  auto loop =
      std::make_shared<Loop>(http, ctx, settings, std::move(request), std::move(events), std::move(done));
  loop->start();
  return loop;
}
}  // namespace tw
