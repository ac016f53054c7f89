// Touch scripts in the play-test: queueing, the one-at-a-time scheduler, and the host that lets
// a script change variables, open windows, move players, change scenes and spawn copies.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game/entity_action.h"
#include "core/game/script_parser.h"
#include "core/game/script_queue.h"
#include "core/game/touch_effects.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
constexpr std::size_t kCacheLimit = 64;
constexpr double kMaxSpawnCells = 256;  // offsets beyond this are clamped

std::string signed_amount(int amount) {
  // std::to_string writes the minus itself, so only the plus is added: 3 gives "+3", 0 gives "+0",
  // -2 gives "-2".
  return (amount >= 0 ? "+" : "") + std::to_string(amount);
}
}  // namespace

void PlayTest::warn_once(const std::string& entity, const std::string& text) {
  // The insert succeeds only for a new pair of name and text, so entities that share a name also
  // share the warning.
  if (warned_.insert({entity, text}).second) message(text, "warn");
}

// Parsed scripts are looked up by their source text, so entities with the same script share one
// program. Failed parses are cached as well, with their message and line. Nothing runs here: the
// execution waits in the queue until run_scripts takes it.
void PlayTest::queue_script(int entity) {
  if (!scripts_) scripts_ = std::make_unique<Pending>();
  const LiveEntity& e = entities_[static_cast<std::size_t>(entity)];
  auto& cache = scripts_->cache;
  auto it = cache.find(e.rec.script);
  if (it == cache.end()) {
    // Clearing the cache does not disturb queued or current executions, since each run holds its
    // own shared pointer to its program.
    if (cache.size() > kCacheLimit) cache.clear();
    ScriptParse parse = parse_script(e.rec.script);
    Pending::Parsed parsed;
    if (parse.ok) {
      parsed.program = std::make_shared<const ScriptProgram>(std::move(parse.program));
    } else {
      parsed.message = parse.message;
      parsed.line = parse.line;
    }
    it = cache.emplace(e.rec.script, std::move(parsed)).first;
  }
  const Pending::Parsed& parsed = it->second;
  if (!parsed.program) {
    warn_once(e.rec.name,
              "「" + e.rec.name + "」脚本：第 " + std::to_string(parsed.line) + " 行 " + parsed.message);
    return;
  }
  // An empty script would do nothing but occupy a turn in the queue.
  if (parsed.program->statements.empty()) return;
  Pending::Execution x;
  // An index, not a pointer: spawn_copy may grow entities_ and move its elements before this
  // execution ends.
  x.entity = entity;
  x.name = e.rec.name;
  x.run = std::make_unique<ScriptRun>(parsed.program, script_host(entity));
  scripts_->queue.push_back(std::move(x));
}

// Each call resumes at most one execution, and the others wait until the current one is done,
// including its waits. After a yield of 3 frames, three calls count down and the fourth resumes.
void PlayTest::run_scripts() {
  if (!scripts_) return;
  Pending& s = *scripts_;
  if (!s.current) {
    if (s.queue.empty()) return;
    s.current = std::move(s.queue.front());
    s.queue.pop_front();
  }
  if (s.current->wait > 0) {
    --s.current->wait;
    return;
  }
  // The host may queue nothing new here, but it may append entities: the execution keeps an index.
  ScriptYield y = s.current->run->resume();
  if (y.status == ScriptYield::Status::Waiting) {
    s.current->wait = y.frames;
    return;
  }
  if (y.status == ScriptYield::Status::Failed)
    message("「" + s.current->name + "」脚本出错：" + y.message, "warn");
  // Reset only after the message has used the name. The next queued execution starts on the next
  // call, not in this one.
  s.current.reset();
}

// The callbacks capture this and the entity's index, so the host must not outlive the play-test
// and the index must keep meaning the same entity.
ScriptHost PlayTest::script_host(int self) {
  ScriptHost h;
  const std::string name = entities_[static_cast<std::size_t>(self)].rec.name;
  h.read_var = [this](const std::string& var) -> std::optional<double> {
    for (const auto& [n, v] : vars_)
      if (n == var) return double(v);
    // Reading an unknown variable gives 0 without a warning; only writes go through the declared
    // check.
    return 0.0;
  };
  // The writers below capture this lambda by copy, since they are called long after this function
  // has returned.
  auto declared = [this, name](const std::string& var) {
    if (declared_.count(var)) return true;
    warn_once(name, "「" + name + "」脚本：变量 $" + var + " 没有在工程里声明");
    return false;
  };
  h.set_var = [this, declared](const std::string& var, double value) {
    if (!declared(var)) return;
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. The cast drops the fraction: 2.9 is stored as 2, and 1000000 becomes 999999.
    int v = static_cast<int>(js::clamp(value, -99999, 999999));
    for (auto& [n, old] : vars_)
      if (n == var) old = v;
    message(var + " = " + std::to_string(v), "ok");
  };
  h.add_var = [this, declared](const std::string& var, double amount) {
    if (!declared(var)) return;
    // This integer is only for the message; add_var is given the amount as the script computed it.
    int a = static_cast<int>(js::clamp(amount, -2147483648.0, 2147483647.0));
    int v = add_var(var, amount);
    message(var + " " + signed_amount(a) + " → " + std::to_string(v), "ok");
  };
  h.play_sfx = [this](const std::string& id) { play_sound(id, false); };
  h.open_popup = [this](const std::string& id, const std::string& text) { open_popup(id, text); };
  h.hide = [this, self](const std::string& action) {
    LiveEntity& e = entities_[static_cast<std::size_t>(self)];
    // Without this check, a hide with an action would start a vanishing animation on an entity
    // that is already gone.
    if (e.st.used_up) return;
    if (!action.empty() && e.sprite) {
      start_vanishing(e.st, *e.sprite, action);
    } else {
      // Ends a vanishing animation that may be under way, so the entity disappears now.
      e.st.vanishing = false;
      e.st.used_up = true;
    }
  };
  // A script moves all players, while a touch effect moves only those touching. The entity itself
  // is excluded as a destination.
  h.goto_position = [this, self](int n) {
    std::vector<int> all;
    for (const PlayerState& p : players_) all.push_back(p.index);
    move_players_to_position(n, self, all);
  };
  h.goto_scene = [this](const std::string& id) {
    const SceneRecord* target = find_scene(doc_, id);
    if (!target) {
      message("找不到场景「" + id + "」", "warn");
      return;
    }
    std::vector<int> all;
    for (const PlayerState& p : players_) all.push_back(p.index);
    // This only records the jump; the scene does not change inside the callback.
    request_jump(target->id, target->spawn, all);
    message("前往「" + target->name + "」", "ok");
  };
  h.spawn = [this, self](const std::string& what, double dc, double dr) { spawn_copy(self, what, dc, dr); };
  h.toast = [this](const std::string& text) { message(text, "info"); };
  return h;
}

// Templates come from the scene's stored entities, not from the live list, so a used-up entity can
// still be copied and a copy is never a template itself. An exact id wins over a name, and the
// first match in scene order is taken.
void PlayTest::spawn_copy(int self, const std::string& what, double dc, double dr) {
  const std::string self_name = entities_[static_cast<std::size_t>(self)].rec.name;
  // The cap counts every element of the live list, including entities that are used up but still
  // in it.
  if (entities_.size() >= kSpawnCap) {
    if (!spawn_cap_warned_) message("场上实体已达 32 只，脚本不再刷怪", "warn");
    spawn_cap_warned_ = true;
    return;
  }
  const EntityRecord* tpl = nullptr;
  for (const EntityRecord& e : scene_->entities)
    if (e.id == what) {
      tpl = &e;
      break;
    }
  if (!tpl) {
    const std::string low = js::ascii_lower(what);
    for (const EntityRecord& e : scene_->entities)
      if (js::ascii_lower(e.name) == low) {
        tpl = &e;
        break;
      }
  }
  if (!tpl) {
    warn_once(self_name, "「" + self_name + "」脚本：找不到要刷的实体「" + what + "」");
    return;
  }
  EntityRecord copy = *tpl;
  // The running number keeps ids of copies apart: a template "bat" gives "bat~1", then "bat~2".
  copy.id = tpl->id + "~" + std::to_string(++spawn_count_);
  // With the template's position number, a copy could become a teleport destination once the
  // template is used up.
  copy.spawn = 0;
  // Without a script, a copy cannot spawn further copies when it is touched.
  copy.script.clear();
  LiveEntity live = make_live(copy);
  // Valid only until the push_back below, which may reallocate entities_.
  const EntityState& me = entities_[static_cast<std::size_t>(self)].st;
  // Offsets are whole cells, limited so that no position runs off to infinity.
  const double ox = js::clamp(js::round_half(dc), -kMaxSpawnCells, kMaxSpawnCells) * 8;
  // A dr of 1.6 rounds to 2 cells, 16 pixels; -1000 stops at -256 cells, -2048 pixels.
  const double oy = js::clamp(js::round_half(dr), -kMaxSpawnCells, kMaxSpawnCells) * 8;
  // Position and origin both start from where the spawning entity is now, not from the template's
  // cell.
  live.st.x = live.st.origin_x = me.x + ox;
  live.st.y = live.st.origin_y = me.y + oy;
  entities_.push_back(std::move(live));
}
}  // namespace tw::game
