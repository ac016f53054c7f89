// sprite.* : sprites, their motion defaults, actions and frames, the built-in library and the
// player's sprite.
#include <cmath>

#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/assistant/pixel_pattern.h"
#include "core/game/motion_types.h"
#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/model/pixels.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/model/resource_edits.h"

namespace tw::commands {
namespace {
// Text commands that read and edit a project's sprites, registered as table entries at the end. A
// handler first turns its arguments into a SpriteArg or ActionArg and refuses bad input, and only
// then enters changed(), whose callback edits the ProjectEdit and returns the reply line. Most
// callbacks compare old and new values first, so the editable record is requested only for a real
// difference. Code that writes frames calls normalise_sprite_actions afterwards to keep frame
// sizes equal. The first frame of the first action and the sprite's own pixels are written
// together.
const std::vector<std::string> kItemIds = {"heart", "heart_empty", "potion_red", "potion_blue", "dagger",
                                           "sword", "bow",         "arrow",      "shield",      "key",
                                           "ring",  "torch",       "bullet"};

// What a handler keeps about the sprite named in argument 0. The strings are copies, so replies
// can still quote them after the record has been edited or deleted. The index is a position in
// assets.sprites and holds only while that list keeps its order.
struct SpriteArg {
  std::size_t index;
  std::string id, name;
  bool blank;
};
SpriteArg sprite_arg(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const std::size_t i = lookup_sprite(doc, call.arg(0));
  const SpriteRecord& s = *doc.assets.sprites[i];
  return {i, s.id, s.name, is_blank_sprite_record(s)};
}
// Reads through the call's project, for checks and comparisons; sprite_in is the counterpart that
// asks the edit for a writable record.
const SpriteRecord& sprite_of(const CommandCall& call, const SpriteArg& a) {
  return *project_of(call).assets.sprites[a.index];
}
SpriteRecord& sprite_in(ProjectEdit& e, const SpriteArg& a) {
  return e.doc().assets.sprites[a.index].edit();
}

// Size in 8×8 tiles, not pixels: a 16×24 grid gives 2×3.
std::string size_text(const SpriteRecord& s) {
  const GridTiles t = grid_size(s.pixels);
  return num(t.w) + "×" + num(t.h);
}

// A 1-based frame number of the action, refused unless it is an integer in range.
int frame_number(const std::string& text, std::size_t count) {
  // The test for a missing number stands before the dereferences. Comparing with trunc refuses
  // 1.5, and also NaN, which is unequal to itself. With a count of 0 no number passes.
  const auto n = js::parse_number(text);
  if (text.empty() || !n || std::trunc(*n) != *n || *n < 1 || *n > double(count))
    throw CommandError("帧号写 1–" + std::to_string(count));
  return int(*n);
}

// An omitted speed takes the motion's own value as it is. A typed 0, or text that is no number,
// also means the motion's default, but that then goes through the clamp. So 9 becomes 4 and -2
// becomes 0.1.
double behavior_speed(const CommandCall& call, std::size_t at, const game::MotionType& m) {
  if (call.size() <= at) return m.speed;
  const double v = js::parse_number(call.arg(at)).value_or(0);
  return js::clamp(v == 0 || std::isnan(v) ? m.speed : v, 0.1, 4);
}
// Unlike speed, 0 is a real value here: text that is no number gives 0, not the motion's default.
// 20 becomes 12.
double behavior_range(const CommandCall& call, std::size_t at, const game::MotionType& m) {
  if (call.size() <= at) return m.range;
  return js::clamp(js::parse_number(call.arg(at)).value_or(0), 0, 12);
}

// One line per sprite, numbered from 1 in list order. Range and blocking are mentioned only when
// set.
CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const SpriteRecord* hero = find_player_sprite(doc);
  CommandOutput out;
  int n = 0;
  for (const auto& s : doc.assets.sprites) {
    std::string line = num(++n) + ". " + s->name + " [" + s->id + "] " + size_text(*s) + " 格 · " +
                       game::resolve_motion(s->behavior).label + " · 速度 " + num(s->speed);
    if (s->range != 0) line += " · 范围 " + num(s->range);
    if (s->solid) line += " · 阻挡";
    // A sprite with no stored actions is counted as having one, in line with action_arg, which
    // answers with a default action for it.
    line += is_blank_sprite_record(*s)
                ? " · 不显示图形"
                : " · " + num(int(std::max<std::size_t>(1, s->actions.size()))) + " 动作";
    // Compares addresses, so this works because the player's sprite was looked up in the same
    // document that the loop walks.
    if (hero == &*s) line += " ← 主角";
    out.push_back(line);
  }
  return out;
}

// The motion word is looked up before the edit begins, so a word that lookup_motion refuses leaves
// the project alone. Without one the sprite is "static".
CommandOutput create(const CommandCall& call) {
  const std::string motion = call.size() >= 2 ? lookup_motion(call.arg(1)) : "static";
  const std::string name = call.arg(0).empty() ? "新精灵" : call.arg(0);
  return changed(call, [&](ProjectEdit& e) {
    SpriteRecord s = new_sprite(e.view(), name, motion);
    // The reply is built before the record is moved into the list, and it quotes the record's
    // name, not the typed one.
    std::string text = "已新建精灵" + q(s.name) + "· " + game::resolve_motion(motion).label;
    e.doc().assets.sprites.emplace_back(std::move(s));
    return text;
  });
}

// Replaces the picture of the whole sprite, which means both its pixels and frame 1 of its default
// action.
CommandOutput pattern(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  refuse_if(a.blank, "空白精灵不显示图形，不能编辑像素；它专门用作不可见的碰撞触发");
  // Read before changed() is entered, so a pattern that cannot be read is refused with nothing
  // edited. Rows start at argument 1, after the sprite.
  PixelGrid grid = read_pixel_pattern(call.args, 1);
  return changed(call, [&](ProjectEdit& e) {
    SpriteRecord& s = sprite_in(e, a);
    s.pixels = grid;
    // A sprite may have no stored actions; the line below needs a first action with a first frame,
    // so one is made here at 6 fps.
    if (s.actions.empty()) s.actions.push_back({"act_default", "默认动作", 6, {grid}});
    s.actions.front().frames.front() = grid;
    // Every frame takes the new size, so the frames of a sprite never differ in size.
    normalise_sprite_actions(s);
    return q(a.name) + "图案已写入（默认动作第 1 帧，" + size_text(s) + " 格）";
  });
}

// Sets motion, speed and range together. Leaving out speed or range resets it to the new motion's
// default; the sprite's former value is not kept.
CommandOutput behavior(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  const game::MotionType& m = game::resolve_motion(lookup_motion(call.arg(1)));
  const double speed = behavior_speed(call, 2, m), range = behavior_range(call, 3, m);
  return changed(call, [&](ProjectEdit& e) {
    const SpriteRecord& old = sprite_of(call, a);
    // One differing field is enough to write all three; if all are equal the record is left as it
    // is and only the reply is given.
    if (old.behavior != m.id || old.speed != speed || old.range != range) {
      SpriteRecord& s = sprite_in(e, a);
      s.behavior = m.id;
      s.speed = speed;
      s.range = range;
    }
    return q(a.name) + "→ " + m.label + "（速度 " + num(speed) + (range != 0 ? " · 范围 " + num(range) : "") +
           "）";
  });
}

// The flag describes the sprite used as an entity; the switch word is read before the edit so that
// a refusal changes nothing.
CommandOutput solid(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  const bool on = switch_value(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    if (sprite_of(call, a).solid != on) sprite_in(e, a).solid = on;
    return q(a.name) + (on ? "会阻挡玩家" : "可以穿过");
  });
}

// Takes the stored palette index, 0 to 3, but the reply counts from 1: typing 0 answers with
// palette 1.
CommandOutput pal(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  const int p = read_int(call.arg(1), 0, 3);
  return changed(call, [&](ProjectEdit& e) {
    if (sprite_of(call, a).pal != p) sprite_in(e, a).pal = p;
    return q(a.name) + "→ 精灵调色板 " + num(p + 1);
  });
}

// Width and height are in tiles, and the reply adds pixels: 2 by 3 is reported as 16×24. The
// current size is measured from the pixel grid, and an equal size skips resize_sprite.
CommandOutput size(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  const int w = read_int(call.arg(1), 1, 4), h = read_int(call.arg(2), 1, 4);
  return changed(call, [&](ProjectEdit& e) {
    if (!(grid_size(sprite_of(call, a).pixels) == GridTiles{w, h})) resize_sprite(sprite_in(e, a), w, h);
    return q(a.name) + "→ " + num(w) + "×" + num(h) + " 格（" + num(w * 8) + "×" + num(h * 8) +
           " 像素），动作帧同步调整";
  });
}

// Numbers are 1-based, while the star marks index 0, the default action.
CommandOutput action_list(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  const SpriteRecord& s = sprite_of(call, a);
  CommandOutput out;
  for (std::size_t i = 0; i < s.actions.size(); ++i) {
    const SpriteAction& act = s.actions[i];
    out.push_back(num(int(i) + 1) + ". " + (i == 0 ? "★ " : "") + act.name + " [" + act.id + "] · " +
                  num(int(act.frames.size())) + " 帧 · " + num(act.fps) + " fps");
  }
  return out;
}

// Names already taken, for unique_name. The default for except is the largest size_t, which no
// index reaches, so nothing is left out; rename passes the action's own index.
std::vector<std::string> action_names(const SpriteRecord& s, std::size_t except = std::size_t(-1)) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < s.actions.size(); ++i)
    if (i != except) names.push_back(s.actions[i].name);
  return names;
}

// A reading of 0 means the default of 6; other values are clamped and then lose their fraction. So
// 45 gives 30 and 12.7 gives 12.
int action_fps(const std::string& text) {
  const double v = read_number(text);
  return int(js::clamp(v == 0 ? 6 : v, 1, 30));
}

// Appends an action whose only frame is a copy of the default action's first frame. Adding at the
// end keeps the default action at index 0, which list, delete and frame_pattern rely on.
CommandOutput action_add(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  refuse_if(a.blank, "空白精灵不显示图形，不需要动作");
  const SpriteRecord& old = sprite_of(call, a);
  refuse_if(old.actions.size() >= std::size_t(kMaxSpriteActions), "每个精灵最多 8 个动作");
  // The unique name is settled before the edit, so the record, the reply and the drawing hint
  // below all use the same one.
  const std::string name = unique_name(call.arg(1).empty() ? "新动作" : call.arg(1), action_names(old));
  const int fps = action_fps(call.arg(2));
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    SpriteRecord& s = sprite_in(e, a);
    // Must come before the push: the next line reads the first frame of the first action, and the
    // stored list may be empty. The second call brings the new action in line with the rest.
    normalise_sprite_actions(s);
    s.actions.push_back({make_id("act"), name, fps, {s.actions.front().frames.front()}});
    normalise_sprite_actions(s);
    return q(a.name) + "新增动作" + q(name) + "（" + num(fps) + " fps）";
  });
  out.push_back("画帧：sprite frame pattern " + a.name + " " + name + " 1 <行1> … <行8>");
  return out;
}

// An action of a sprite, named by arguments 0 and 1. As in SpriteArg, id and name are copies that
// outlive the edit.
struct ActionArg {
  SpriteArg sprite;
  std::size_t index;
  std::string id, name;
};
ActionArg action_arg(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  const SpriteRecord& s = sprite_of(call, a);
  const std::size_t i = lookup_action(s, call.arg(1));
  // With an empty action list there is nothing to index, so the default action is described by its
  // fixed id and name, the same ones pattern() stores. Index 0 then does not yet refer to a stored
  // element.
  if (s.actions.empty()) return {a, 0, "act_default", "默认动作"};
  return {a, i, s.actions[i].id, s.actions[i].name};
}

// The new name may hold several words, since everything from argument 2 on is joined. A blank name
// falls back to the present one and changes nothing.
CommandOutput action_rename(const CommandCall& call) {
  const ActionArg act = action_arg(call);
  std::string wanted = join_args(call.args, 2);
  if (wanted.empty()) wanted = act.name;
  // The action's own name is left out of the taken names, otherwise renaming it to what it is
  // already called would count as a clash.
  const std::string name = unique_name(wanted, action_names(sprite_of(call, act.sprite), act.index));
  return changed(call, [&](ProjectEdit& e) {
    if (name != act.name) {
      SpriteRecord& s = sprite_in(e, act.sprite);
      // Done before indexing, because action_arg may have answered index 0 for a sprite whose
      // action list is empty.
      normalise_sprite_actions(s);
      s.actions[act.index].name = name;
    }
    return "动作" + q(act.name) + "→" + q(name);
  });
}

// Deletes an action other than the first. The references are counted before the edit, while the
// entities still name the action.
CommandOutput action_delete(const CommandCall& call) {
  const ActionArg act = action_arg(call);
  refuse_if(act.index == 0, "默认动作是精灵的根基，不能删除（可以改名 / 改帧）");
  const ProjectDocument& doc = project_of(call);
  // Library sprites share action ids: only this sprite's entities name this action.
  int count = 0;
  for (const auto& scene : doc.scenes)
    for (const auto& en : scene->entities)
      if (en.spriteId == act.sprite.id) count += (en.actionId == act.id) + (en.moveActionId == act.id);
  return changed(call, [&](ProjectEdit& e) {
    delete_sprite_action(e.doc(), act.sprite.id, int(act.index));
    return "已删除动作" + q(act.name) + (count ? "（" + num(count) + " 处实体引用回到默认动作）" : "");
  });
}

// Shares action_fps with action_add, so a reading of 0 sets 6 here too; it does not stop the
// animation.
CommandOutput action_fps_cmd(const CommandCall& call) {
  const ActionArg act = action_arg(call);
  const int fps = action_fps(call.arg(2));
  return changed(call, [&](ProjectEdit& e) {
    if (sprite_of(call, act.sprite).actions[act.index].fps != fps)
      sprite_in(e, act.sprite).actions[act.index].fps = fps;
    return "动作" + q(act.name) + "→ " + num(fps) + " fps";
  });
}

// Appends one frame at the end, up to kMaxActionFrames.
CommandOutput frame_add(const CommandCall& call) {
  const ActionArg act = action_arg(call);
  const SpriteAction& old = sprite_of(call, act.sprite).actions[act.index];
  refuse_if(old.frames.size() >= std::size_t(kMaxActionFrames), "每个动作最多 8 帧");
  const std::string how = js::ascii_lower(call.arg(2));
  // Only these two words copy the last frame; any other word, or none, gives a blank one. Lowering
  // the case first lets COPY work as well.
  const bool copy = how == "复制" || how == "copy";
  return changed(call, [&](ProjectEdit& e) {
    SpriteRecord& s = sprite_in(e, act.sprite);
    SpriteAction& a = s.actions[act.index];
    a.frames.push_back(copy ? a.frames.back() : blank_grid(1, 1));
    normalise_sprite_actions(s);  // a blank frame takes the sprite's size
    return "动作" + q(act.name) + "+1 帧（共 " + num(int(s.actions[act.index].frames.size())) + " 帧）";
  });
}

// The frame number is checked before the minimum. With a single frame, number 1 is refused for
// being the last one left, while number 2 gets the range message.
CommandOutput frame_delete(const CommandCall& call) {
  const ActionArg act = action_arg(call);
  const std::size_t count = sprite_of(call, act.sprite).actions[act.index].frames.size();
  const int n = frame_number(call.arg(2), count);
  refuse_if(count <= 1, "每个动作至少保留 1 帧");
  return changed(call, [&](ProjectEdit& e) {
    SpriteRecord& s = sprite_in(e, act.sprite);
    // Users count frames from 1 and the list from 0, hence n - 1.
    delete_action_frame(s, int(act.index), n - 1);
    return "动作" + q(act.name) + "删掉第 " + num(n) + " 帧（剩 " + num(int(count) - 1) + " 帧）";
  });
}

// Overwrites one existing frame; it does not add any, as the number must lie within the present
// count.
CommandOutput frame_pattern(const CommandCall& call) {
  const ActionArg act = action_arg(call);
  const int n = frame_number(call.arg(2), sprite_of(call, act.sprite).actions[act.index].frames.size());
  PixelGrid grid = read_pixel_pattern(call.args, 3);
  return changed(call, [&](ProjectEdit& e) {
    SpriteRecord& s = sprite_in(e, act.sprite);
    s.actions[act.index].frames[std::size_t(n - 1)] = grid;
    // Frame 1 of the default action and the sprite's own pixels show the same picture, as in
    // pattern(). Writing only one of them would let the two drift apart.
    if (act.index == 0 && n == 1) s.pixels = grid;
    normalise_sprite_actions(s);  // every frame keeps the sprite's size
    return "动作" + q(act.name) + "第 " + num(n) + " 帧已写入";
  });
}

// Copies of the chosen library sprites that the project lacks.
CommandOutput add_from_library(const CommandCall& call, std::vector<SpriteRecord> pool, const char* added,
                               const std::function<std::string()>& not_found) {
  // Shared by item and builtin, which differ in the pool and the texts. A blank argument or "all"
  // takes the whole pool; otherwise the first sprite whose id or name matches exactly. The
  // not_found text is a function, so it is built only when needed.
  const std::string& wanted = call.arg(0);
  if (!wanted.empty() && wanted != "all") {
    std::vector<SpriteRecord> chosen;
    for (auto& s : pool)
      if (s.id == wanted || s.name == wanted) {
        chosen.push_back(std::move(s));
        break;
      }
    if (chosen.empty()) throw CommandError(not_found());
    pool = std::move(chosen);
  }
  const ProjectDocument& doc = project_of(call);
  std::string all_names, new_names;
  std::vector<SpriteRecord> missing;
  // Presence is decided by id, so a library sprite that was renamed in the project still counts as
  // present. Both name lists are extended before the move, which would leave the name unusable.
  for (auto& s : pool) {
    all_names += (all_names.empty() ? "" : "、") + s.name;
    if (index_of(doc.assets.sprites, s.id) >= 0) continue;
    new_names += (new_names.empty() ? "" : "、") + s.name;
    missing.push_back(std::move(s));
  }
  // Answers without entering changed(), as there is nothing to edit. The text names the whole
  // selection, not only the missing part.
  if (missing.empty()) return {all_names + " 已经在精灵库里了"};
  return changed(call, [&](ProjectEdit& e) {
    for (auto& s : missing) e.doc().assets.sprites.emplace_back(std::move(s));
    return std::string(added) + new_names;
  });
}

// The outer loop runs over kItemIds, so the sprites are added in that order, not the library's. An
// id that the library does not have adds nothing.
CommandOutput item(const CommandCall& call) {
  std::vector<SpriteRecord> items;
  for (const auto& id : kItemIds)
    for (auto& s : library_sprites())
      if (s.id == id) items.push_back(std::move(s));
  return add_from_library(call, std::move(items), "已补齐道具精灵：", [&] {
    return "没有叫" + q(call.arg(0)) + "的道具，可选：" + join_args(kItemIds, 0, " / ");
  });
}

// Offers the whole library, items included, so sprite item covers a subset of this command.
CommandOutput builtin(const CommandCall& call) {
  return add_from_library(call, library_sprites(), "已补齐内置精灵：",
                          [&] { return "没有叫" + q(call.arg(0)) + "的内置精灵，先用 sprite list 看名字"; });
}

CommandOutput hero(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  refuse_if(a.blank, "空白精灵不显示图形，不能当主角");
  // The player's sprite is player 1's: moving the sprite alone would change nothing in play.
  return changed(call, [&](ProjectEdit& e) {
    // The front of this list is player 1; an empty list means that no sprite is assigned yet.
    const auto& list = e.view().meta->playerSetup.list;
    const bool already = !list.empty() && list.front().spriteId == a.id;
    // Works on a copy, because make_player_sprite may reorder the sprites and the outcome has to
    // be compared with the present state before it is stored.
    ProjectDocument moved = e.view();
    make_player_sprite(moved, a.id);
    // The copy replaces the project if either the assignment or the order differs. A sprite that
    // already is player 1's may still have to move in the list, so testing the assignment alone
    // would miss that.
    bool same_order = true;
    for (std::size_t i = 0; i < moved.assets.sprites.size(); ++i)
      same_order = same_order && moved.assets.sprites[i].same(e.view().assets.sprites[i]);
    if (!already || !same_order) e.doc() = std::move(moved);
    return "主角精灵 → " + q(a.name);
  });
}

// Refuses the blank sprite and the last one left. Deletion goes by id, and the reply uses the name
// copied beforehand.
CommandOutput remove(const CommandCall& call) {
  const SpriteArg a = sprite_arg(call);
  refuse_if(a.blank, "空白是内置精灵，不能删除");
  refuse_if(project_of(call).assets.sprites.size() <= 1, "至少保留一只精灵");
  return changed(call, [&](ProjectEdit& e) {
    delete_sprite(e.doc(), a.id);
    return "已删除精灵" + q(a.name) + "及其场景实例";
  });
}
}  // namespace

void add_sprite_commands(std::vector<CommandEntry>& t) {
  // Shared by sprite.pattern and sprite.frame.pattern, which both read their rows with
  // read_pixel_pattern, so the two help texts stay alike.
  const std::string pattern_help =
      "（支持 8/16/24/32 行；每行 8/16/24/32 字符：1–3 颜色；0 与 . 都是透明，不是黑色）";
  t.push_back({"sprite.list", "sprite list", "列出精灵及其运动算法", list});
  t.push_back({"sprite.new", "sprite new <名称> [算法]", "新建精灵（可指定默认运动算法）", create});
  t.push_back({"sprite.pattern", "sprite pattern <精灵> <行1> ... <行N>", "一次画好整只精灵" + pattern_help,
               pattern});
  t.push_back(
      {"sprite.behavior", "sprite behavior <精灵> <算法> [速度] [范围]", "给精灵预设运动算法", behavior});
  t.push_back({"sprite.solid", "sprite solid <精灵> <on|off>", "设置精灵作为实体时是否阻挡玩家", solid});
  t.push_back({"sprite.pal", "sprite pal <精灵> <0-3>", "设置精灵调色板", pal});
  t.push_back({"sprite.size", "sprite size <精灵> <宽格> <高格>",
               "设置精灵尺寸（1–4 格，1 格 = 8×8；所有动作帧一起改，按左上角对齐）", size});
  t.push_back({"sprite.action.list", "sprite action list <精灵>",
               "列出精灵的动作（默认动作永远第一，★ 标记）", action_list});
  t.push_back({"sprite.action.add", "sprite action add <精灵> <动作名> [fps]",
               "给精灵新增一个动作（首帧复制默认动作第 1 帧；最多 8 个动作）", action_add});
  t.push_back(
      {"sprite.action.rename", "sprite action rename <精灵> <动作> <新名称>", "给动作改名", action_rename});
  t.push_back({"sprite.action.delete", "sprite action delete <精灵> <动作>",
               "删除动作（默认动作不能删；引用它的实体会回到默认动作）", action_delete});
  t.push_back({"sprite.action.fps", "sprite action fps <精灵> <动作> <1-30>", "设置动作帧率（帧间隔）",
               action_fps_cmd});
  t.push_back({"sprite.frame.add", "sprite frame add <精灵> <动作> [空白|复制]",
               "给动作追加一帧（默认空白，写「复制」则复制最后一帧；最多 8 帧）", frame_add});
  t.push_back({"sprite.frame.delete", "sprite frame delete <精灵> <动作> <帧号>",
               "删除动作里的某一帧（从 1 数，至少留 1 帧）", frame_delete});
  t.push_back({"sprite.frame.pattern", "sprite frame pattern <精灵> <动作> <帧号> <行1> … <行N>",
               "一次画好动作里某一帧" + pattern_help, frame_pattern});
  t.push_back({"sprite.item", "sprite item [道具|all]",
               "补齐内置道具精灵（红心 / 血瓶 / 匕首 / 弓箭 / 盾 / 钥匙…，静止不阻挡）", item});
  t.push_back({"sprite.builtin", "sprite builtin [角色|all]",
               "补齐内置精灵库（女勇者 / 骑士 / 法师 / 忍者 / 蝙蝠 / 幽灵 / 骷髅 / 青蛙…）", builtin});
  t.push_back({"sprite.hero", "sprite hero <精灵>", "设为玩家使用的精灵（空白不能当主角）", hero});
  t.push_back({"sprite.delete", "sprite delete <精灵>", "删除精灵（连带删掉场景里的实例）", remove});
}
}  // namespace tw::commands
