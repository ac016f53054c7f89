// player.* : the players' names, keys, physics, sprites, marks, hearts, start and respawn.
#include <cctype>
#include <cmath>

#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/model/key_codes.h"
#include "core/model/player_settings.h"
#include "core/model/player_tables.h"
#include "core/model/queries.h"

namespace tw::commands {
namespace {

// Lower-cases the typed word before comparing, so "AUTO" matches "auto". The listed words are
// compared as they stand, which means a new entry has to be written in lower case to match. Only
// ASCII letters are folded; Chinese words must be typed as listed.
bool word_in(std::string_view word, std::initializer_list<std::string_view> words) {
  const std::string lower = js::ascii_lower(word);
  for (auto w : words)
    if (lower == w) return true;
  return false;
}

// Treats a stored count other than 2 as single player, so loops over the result run once or twice
// whatever the project holds.
int active_players(const ProjectDocument& doc) {
  return doc.meta->players == 2 ? 2 : 1;
}

// Index is 0-based and must be 0 or 1, because the fallback array has two entries. A setup list
// shorter than the index yields the built-in default for that player. The result is a reference
// into either the document or the static array, so it must not be kept across an edit that changes
// the list.
const PlayerRecord& player_record(const ProjectDocument& doc, int index) {
  static const PlayerRecord defaults[2] = {PlayerRecord::defaults(0), PlayerRecord::defaults(1)};
  const auto& list = doc.meta->playerSetup.list;
  return std::size_t(index) < list.size() ? list[std::size_t(index)] : defaults[index];
}
const std::string& player_name(const ProjectDocument& doc, int index) {
  return player_record(doc, index).name;
}

// An id missing from the action table is returned as its own label. The result is a view, so in
// that case the caller's string has to outlive it.
std::string_view action_label(std::string_view id) {
  for (const auto& a : player_actions())
    if (a.id == id) return a.label;
  return id;
}

// A start scene id that finds no scene reads as "follow the current scene", and a spawn number of
// 0 as the scene's default cell.
std::string start_text(const ProjectDocument& doc) {
  const PlayerStart& start = doc.meta->playerSetup.start;
  const SceneRecord* scene = find_scene(doc, start.sceneId);
  return std::string(scene ? scene->name : "跟随当前场景") + " · " +
         (start.spawn > 0 ? "位置 #" + num(start.spawn) : std::string("默认出生格"));
}

// Prints one line per active player, then physics, then the start position. The key clash warning
// comes last and appears only in two-player mode.
CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  CommandOutput out;
  for (int i = 0; i < active_players(doc); ++i)
    out.push_back(num(i + 1) + ". " + player_name(doc, i) + "  " + key_summary(player_record(doc, i).keys));
  const PhysicsSettings& p = doc.meta->playerSetup.physics;
  out.push_back("逻辑：重力 " + num(p.gravity) + " · 跳跃力 " + num(p.jumpPower) + " · 跑速 " +
                num(p.runSpeed) + " · 走速 " + num(p.walkSpeed) + " · 土狼 " + num(p.coyote) +
                "帧 · 预输入 " + num(p.jumpBuffer) + "帧");
  out.push_back("初始位置：" + start_text(doc));
  if (active_players(doc) == 2) {
    std::string clashes;
    // Compares each 1P action with each 2P action, since a clash may join different actions, such
    // as 1P jump and 2P left on the same key. Missing and empty bindings are skipped, so two
    // unbound actions do not count as a clash.
    for (const auto& a : player_actions())
      for (const auto& b : player_actions()) {
        const std::string* ka = player_key(player_record(doc, 0).keys, a.id);
        const std::string* kb = player_key(player_record(doc, 1).keys, b.id);
        if (!ka || !kb || ka->empty() || *ka != *kb) continue;
        clashes += (clashes.empty() ? "" : "；") + std::string("1P「") + std::string(a.label) + "」与 2P「" +
                   std::string(b.label) + "」都是 " + key_display_name(*ka);
      }
    if (!clashes.empty()) out.push_back("⚠ 键位重复：" + clashes);
  }
  return out;
}

// Joins the arguments from the second one on, so a name may contain several words. The trim comes
// before the emptiness check, which makes a name of blanks count as empty.
CommandOutput name(const CommandCall& call) {
  refuse_if(call.size() < 2, "用法：player name 1 马里奥");
  const int p = lookup_player(call.arg(0));
  const std::string wanted = js::trim(join_args(call.args, 1));
  refuse_if(wanted.empty(), "名字不能为空");
  return changed(call, [&](ProjectEdit& e) {
    // The index p is 0-based for the readers, while the setters take the player number, hence p +
    // 1. The reply reads the name back after the write, so it shows what is stored rather than
    // what was typed.
    if (player_name(e.view(), p) != wanted) set_player_name(e.doc(), p + 1, wanted);
    return "玩家 " + num(p + 1) + " 改名为" + q(player_name(e.view(), p));
  });
}

// Works in three forms: no argument lists the active players' keys, one argument shows that
// player's keys, and three arguments bind a key. Two arguments are refused with the usage text.
CommandOutput keys(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  if (call.args.empty()) {
    CommandOutput out;
    for (int i = 0; i < active_players(doc); ++i)
      out.push_back(num(i + 1) + ". " + player_key_line(doc, i + 1));
    return out;
  }
  const int p = lookup_player(call.arg(0));
  if (call.size() == 1) return {player_key_line(doc, p + 1)};
  refuse_if(call.size() < 3, "用法：player keys 1 jump z");
  const std::string action(require_player_action(call.arg(1)));
  const std::string code = require_key(call.arg(2));
  std::vector<std::string> notes;
  // The notes are collected while the edit runs and folded into the reply at its end, so both the
  // swap note and the other-player note describe the state after the binding.
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    const std::string* current = player_key(player_record(e.view(), p).keys, action);
    KeySwap swap;
    // Binding is skipped when the action already has this key; an action with no entry gives a
    // null pointer and is bound. The swap then stays empty unless bind_player_key reports another
    // action whose key was changed.
    if (!current || *current != code) swap = bind_player_key(e.doc(), p + 1, action, code);
    if (!swap.action.empty())
      notes.push_back(q(action_label(swap.action)) + "改为 " + key_display_name(swap.key));
    if (active_players(e.view()) == 2) {
      const PlayerKeys& other = player_record(e.view(), 1 - p).keys;
      for (const auto& a : player_actions())
        if (const std::string* k = player_key(other, a.id); k && *k == code) {
          // Sharing a key between players is reported but not prevented. 2 - p names the other
          // player: p = 0 gives 2P and p = 1 gives 1P. The loop stops at the first match, so the
          // warning appears at most once.
          notes.push_back("注意 " + num(2 - p) + "P 也在用 " + key_display_name(code));
          break;
        }
    }
    std::string text = player_name(e.view(), p) + q(action_label(action)) + "→ " + key_display_name(code);
    if (!notes.empty()) text += "（" + join_args(notes, 0, "，") + "）";
    return text;
  });
  return out;
}

// Both lookups run before the edit starts, so a player or preset they reject leaves the project
// untouched.
CommandOutput preset(const CommandCall& call) {
  const int p = lookup_player(call.arg(0));
  const KeyPreset& pre = require_key_preset(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    const PlayerKeys& k = player_record(e.view(), p).keys;
    const PlayerKeys& n = pre.keys;
    // All six bindings must match for the preset to count as already applied. A binding added to
    // PlayerKeys has to be added here too, or a difference in it alone would be taken as no
    // change.
    const bool same = k.left == n.left && k.right == n.right && k.up == n.up && k.down == n.down &&
                      k.jump == n.jump && k.action == n.action;
    if (!same) apply_key_preset(e.doc(), p + 1, pre);
    return player_name(e.view(), p) + " 套用键位" + q(pre.label);
  });
}

// Switch rows are stored as numbers: 0 reads as off and any other value as on. Other rows print
// the number followed by the row's unit.
std::string physics_value_text(const PhysicsRow& row, double v) {
  if (row.is_switch) return v != 0 ? "开" : "关";
  return num(v) + std::string(row.unit);
}

// Without arguments it lists the physics rows with their values; otherwise it checks the new value
// fully before opening the edit.
CommandOutput physics(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const PhysicsSettings& settings = doc.meta->playerSetup.physics;
  if (call.args.empty()) {
    CommandOutput out;
    for (const auto& row : physics_rows()) {
      std::string id(row.id);
      // Pads short ids so the labels line up: a 7-character id gets 5 spaces. The size test is
      // needed because the subtraction is unsigned and would wrap to a huge count for an id longer
      // than 12.
      if (id.size() < 12) id.append(12 - id.size(), ' ');
      std::string line = id + " " + std::string(row.label) + " = " +
                         physics_value_text(row, physics_value(settings, row.id).value_or(0));
      if (!row.is_switch) line += "  " + num(row.min) + " ~ " + num(row.max);
      out.push_back(line);
    }
    return out;
  }
  // The key goes through require_physics_key first, and the row pointer found for it is then
  // dereferenced without a null test.
  const PhysicsRow& row = *find_physics_row(require_physics_key(call.arg(0)));
  refuse_if(call.size() < 2, "用法：player physics " + std::string(row.id) + " <值>");
  double value = 0;
  // A switch word becomes 1 or 0, so both kinds of row share the same numeric comparison and
  // setter below.
  if (row.is_switch) {
    value = switch_value(call.arg(1)) ? 1 : 0;
  } else {
    const auto typed = js::parse_number(call.arg(1));
    // This check has to precede the range check, which dereferences the parsed number. The range
    // includes both ends, so typing exactly the minimum or maximum is accepted.
    refuse_if(!typed, q(row.label) + "需要一个数字，收到" + q(call.arg(1)));
    refuse_if(*typed < row.min || *typed > row.max,
              q(row.label) + "的范围是 " + num(row.min) + " ~ " + num(row.max) + "，收到 " + num(*typed));
    value = *typed;
  }
  return changed(call, [&](ProjectEdit& e) {
    if (physics_value(e.view().meta->playerSetup.physics, row.id) != value)
      set_physics(e.doc(), row.id, value);
    return "玩家逻辑" + q(row.label) + "→ " + physics_value_text(row, value);
  });
}

// Resolves the sprite argument to an optional id: none or 默认 leaves it unset, which selects the
// default sprite, and other text must name an existing sprite.
CommandOutput sprite(const CommandCall& call) {
  refuse_if(call.size() < 2, "用法：player sprite 1 hero（或 none 恢复默认）");
  const int p = lookup_player(call.arg(0));
  const ProjectDocument& doc = project_of(call);
  std::optional<std::string> id;
  std::string shown = "默认（第一个精灵）";
  if (!word_in(call.arg(1), {"none", "默认"})) {
    const SpriteRecord& s = *doc.assets.sprites[lookup_sprite(doc, call.arg(1))];
    // The loader would drop the blank sprite from a player: refuse it here as sprite.hero does.
    refuse_if(is_blank_sprite_record(s), "空白精灵不显示图形，不能当主角");
    // The id and name are copied out here, so the edit below does not depend on a reference into
    // the sprite list.
    id = s.id;
    shown = s.name;
  }
  return changed(call, [&](ProjectEdit& e) {
    // Compares optionals, so an unset stored sprite equals an unset request, and asking for the
    // default twice writes nothing.
    if (player_record(e.view(), p).spriteId != id) set_player_sprite(e.doc(), p + 1, id);
    return player_name(e.view(), p) + " 使用精灵" + q(shown);
  });
}

CommandOutput mark(const CommandCall& call) {
  const int p = lookup_player(call.arg(0));
  const std::string colour = call.arg(1);
  // Accepts exactly # and six hex digits: "#ffab3c" passes, while "#fff" fails on length. The loop
  // starts at 1 to skip the #, and does not run once ok is false. The cast to unsigned char
  // matters because isxdigit is undefined for negative values, which bytes of non-ASCII text can
  // produce.
  bool ok = colour.size() == 7 && colour[0] == '#';
  for (std::size_t i = 1; ok && i < colour.size(); ++i)
    ok = std::isxdigit(static_cast<unsigned char>(colour[i])) != 0;
  refuse_if(!ok, "颜色要写成 #rrggbb，例如 #ffab3c");
  return changed(call, [&](ProjectEdit& e) {
    // The typed colour is lower-cased for the comparison, so "#FFAB3C" counts as equal to a stored
    // "#ffab3c" and is not written again.
    if (player_record(e.view(), p).mark != js::ascii_lower(colour)) set_player_mark(e.doc(), p + 1, colour);
    return player_name(e.view(), p) + " 标记色 → " + colour;
  });
}

// Shows the heart count without arguments and sets it otherwise. 0 means the heart system is off,
// which is why both replies branch on n > 0.
CommandOutput lives(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  if (call.args.empty()) {
    const int n = doc.meta->lives;
    return {n > 0 ? "当前每位玩家 " + num(n) + " 颗红心（危险实体碰到扣 1 颗）"
                  : "当前红心生命关闭（player lives 3 开启）"};
  }
  const int n = read_int(call.arg(0), 0, 9);
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().meta->lives != n) set_hearts(e.doc(), double(n));
    return n > 0 ? "红心生命 → 每人 " + num(n) + " 颗（左上角显示，扣完重新开始）"
                 : std::string("红心生命已关闭");
  });
}

// Shows the start scene and position, or replaces both together. Leaving out the position number
// sets it back to 0, the scene's default cell, rather than keeping the old number.
CommandOutput start(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  if (call.args.empty()) {
    const PlayerStart& s = doc.meta->playerSetup.start;
    const SceneRecord* scene = find_scene(doc, s.sceneId);
    return {"初始场景：" + std::string(scene ? scene->name : "跟随当前场景") + " · 初始位置：" +
            (s.spawn > 0 ? "位置 #" + num(s.spawn) : std::string("场景默认出生格"))};
  }
  // A null scene from here on means "follow the current scene"; the listed words leave it that
  // way, and other text must resolve to a scene.
  const SceneRecord* scene = nullptr;
  if (!word_in(call.arg(0), {"auto", "当前", "跟随", "默认", "-"}))
    scene = &*doc.scenes[lookup_scene(doc, call.ctx, call.arg(0))];
  int spawn = 0;
  if (call.size() >= 2) {
    const auto v = js::parse_number(call.arg(1));
    // Requires a whole number from 0 to 9: "3" passes, "2.5" fails because truncation gives 2, and
    // "10" is out of range. The !v test must stay ahead of the dereferences. Empty text is refused
    // separately, whatever number it would parse to.
    refuse_if(call.arg(1).empty() || !v || std::trunc(*v) != *v || *v < 0 || *v > 9,
              "位置编号写 0（场景默认出生格）或 1–9（实体页给实体设的编号）");
    spawn = int(*v);
  }
  // The position must already be assigned to an entity of the chosen scene. When following the
  // current scene there is no fixed scene to search, so the number is accepted unchecked.
  if (scene && spawn > 0) {
    bool found = false;
    for (const auto& en : scene->entities) found = found || en.spawn == spawn;
    refuse_if(!found,
              q(scene->name) + "里还没有 #" + num(spawn) + " 位置 —— 先在实体页给目标实体设「位置编号」");
  }
  // Copies the scene's id and name, so the edit need not follow the scene pointer. A null scene is
  // stored as an empty id.
  const std::string id = scene ? scene->id : std::string(), shown = scene ? scene->name : "当前场景";
  return changed(call, [&](ProjectEdit& e) {
    const PlayerStart& old = e.view().meta->playerSetup.start;
    // Both values are compared before the first setter runs, because old refers to the document's
    // own start record.
    if (old.sceneId != id || old.spawn != spawn) {
      set_start_scene(e.doc(), id);
      set_start_position(e.doc(), spawn);
    }
    return "从" + q(shown) + (spawn > 0 ? "的位置 #" + num(spawn) : std::string("的默认出生格")) + "开始";
  });
}

// Shows or sets where a player reappears. The stored mode is either "start" or "current", and an
// absent value is shown as "start".
CommandOutput respawn(const CommandCall& call) {
  auto label = [](const std::string& mode) {
    return std::string(mode == "current" ? "当前位置" : "起始位置");
  };
  if (call.args.empty()) {
    const std::string mode = project_of(call).meta->playerSetup.respawn.value_or("start");
    // The hint offers the mode that is not active, so the user can copy it to switch.
    return {"当前重生位置：" + label(mode) + "（player respawn " + (mode == "current" ? "start" : "current") +
            " 切换）"};
  }
  std::string mode;
  if (word_in(call.arg(0), {"current", "now", "here", "当前", "原地"}))
    mode = "current";
  else if (word_in(call.arg(0), {"start", "begin", "spawn", "起始", "出生", "默认"}))
    mode = "start";
  // An empty mode means neither word list matched. The check keeps unknown words from being
  // stored.
  refuse_if(mode.empty(), "写 start（起始位置）或 current（当前位置）");
  return changed(call, [&](ProjectEdit& e) {
    // An unset optional differs from any string, so choosing "start" explicitly stores it even
    // though the unset state already reads as "start".
    if (e.view().meta->playerSetup.respawn != mode) set_respawn(e.doc(), mode);
    return "重生位置 → " + label(mode);
  });
}

// Without an argument the whole player setup is replaced; with one, reset_player is applied to
// that player alone.
CommandOutput reset(const CommandCall& call) {
  if (call.args.empty()) {
    return changed(call, [&](ProjectEdit& e) {
      // Starts from a fresh PlayerSetup, so physics and respawn fall back to its initial values.
      // Only the list and the start need filling in, and the start is copied from the document
      // before the setup is overwritten. A new setup field that should survive a full reset must
      // be copied here as well.
      PlayerSetup setup;
      setup.list = {PlayerRecord::defaults(0), PlayerRecord::defaults(1)};
      setup.start = e.view().meta->playerSetup.start;
      set_player_setup(e.doc(), setup);
      return std::string("玩家键位与逻辑参数已全部恢复默认（初始位置保留）");
    });
  }
  const int p = lookup_player(call.arg(0));
  return changed(call, [&](ProjectEdit& e) {
    reset_player(e.doc(), p + 1);
    return player_name(e.view(), p) + " 的键位已恢复默认";
  });
}
}  // namespace

// Each entry ties a dotted id, usage text and help text to its handler above. The ranges and words
// in those texts are typed by hand, so changing a check in a handler means changing its text here
// too.
void add_player_commands(std::vector<CommandEntry>& t) {
  t.push_back({"player.list", "player list", "查看玩家的名字 / 键位 / 逻辑参数", list});
  t.push_back({"player.name", "player name <1|2> <名字>", "给玩家起个名字（运行提示里会用到）", name});
  t.push_back({"player.keys", "player keys [1|2] [动作] [键]",
               "查看 / 绑定键位（键可写 z、空格、左、ArrowLeft、KeyJ；动作：左右上下跳动作）", keys});
  t.push_back(
      {"player.preset", "player preset <1|2> <arrows|wasd|ijkl|numpad>", "一键套用现成键位方案", preset});
  t.push_back({"player.physics", "player physics [参数] [值]",
               "查看 / 修改玩家逻辑参数（重力 / 跳跃力 / 跑速 / 土狼时间…）", physics});
  t.push_back(
      {"player.sprite", "player sprite <1|2> <精灵|none>", "指定玩家用哪个精灵（默认用第一个精灵）", sprite});
  t.push_back({"player.mark", "player mark <1|2> <#rrggbb>", "双人时头顶标记色（方便分辨两个玩家）", mark});
  t.push_back({"player.lives", "player lives <0-9>",
               "设置每位玩家的红心生命（0 = 关闭；>0 时运行画面左上角自动画红心）", lives});
  t.push_back({"player.start", "player start [场景|auto] [位置编号 0-9]",
               "设置开始时的场景与位置点（auto = 跟随当前场景，位置 0 = 场景默认出生格）", start});
  t.push_back({"player.respawn", "player respawn [start|current]",
               "重生位置：start = 回初始出生点；current = 受伤留在原地、掉坑回最后站过的地面", respawn});
  t.push_back({"player.reset", "player reset [1|2]",
               "恢复默认键位（不给编号 = 两人都恢复，逻辑参数也回默认）", reset});
}
}  // namespace tw::commands
