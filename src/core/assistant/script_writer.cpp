/*
 * Has a chat model write an event script for one entity and checks the answer. script_messages
 * validates the request and builds the prompt; write_script sends it, and the answer goes through
 * reply_text, clean_script_reply and the game's own parser in check_script_reply. Storing the
 * script is a separate step, with_entity_script, which returns a changed copy of the document.
 * Statement words stand both in the prompt and in kStatementWords, so a new statement has to be
 * added to each as well as to the parser.
 */
#include "core/assistant/script_writer.h"

#include <set>

#include "core/assistant/chat_client.h"
#include "core/game/script_parser.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
std::string join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

// An empty list is spelled out as "无", so the model is told there is nothing to choose from
// instead of seeing a blank.
std::string or_none(const std::vector<std::string>& parts, const char* sep) {
  return parts.empty() ? std::string("无") : join(parts, sep);
}

// Words that can open a script, used to find where prose ends. "else" is absent because it cannot
// come first.
const char* kStatementWords[] = {"set",   "add",   "if",   "repeat", "sfx",  "popup", "goto",
                                 "scene", "toast", "wait", "stop",   "hide", "spawn"};

bool starts_statement(std::string_view line) {
  const std::string t = js::trim(line);
  if (t.rfind('#', 0) == 0 || t.rfind("//", 0) == 0) return true;
  for (const char* w : kStatementWords) {
    const std::size_t n = std::char_traits<char>::length(w);
    if (t.compare(0, n, w) != 0) continue;
    if (t.size() == n) return true;
    // Unsigned, because isalnum is undefined for negative values and the 0x80 test below would
    // fail on a signed char.
    const unsigned char next = (unsigned char)t[n];
    // Requires a whole word: "set $a 1" and "if(" count, "settings" and "set_x" do not. Bytes from
    // 0x80 up count as letters, so a Chinese sentence beginning "set变量" is still prose.
    if (!(std::isalnum(next) || next == '_' || next >= 0x80)) return true;
  }
  return false;
}

// Gives at least one line, an empty one for empty text, and a final line break adds an empty last
// line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Every CR before the line break goes (not just the one of a CRLF), so cleaning a cleaned
    // script changes nothing.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

const SceneRecord* scene_of(const ProjectDocument& doc, const std::string& id) {
  return find_scene(doc, id);
}

// The pointer leads into scene.entities and is valid only while that scene is alive and unchanged.
const EntityRecord* entity_of(const SceneRecord& scene, const std::string& id) {
  for (const EntityRecord& e : scene.entities)
    if (e.id == id) return &e;
  return nullptr;
}
}  // namespace

// The limits on lines, waiting time and nesting are requests to the model; in this file an answer
// is judged only by the parser's verdict.
std::string script_system_prompt() {
  const char* lines[] = {
      "你是 8 位机（NES）游戏编辑器的事件脚本助手，把中文需求写成一段脚本。",
      "只输出脚本正文：不要 Markdown 代码块，不要解释，不要多余的空行。",
      "",
      "语法（每条指令一行，# 开头是注释）：",
      "set $变量 表达式 / add $变量 表达式",
      "if 表达式 { ... } else { ... }",
      "repeat 次数 { ... }        # 次数 0–99",
      "sfx \"音效id\" / popup \"界面id\" \"文字\" / toast \"文字\"",
      "goto 位置编号 / scene \"场景id\" / wait 秒数 / stop",
      "spawn \"实体id\" [dx] [dy]  # 刷一只本场景实体的副本；dx/dy 单位格，相对自己，缺省 0",
      "hide            # 让这个实体立即消失",
      "hide \"动作id\"   # 先把这个动作播一遍，再消失",
      "表达式：整数、$变量、+ - * / %、== != < <= > >=、and or not、括号。",
      "",
      "硬性要求：",
      "- 只能用下面列出的变量 / 音效 / 弹窗界面 / 场景 / 位置编号 / 可刷实体，不要编造。",
      "- 不要写 while、函数、数组、字符串变量；要循环就用 repeat。",
      "- 最多 40 行，wait 不超过 10 秒，嵌套不超过 3 层。",
      "- 脚本在「碰到实体」时执行，默认每次重新碰到都会再跑；只想生效一次就自己用变量记状态。",
      "- 需求里说「消失 / 隐藏 / 删除自己 / 捡走」要用 hide（不是 stop）；要动作消失就 hide \"动作id\"。",
  };
  std::string out;
  for (std::size_t i = 0; i < std::size(lines); ++i) out += (i ? "\n" : "") + std::string(lines[i]);
  return out;
}

// Lists what the script may refer to, mostly as ids, since statements such as sfx, scene and hide
// take ids; names are added in 「」 for scenes, entities and actions so the model can match them to
// the user's wording.
std::string script_context(const ProjectDocument& doc, const SceneRecord& scene, const EntityRecord& entity) {
  std::vector<std::string> vars, sfx, popups, scenes, positions, others, actions;
  for (const auto& [name, value] : doc.meta->vars)
    vars.push_back("$" + name + "（当前 " + std::to_string(value) + "）");
  for (const auto& a : doc.assets.audio)
    if (a->kind == "sfx") sfx.push_back(a->id);
  for (const auto& u : doc.assets.ui)
    if (u->popup) popups.push_back(u->id);
  for (const auto& s : doc.scenes) scenes.push_back(s->id + "「" + s->name + "」");
  std::set<int> seen;
  // Several entities can share a position number, so it is listed once, in entity order: spawns 2,
  // 0, 2, 1 give "#2 #1".
  for (const EntityRecord& e : scene.entities)
    if (e.spawn > 0 && seen.insert(e.spawn).second) positions.push_back("#" + std::to_string(e.spawn));
  // The entity itself is left out of the ones it may spawn.
  for (const EntityRecord& e : scene.entities)
    if (e.id != entity.id) others.push_back(e.id + "「" + e.name + "」");
  // An unknown sprite leaves the action list empty, which prints as "无".
  if (const SpriteRecord* sp = find_sprite(doc, entity.spriteId))
    for (const SpriteAction& a : sp->actions) actions.push_back(a.id + "「" + a.name + "」");
  std::vector<std::string> lines = {
      "实体：「" + (entity.name.empty() ? std::string("实体") : entity.name) + "」",
      "可用变量：" +
          (vars.empty() ? std::string("（工程里还没声明变量，脚本里不能改变量）") : join(vars, "、")),
      "可用音效 id：" + or_none(sfx, "、"),
      "可弹的界面 id：" + or_none(popups, "、"),
      "场景 id：" + or_none(scenes, "、"),
      "本场景位置编号：" + or_none(positions, " "),
      "可刷的实体（spawn 后面写 id）：" + or_none(others, "、"),
      "可用消失动作（hide 后面写 id）：" + or_none(actions, "、"),
  };
  return join(lines, "\n");
}

std::string script_user_message(const ProjectDocument& doc, const SceneRecord& scene,
                                const EntityRecord& entity, const std::string& request) {
  return script_context(doc, scene, entity) + "\n用户需求：" + request;
}

// Content may be a string or an array of parts; the text parts are joined with nothing between
// them, so "a" and "b" give "ab". Other shapes, null among them, give "".
std::string reply_text(const Json& message) {
  if (!message.is_object() || !message.contains("content")) return {};
  const Json& c = message["content"];
  if (c.is_string()) return c.get<std::string>();
  std::string out;
  if (c.is_array())
    for (const Json& part : c)
      if (part.is_object() && part.contains("text") && part["text"].is_string())
        out += part["text"].get<std::string>();
  return out;
}

// Takes the script out of a chatty answer: "好的：\n```txt\nset $a 1\n```" becomes "set $a 1".
std::string clean_script_reply(const std::string& reply) {
  std::string text = js::trim(reply);
  // A fenced block: ``` with an optional language word, a line break, the body, ```.
  if (const std::size_t open = text.find("```"); open != std::string::npos) {
    std::size_t i = open + 3;
    while (i < text.size() &&
           (std::isalnum((unsigned char)text[i]) || text[i] == '_' || text[i] == '-' || text[i] == '+'))
      ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    // Only a fence followed by a line break opens a block. If the closing fence is missing, the
    // text stays whole and the search for the first statement skips the opening fence line.
    if (i < text.size() && text[i] == '\n') {
      const std::size_t close = text.find("```", i + 1);
      if (close != std::string::npos) text = js::trim(text.substr(i + 1, close - i - 1));
    }
  }
  std::vector<std::string> lines = split_lines(text);
  // Lines before the first statement or comment are dropped as prose. If there is no such line
  // nothing remains, and check_script_reply reports that no script came back.
  std::size_t first = 0;
  while (first < lines.size() && !starts_statement(lines[first])) ++first;
  // Only blank lines are dropped at the end; a closing remark stays in and is left to the parser.
  std::size_t last = lines.size();
  while (last > first && js::trim(lines[last - 1]).empty()) --last;
  std::vector<std::string> kept(lines.begin() + std::ptrdiff_t(first), lines.begin() + std::ptrdiff_t(last));
  return js::trim(join(kept, "\n"));
}

ScriptResult check_script_reply(const std::string& reply) {
  ScriptResult r;
  const std::string code = clean_script_reply(reply);
  if (code.empty()) {
    r.error = "AI 没有返回脚本，换个说法再试一次";
    return r;
  }
  // The line number in the error message counts lines of the cleaned code, not of the raw answer.
  const game::ScriptParse parsed = game::parse_script(code);
  if (!parsed.ok) {
    r.error = "AI 写的脚本第 " + std::to_string(parsed.line) + " 行有语法问题：" + parsed.message +
              "（可以再生成一次或手动改）";
    return r;
  }
  r.ok = true;
  r.code = code;
  return r;
}

// Throws UserError before a request exists; the order of the checks decides which message the user
// sees when several apply.
Json script_messages(const AiSettings& settings, const ProjectDocument& doc, const std::string& sceneId,
                     const std::string& entityId, const std::string& request) {
  const std::string asked = js::trim(request);
  if (asked.empty()) throw UserError("先写一句需求，例如「集齐 3 个金币后开门」");
  if (!ai_configured(settings)) throw UserError("还没有配置 AI 大模型：先在右侧 AI 面板选服务商并填 API Key");
  const SceneRecord* scene = scene_of(doc, sceneId);
  const EntityRecord* entity = scene ? entity_of(*scene, entityId) : nullptr;
  // A found entity implies a found scene, which is why *scene can be dereferenced below.
  if (!entity) throw UserError("找不到这个实体，可能已经被删除");
  return Json::array({Json{{"role", "system"}, {"content", script_system_prompt()}},
                      Json{{"role", "user"}, {"content", script_user_message(doc, *scene, *entity, asked)}}});
}

// Leaves doc as it is and returns nullopt when no scene with that id holds the entity. The script
// is stored without being parsed, cut to 4000.
std::optional<ProjectDocument> with_entity_script(const ProjectDocument& doc, const std::string& sceneId,
                                                  const std::string& entityId, const std::string& script) {
  for (std::size_t i = 0; i < doc.scenes.size(); ++i) {
    if (doc.scenes[i]->id != sceneId) continue;
    const auto& entities = doc.scenes[i]->entities;
    for (std::size_t k = 0; k < entities.size(); ++k) {
      if (entities[k].id != entityId) continue;
      // Copied only once the entity is found; indexes carry its place over, since references into
      // doc would not lead into the copy.
      ProjectDocument next = doc;
      next.scenes[i].edit().entities[k].script = js::utf16_cut(script, 4000);
      return next;
    }
  }
  return std::nullopt;
}

std::shared_ptr<HttpCall> write_script(HttpClient& http, const AiSettings& settings,
                                       const ProjectDocument& doc, const std::string& sceneId,
                                       const std::string& entityId, const std::string& request,
                                       std::function<void(const ScriptResult&)> done, int timeoutSeconds) {
  ChatOptions o;
  o.maxTokens = 700;
  o.timeoutSeconds = timeoutSeconds;
  // Exceptions from here go straight to the caller, with nothing sent and done not called.
  const Json messages = script_messages(settings, doc, sceneId, entityId, request);
  return chat_request(http, settings, messages, o, [done](const ChatOutcome& out) {
    if (!out.reply) {
      ScriptResult r;
      // A cancelled call carries an error text as well, so this flag is what tells it from a
      // failure.
      r.cancelled = out.cancelled;
      r.error = out.error.empty() ? std::string("AI 请求失败") : out.error;
      done(r);
      return;
    }
    done(check_script_reply(reply_text(out.reply->message)));
  });
}
}  // namespace tw
