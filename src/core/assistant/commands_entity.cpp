// entity.* : the entities of the current scene — placing, moving, motion, touch effects, guns,
// scripts and actions.
#include <cmath>

#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/game/gun.h"
#include "core/game/motion_types.h"
#include "core/game/script_parser.h"
#include "core/game/script_printer.h"
#include "core/game/touch_effects.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/variables.h"

namespace tw::commands {
namespace {
// Counted in UTF-16 units by utf16_cut in script, after the escapes are expanded. Longer text is
// cut to this length, not refused.
constexpr std::size_t kScriptLimit = 4000;

// The entity argument of the current scene, found again in the copy by its index.
struct EntityArg {
  // Stays valid inside an edit only while the entity order is the same as when the command was
  // looked up, so an edit must use it before it inserts or erases.
  std::size_t index;
  // Copies, not references, so messages can still name the entity after the edit has changed or
  // erased its record.
  std::string id, name;
};
// Looks the entity up before any edit begins, so a lookup that fails leaves the project as it was.
// The handlers then pass the result to entity_of or entity_in inside their edit.
EntityArg entity_arg(const CommandCall& call) {
  const SceneRecord& scene = current_scene(project_of(call), call);
  const std::size_t i = lookup_entity(scene, call.arg(0));
  return {i, scene.entities[i].id, scene.entities[i].name};
}
// Read access for comparing before a write. It goes through currentScene() and so does not ask the
// edit for a writable scene.
const EntityRecord& entity_of(const ProjectEdit& e, const EntityArg& a) {
  return e.currentScene().entities[a.index];
}
// Write access through scene(). Setters such as move, solid and spawn come here only after
// entity_of has shown that a value really differs, so repeating a command with the same value
// leaves the entity alone.
EntityRecord& entity_in(ProjectEdit& e, const EntityArg& a) {
  return e.scene().entities[a.index];
}

// Works on any asset list whose records have an id and keeps the list order.
template <class T>
std::vector<std::string> ids_of(const std::vector<Cow<T>>& list) {
  std::vector<std::string> ids;
  for (const auto& r : list) ids.push_back(r->id);
  return ids;
}
// list, show and shoot all read guns through this, so the values printed are the same ones an edit
// starts from. The ids passed along are those of the sprites and images now in the document.
ShootSettings normalised_gun(const ProjectDocument& doc, const ShootSettings& gun) {
  return game::normalise_gun(gun, ids_of(doc.assets.sprites), ids_of(doc.assets.images));
}

// An id that gun_modes() does not hold gets the aiming label instead of an error.
std::string gun_mode_label(const std::string& mode) {
  for (const auto& m : game::gun_modes())
    if (m.id == mode) return m.label;
  return "瞄准玩家";
}

// Action ids are looked up in the sprite the entity uses. An empty id, a missing sprite and an id
// the sprite no longer has all give the default label, so callers can print the result without
// checks.
std::string action_name(const ProjectDocument& doc, const EntityRecord& en, const std::string& action_id) {
  if (action_id.empty()) return "默认";
  if (const SpriteRecord* s = find_sprite(doc, en.spriteId))
    for (const auto& a : s->actions)
      if (a.id == action_id) return a.name;
  return "默认";
}

// A speed and range typed after a motion type, as for sprites.
double typed_speed(const CommandCall& call, std::size_t at, const game::MotionType& m) {
  if (call.size() <= at) return m.speed;
  const double v = js::parse_number(call.arg(at)).value_or(0);
  return js::clamp(v == 0 || std::isnan(v) ? m.speed : v, 0.1, 4);
}
// Unlike the speed, a typed 0 is kept as a real range here, and text that does not parse also
// gives 0. The type's own range is used only when the argument is missing. 20 becomes 12.
double typed_range(const CommandCall& call, std::size_t at, const game::MotionType& m) {
  if (call.size() <= at) return m.range;
  return js::clamp(js::parse_number(call.arg(at)).value_or(0), 0, 12);
}

// Prints one line per entity, numbered from 1 in scene order, and adds the optional parts only
// where they differ from the plain case.
CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const SceneRecord& scene = current_scene(doc, call);
  if (scene.entities.empty()) return {"当前场景没有实体（用 entity add 放置）"};
  CommandOutput out;
  int n = 0;
  for (const auto& en : scene.entities) {
    std::string line = num(++n) + ". " + en.name + " [" + en.id + "] 精灵 " + en.spriteId + " @(" +
                       num(en.c) + "," + num(en.r) + ")";
    if (en.spawn > 0) line += " · 位置 #" + num(en.spawn);
    line += " · " + game::resolve_motion(en.behavior).label;
    if (en.solid) line += " · 阻挡";
    if (en.danger) line += " · 危险";
    // One positive time is enough to show the two action names, but the times themselves appear
    // only when both are positive, since that is the condition under which action reports a loop.
    if (en.moveSec > 0 || en.restSec > 0) {
      line +=
          " · 动作 " + action_name(doc, en, en.actionId) + "/运动 " + action_name(doc, en, en.moveActionId);
      if (en.moveSec > 0 && en.restSec > 0)
        line += " · 运动 " + num(en.moveSec) + "s 静止 " + num(en.restSec) + "s";
    }
    const auto effects = game::effects_of(en);
    if (!effects.empty()) line += " · 碰到：" + game::effect_summary(effects);
    // Normalised before on is tested, so the line reflects the cleaned settings and not the raw
    // stored ones.
    const ShootSettings gun = normalised_gun(doc, en.shoot);
    if (gun.on) line += " · 射击 " + gun_mode_label(gun.mode) + " 每 " + num(gun.interval) + " 帧";
    out.push_back(line);
  }
  return out;
}

// ---- entity.shoot ------------------------------------------------------------------------

bool word_in(std::string_view word, std::initializer_list<std::string_view> words) {
  const std::string lower = js::ascii_lower(word);
  for (auto w : words)
    if (lower == w) return true;
  return false;
}

// Maps the Chinese and English spellings to one mode id. An empty result is not an error here:
// shoot goes on to try the word as something else, and only the explicit mode key turns it into a
// message.
std::optional<std::string> direction_word(std::string_view w) {
  if (word_in(w, {"瞄准", "瞄准玩家", "aim"})) return "aim";
  if (word_in(w, {"朝向", "跟随朝向", "facing"})) return "facing";
  if (word_in(w, {"左", "向左", "left"})) return "left";
  if (word_in(w, {"右", "向右", "right"})) return "right";
  if (word_in(w, {"上", "向上", "up"})) return "up";
  if (word_in(w, {"下", "向下", "down"})) return "down";
  return std::nullopt;
}

// Accepts digits with an optional fraction and nothing else. "90" and "1.5" pass, while "-3",
// "5.", ".5" and "1e3" do not, so shoot goes on to test those as a key and then as an art name.
bool plain_number(std::string_view w) {
  std::size_t i = 0, digits = 0;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  // At least one digit is needed before the point, which also rejects an empty word.
  if (digits == 0) return false;
  if (i < w.size() && w[i] == '.') {
    ++i;
    std::size_t frac = 0;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++frac;
    if (frac == 0) return false;
  }
  // Leftover characters mean the word is not a number, so a name such as "3号" stays available as
  // an art reference.
  return i == w.size();
}

const char* kShootKeys = "（试：方式 / 间隔 / 连发 / 速度 / 寿命 / 外观 / 重力 / 伤害 / 枪口 / 音效）";

// Returns the English id for a Chinese or English key, ignoring ASCII case, or an empty string for
// an unknown one. key_value and shoot both depend on that empty result. A new key needs an entry
// here and a branch in shoot.
std::string shoot_key(std::string_view key) {
  const std::string k = js::ascii_lower(key);
  static const std::vector<std::pair<std::vector<std::string>, std::string>> keys = {
      {{"方式", "mode"}, "mode"},       {{"间隔", "interval"}, "interval"}, {{"连发", "burst"}, "burst"},
      {{"速度", "speed"}, "speed"},     {{"寿命", "life"}, "life"},         {{"外观", "art"}, "art"},
      {{"重力", "gravity"}, "gravity"}, {{"伤害", "hurt"}, "hurt"},         {{"枪口", "muzzle"}, "muzzle"},
      {{"音效", "sfx"}, "sfx"}};
  for (const auto& [words, id] : keys)
    for (const auto& w : words)
      if (k == w) return id;
  return {};
}

// Splits "key=value" or "key：value"; the full-width colon only when the key is a known one,
// since it also separates an art reference's prefix ("图案：砖块").
std::optional<std::pair<std::string, std::string>> key_value(const std::string& token) {
  // The equals sign is tested first and splits at its first occurrence, whatever stands before it.
  // "外观=图案：砖块" therefore gives the key "外观" and the value "图案：砖块", whose colon is left for
  // set_art.
  const std::size_t eq = token.find('=');
  if (eq != std::string::npos) return std::make_pair(token.substr(0, eq), token.substr(eq + 1));
  const std::size_t colon = token.find("：");
  // The colon takes several bytes in UTF-8, so the value starts after its full length and not one
  // byte later.
  if (colon != std::string::npos && !shoot_key(token.substr(0, colon)).empty())
    return std::make_pair(token.substr(0, colon), token.substr(colon + std::string("：").size()));
  return std::nullopt;
}

// Resolves an art reference to a kind and an id, or throws. "精灵:子弹" has a prefix that is not an
// image word, so "子弹" is sought among the sprites. Without a prefix an image of that name or id is
// preferred, and sprites are tried only if there is none.
void set_art(const ProjectDocument& doc, ShootSettings& gun, const std::string& ref) {
  std::string text = ref;
  // Stays empty until a prefix decides the kind, which keeps "no prefix given" apart from "sprite
  // prefix given".
  std::optional<bool> images;
  // The ASCII colon is tried before the full-width one, and the first one found ends the search,
  // so only one prefix is ever removed.
  for (const std::string sep : {":", "："}) {
    const std::size_t at = text.find(sep);
    if (at == std::string::npos) continue;
    const std::string prefix = js::ascii_lower(text.substr(0, at));
    // A prefix other than these two means a sprite, including one that is not a known word.
    images = prefix == "图案" || prefix == "image";
    text = text.substr(at + sep.size());
    break;
  }
  auto image_named = [&](const std::string& t) -> const ImageRecord* {
    for (const auto& img : doc.assets.images)
      if (img->name == t || img->id == t) return &*img;
    return nullptr;
  };
  if (!images) images = image_named(text) != nullptr;
  if (*images) {
    const ImageRecord* img = image_named(text);
    if (!img) throw CommandError("找不到图案" + q(text));
    gun.artKind = "image";
    gun.artId = img->id;
    return;
  }
  // Sprites can also be found by their key. The empty check keeps a sprite without a key from
  // matching an empty reference.
  for (const auto& s : doc.assets.sprites)
    if (s->name == text || s->id == text || (!s->key.empty() && s->key == text)) {
      gun.artKind = "sprite";
      gun.artId = s->id;
      return;
    }
  throw CommandError("找不到精灵" + q(text));
}

// Words outside this list count as off, with no error. "1" is accepted here but not as the bare on
// word in shoot, where a lone number is the interval.
bool loose_on(std::string_view v) {
  return word_in(v, {"on", "开", "是", "yes", "true", "1"});
}

// Reads the words after the entity in any order and sorts each by its form. All parsing works on a
// local gun, so a bad word throws before the edit begins and nothing is half applied. Settings
// that were not mentioned keep their earlier values, and when two words set the same field the
// later one wins.
CommandOutput shoot(const CommandCall& call) {
  refuse_if(call.size() < 2, "用法：entity shoot 1 on 瞄准 90 精灵:子弹");
  const ProjectDocument& doc = project_of(call);
  const EntityArg a = entity_arg(call);
  ShootSettings gun = normalised_gun(doc, current_scene(doc, call).entities[a.index].shoot);
  // The order of the tests decides the meaning: switch words, then directions, then bare numbers,
  // then key and value, and last an art reference. In "on 瞄准 90 精灵:子弹", 90 becomes the interval
  // and the last word falls through to set_art.
  for (std::size_t i = 1; i < call.size(); ++i) {
    const std::string& w = call.arg(i);
    if (word_in(w, {"on", "开", "是", "yes", "true"})) {
      gun.on = true;
    } else if (word_in(w, {"off", "关", "否", "no", "false"})) {
      gun.on = false;
    } else if (auto mode = direction_word(w)) {
      gun.mode = *mode;
    } else if (plain_number(w)) {
      // Clamped before the cast because converting a double outside the range of int is undefined.
      // The limits here only protect the cast; normalise_gun sees the value afterwards.
      gun.interval = int(js::clamp(js::round_half(js::parse_number(w).value_or(0)), -1e9, 1e9));
    } else if (auto kv = key_value(w)) {
      const std::string key = shoot_key(kv->first);
      const std::string& v = kv->second;
      // Parsed for every key, also those that take text. A value that is not a number becomes 0,
      // and the numeric branches then use that 0.
      const double n = js::parse_number(v).value_or(0);
      // Rounds before clamping, so the result is a whole number that fits an int.
      auto whole = [&](double x) { return int(js::clamp(js::round_half(x), -1e9, 1e9)); };
      if (key == "mode") {
        auto mode = direction_word(v);
        if (!mode) throw CommandError("发射方式要写：瞄准玩家 / 跟随朝向 / 向左 / 向右 / 向上 / 向下");
        gun.mode = *mode;
      } else if (key == "interval") {
        gun.interval = whole(n);
      } else if (key == "burst") {
        gun.burst = whole(n);
      } else if (key == "speed") {
        gun.speed = js::clamp(n, -1e9, 1e9);
      } else if (key == "life") {
        gun.life = whole(n);
      } else if (key == "art") {
        set_art(doc, gun, v);
      } else if (key == "gravity") {
        gun.gravity = loose_on(v);
      } else if (key == "hurt") {
        gun.hurt = loose_on(v);
      } else if (key == "muzzle") {
        // Full-width commas are turned into ASCII ones first, so "3，-2" and "3,-2" both give dx 3
        // and dy -2. A value without a comma, such as "5", sets dx and leaves dy as it was,
        // because substr up to npos takes the whole text.
        std::string xy = v;
        for (std::size_t p; (p = xy.find("，")) != std::string::npos;)
          xy.replace(p, std::string("，").size(), ",");
        const std::size_t comma = xy.find(',');
        gun.dx = whole(js::parse_number(xy.substr(0, comma)).value_or(0));
        if (comma != std::string::npos && !js::trim(xy.substr(comma + 1)).empty())
          gun.dy = whole(js::parse_number(xy.substr(comma + 1)).value_or(0));
      } else if (key == "sfx") {
        // Cleared before the search, so a name that matches no audio record leaves the gun with no
        // sound, which show prints as "无".
        gun.sfxId.clear();
        for (const auto& au : doc.assets.audio)
          if (au->name == v || au->id == v) {
            gun.sfxId = au->id;
            break;
          }
      } else {
        // Reached only by words with an equals sign, since key_value splits at the full-width
        // colon only for known keys.
        throw CommandError("不认识的参数" + q(kv->first) + kShootKeys);
      }
    } else {
      // Whatever matched no earlier form must name a sprite or an image. A mistyped word therefore
      // ends as a "not found" error from set_art.
      set_art(doc, gun, w);
    }
  }
  // Normalised a second time because the typed values were only guarded against overflow. The
  // reply below prints these final values, which may differ from what was typed.
  gun = normalised_gun(doc, gun);
  return changed(call, [&](ProjectEdit& e) {
    EntityRecord& en = entity_in(e, a);
    en.shoot = gun;
    if (!gun.on) return q(a.name) + "已关闭射击";
    // The id is the fallback text when the record cannot be found in the edited project.
    std::string art = gun.artId;
    if (gun.artKind == "image") {
      if (const ImageRecord* img = find_image(e.view(), gun.artId)) art = img->name;
    } else if (const SpriteRecord* s = find_sprite(e.view(), gun.artId)) {
      art = s->name;
    }
    return q(a.name) + "开火：" + gun_mode_label(gun.mode) + " · 每 " + num(gun.interval) + " 帧 · 外观" +
           q(art);
  });
}

// Only reads, so it returns its lines directly and opens no edit. The gun is shown even when it is
// off, with the settings shoot would start from.
CommandOutput show(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const EntityArg a = entity_arg(call);
  const EntityRecord& en = current_scene(doc, call).entities[a.index];
  const ShootSettings g = normalised_gun(doc, en.shoot);
  auto onoff = [](bool b) { return std::string(b ? "开" : "关"); };
  return {en.name + " [" + en.id + "] 精灵 " + en.spriteId + " @(" + num(en.c) + "," + num(en.r) + ") " +
              game::resolve_motion(en.behavior).label,
          "射击：" + onoff(g.on) + " · 方式 " + gun_mode_label(g.mode) + " · 外观 " +
              (g.artKind == "image" ? "图案" : "精灵") + ":" + g.artId,
          "间隔 " + num(g.interval) + " 帧 · 连发 " + num(g.burst) + " · 速度 " + num(g.speed) + " · 寿命 " +
              num(g.life) + " 帧 · 枪口 (" + num(g.dx) + "," + num(g.dy) + ")",
          "重力 " + onoff(g.gravity) + " · 伤害 " + onoff(g.hurt) + " · 音效 " +
              (g.sfxId.empty() ? "无" : g.sfxId),
          "脚本：" + game::script_summary(en.script)};
}

// ---- placing -----------------------------------------------------------------------------

CommandOutput add(const CommandCall& call) {
  // The fourth argument, the motion, is optional; without it an empty motion is passed to
  // new_entity.
  refuse_if(call.size() < 3, "用法：entity add 史莱姆 20 26 [巡逻]");
  const ProjectDocument& doc = project_of(call);
  const SpriteRecord& sprite = *doc.assets.sprites[lookup_sprite(doc, call.arg(0))];
  const std::string motion = call.size() >= 4 ? lookup_motion(call.arg(3)) : std::string();
  const SceneRecord& scene = current_scene(doc, call);
  const double c = read_number(call.arg(1)), r = read_number(call.arg(2));
  // Written as a negated test so that NaN, which fails every comparison, is refused too. Off-scene
  // positions are an error here, while move pulls them to the edge. With 40 columns, 39.5 passes
  // and is cut to 39 below.
  if (!(c >= 0 && r >= 0 && c < scene.cols && r < scene.rows))
    throw CommandError("坐标越界（场景 " + num(scene.cols) + "×" + num(scene.rows) + "）");
  // Copied so that the edit does not depend on a reference into the document as it was before the
  // change.
  const std::string sprite_id = sprite.id;
  return changed(call, [&](ProjectEdit& e) {
    EntityRecord en = new_entity(e.view(), sprite_id, int(c), int(r), "", motion);
    // Built before the push, because the entity's strings are moved away on the line that adds it.
    std::string text = "已放置" + q(en.name) + "@(" + num(en.c) + "," + num(en.r) + ") · " +
                       game::resolve_motion(en.behavior).label;
    e.scene().entities.push_back(std::move(en));
    return text;
  });
}

CommandOutput remove(const CommandCall& call) {
  const EntityArg a = entity_arg(call);
  return changed(call, [&](ProjectEdit& e) {
    auto& list = e.scene().entities;
    // Erasing shifts the later entities down by one, so an order number typed after this refers to
    // the new order. The message uses the name saved in a.
    list.erase(list.begin() + std::ptrdiff_t(a.index));
    return "已删除实体" + q(a.name);
  });
}

CommandOutput move(const CommandCall& call) {
  const EntityArg a = entity_arg(call);
  const double c = read_number(call.arg(1)), r = read_number(call.arg(2));
  return changed(call, [&](ProjectEdit& e) {
    const SceneRecord& s = e.currentScene();
    // Positions outside the scene are pulled to the nearest cell and not refused: in a scene 40
    // columns wide, column 99 becomes 39 and -5 becomes 0. Fractions are cut after the clamp.
    const int cc = int(js::clamp(c, 0, s.cols - 1)), rr = int(js::clamp(r, 0, s.rows - 1));
    if (entity_of(e, a).c != cc || entity_of(e, a).r != rr) {
      EntityRecord& en = entity_in(e, a);
      en.c = cc;
      en.r = rr;
    }
    return q(a.name) + "→ (" + num(cc) + "," + num(rr) + ")";
  });
}

// Speed and range are always set together with the motion. Leaving them out puts back the defaults
// of the new type and does not keep the entity's earlier values.
CommandOutput behavior(const CommandCall& call) {
  const EntityArg a = entity_arg(call);
  const game::MotionType& m = game::resolve_motion(lookup_motion(call.arg(1)));
  const double speed = typed_speed(call, 2, m), range = typed_range(call, 3, m);
  return changed(call, [&](ProjectEdit& e) {
    // Read only for the comparison; after entity_in the writable record is used instead.
    const EntityRecord& old = entity_of(e, a);
    if (old.behavior != m.id || old.speed != speed || old.range != range) {
      EntityRecord& en = entity_in(e, a);
      en.behavior = m.id;
      en.speed = speed;
      en.range = range;
    }
    return q(a.name) + "→ " + m.label + "（速度 " + num(speed) + "）";
  });
}

CommandOutput solid(const CommandCall& call) {
  const EntityArg a = entity_arg(call);
  const bool on = switch_value(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    if (entity_of(e, a).solid != on) entity_in(e, a).solid = on;
    return q(a.name) + (on ? "会挡住玩家" : "可以穿过");
  });
}

CommandOutput danger(const CommandCall& call) {
  const EntityArg a = entity_arg(call);
  const bool on = switch_value(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    if (entity_of(e, a).danger != on) entity_in(e, a).danger = on;
    return q(a.name) + (on ? "碰到会扣 1 颗红心" : "不再伤害玩家");
  });
}

// An integer in lo..hi, or nothing.
std::optional<int> whole_in(const std::string& text, int lo, int hi) {
  const auto v = js::parse_number(text);
  if (text.empty() || !v || std::trunc(*v) != *v || *v < lo || *v > hi) return std::nullopt;
  return int(*v);
}

// Several entities may share a number. The command still stores it and only adds a hint naming the
// first other holder.
CommandOutput spawn(const CommandCall& call) {
  const EntityArg a = entity_arg(call);
  const auto n = whole_in(call.arg(1), 0, 9);
  refuse_if(!n, "位置编号写 0（不参与跳转）或 1–9，例如：entity spawn 1 3");
  std::string other;
  // 0 means that the entity takes no part in jumps, so sharing it is no conflict and is not looked
  // for.
  if (*n > 0) {
    const SceneRecord& scene = current_scene(project_of(call), call);
    // Searches the scene as it was before the edit and skips the entity itself, so giving it the
    // number it already has raises no hint.
    for (std::size_t i = 0; i < scene.entities.size() && other.empty(); ++i)
      if (i != a.index && scene.entities[i].spawn == *n) other = scene.entities[i].name;
  }
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    if (entity_of(e, a).spawn != *n) entity_in(e, a).spawn = *n;
    return *n > 0 ? q(a.name) + "的位置编号是 #" + num(*n) : q(a.name) + "不参与跳转";
  });
  if (!other.empty())
    out.push_back("提示：场景里" + q(other) + "也用了 #" + num(*n) + "，跳转时会先命中靠前的那个");
  return out;
}

// ---- entity.script -----------------------------------------------------------------------

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t p = 0; (p = text.find(from, p)) != std::string::npos; p += to.size())
    text.replace(p, from.size(), to);
  return text;
}

// Has three forms: one argument prints the script, one clearing word empties it, and anything else
// is stored as the new script once it has parsed.
CommandOutput script(const CommandCall& call) {
  refuse_if(call.args.empty(), "用法：entity script 1 \"add $A 1\\nspawn 敌人 2 0\"（写 none 清空）");
  const EntityArg a = entity_arg(call);
  if (call.size() == 1) {
    const std::string& text = current_scene(project_of(call), call).entities[a.index].script;
    if (js::trim(text).empty()) return {q(a.name) + "还没有脚本"};
    CommandOutput out{q(a.name) + "的事件脚本："};
    std::size_t start = 0;
    // Runs one step past the end so that the last line is printed even without a newline after it.
    // "a\nb" gives two lines, and a script that ends in a newline gives an empty last one.
    for (std::size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == '\n') {
        out.push_back("  " + text.substr(start, i - start));
        if (out.back() == "  ") out.back() = "  ";
        start = i + 1;
      }
    return out;
  }
  // Counts as clearing only when the word stands alone. With more words after it, the whole text
  // is treated as a script.
  if (call.size() == 2 && word_in(call.arg(1), {"none", "off", "清空", "-"})) {
    return changed(call, [&](ProjectEdit& e) {
      if (!entity_of(e, a).script.empty()) entity_in(e, a).script.clear();
      return "已清空" + q(a.name) + "的脚本";
    });
  }
  // Taken from the raw argument text, not from the split words that the other commands use.
  std::string text = js::trim(raw_args_after(call.rawArgs, 1));
  // Removes one matching pair of outer quotes. The length test matters for a lone quote character,
  // which is its own front and back.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  // A command is typed on one line, so a backslash followed by n or t stands for the real
  // character. This has to happen before parsing, which reports errors by line number.
  text = replace_all(replace_all(text, "\\n", "\n"), "\\t", "\t");
  // The pair is replaced before the lone carriage return; the other way round, each "\r\n" would
  // become two line breaks.
  text = replace_all(replace_all(text, "\r\n", "\n"), "\r", "\n");
  text = js::utf16_cut(text, kScriptLimit);
  // Parses the text after the cut, so what is checked is exactly what is stored. A cut in the
  // middle of a line can therefore show up as a syntax error there.
  const game::ScriptParse parsed = game::parse_script(text);
  if (!parsed.ok) throw CommandError("脚本第 " + num(parsed.line) + " 行有语法问题：" + parsed.message);
  return changed(call, [&](ProjectEdit& e) {
    if (entity_of(e, a).script != text) entity_in(e, a).script = text;
    return "已设置" + q(a.name) + "的脚本（" + game::script_summary(text) + "）";
  });
}

// ---- entity.action -----------------------------------------------------------------------

double seconds(const std::string& text) {
  return js::clamp(js::round_step(js::parse_number(text).value_or(0), 0.1), 0, 25.5);
}

// Only the idle action is required. Arguments left out at the end keep the entity's current
// values, so "entity action 1 跑步" changes the idle action and leaves the moving action and both
// times alone.
CommandOutput action(const CommandCall& call) {
  refuse_if(call.size() < 2, "用法：entity action 1 默认动作 跑步 3 1（- 表示用精灵默认动作）");
  const ProjectDocument& doc = project_of(call);
  const EntityArg a = entity_arg(call);
  const EntityRecord& old = current_scene(doc, call).entities[a.index];
  // "-" is not among the clearing words because the usage gives it as the sprite's default action,
  // which resets one action and not all four fields.
  if (word_in(call.arg(1), {"none", "off", "清空"})) {
    return changed(call, [&](ProjectEdit& e) {
      const EntityRecord& cur = entity_of(e, a);
      if (!cur.actionId.empty() || !cur.moveActionId.empty() || cur.moveSec != 0 || cur.restSec != 0) {
        EntityRecord& en = entity_in(e, a);
        en.actionId.clear();
        en.moveActionId.clear();
        en.moveSec = 0;
        en.restSec = 0;
      }
      return q(a.name) + "回到精灵默认动作（不循环）";
    });
  }
  const SpriteRecord* sprite = find_sprite(doc, old.spriteId);
  // A default word gives an empty id and needs no sprite, so it works even when the entity's
  // sprite is missing. A named action must be found in the sprite, or the command stops before the
  // edit.
  auto action_id = [&](const std::string& word) -> std::string {
    if (is_default_action_word(word)) return "";
    if (!sprite) throw CommandError("找不到精灵" + q(old.spriteId));
    const std::size_t i = lookup_action(*sprite, word);
    return sprite->actions.empty() ? std::string() : sprite->actions[i].id;
  };
  const std::string idle = action_id(call.arg(1));
  // Taken from the entity as it was before the edit, as are the two times below.
  const std::string move = call.size() >= 3 ? action_id(call.arg(2)) : old.moveActionId;
  const double move_sec = call.size() >= 4 ? seconds(call.arg(3)) : old.moveSec;
  const double rest_sec = call.size() >= 5 ? seconds(call.arg(4)) : old.restSec;
  EntityRecord shown = old;
  shown.actionId = idle;
  shown.moveActionId = move;
  const std::string idle_name = action_name(doc, shown, idle), move_name = action_name(doc, shown, move);
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    const EntityRecord& cur = entity_of(e, a);
    if (cur.actionId != idle || cur.moveActionId != move || cur.moveSec != move_sec ||
        cur.restSec != rest_sec) {
      EntityRecord& en = entity_in(e, a);
      en.actionId = idle;
      en.moveActionId = move;
      en.moveSec = move_sec;
      en.restSec = rest_sec;
    }
    // Both times must be positive for a loop. With 3 and 0 the values are still stored, but the
    // reply says that no loop is on.
    if (move_sec > 0 && rest_sec > 0)
      return q(a.name) + "每运动 " + num(move_sec) + " 秒播" + q(move_name) + "，静止 " + num(rest_sec) +
             " 秒播" + q(idle_name);
    return q(a.name) + "静止播" + q(idle_name) + "，运动播" + q(move_name) + "（未开启循环）";
  });
  const bool looping = move_sec > 0 && rest_sec > 0;
  // The hint is for a sprite that has no second action to switch to, and it is left out once a
  // loop is set.
  if (!looping && sprite && sprite->actions.size() <= 1)
    out.push_back("提示：这只精灵只有默认动作，先用 sprite action add " + sprite->name +
                  " 跑步 再指定运动动作");
  return out;
}

// ---- entity.effect -----------------------------------------------------------------------

std::string effect_kind(const std::string& word) {
  const std::string w = js::ascii_lower(word);
  if (word_in(w, {"none", "无", "不触发", "off"})) return "none";
  if (word_in(w, {"var", "变量", "改变量"})) return "var";
  if (word_in(w, {"popup", "弹出", "界面", "对话"})) return "popup";
  if (word_in(w, {"sfx", "audio", "音效", "声音"})) return "sfx";
  if (word_in(w, {"spawn", "出生点", "位置", "位置编号", "跳转", "传送", "teleport"})) return "spawn";
  return lookup_effect_type(word);
}

// Sets the fields of its type on the entity's effect of that type (the others stay as they
// were) or appends a new one; the list is stored normalised.
void put_effect(EntityRecord& en, const TriggerEffect& effect) {
  std::vector<TriggerEffect> list = game::effects_of(en);
  TriggerEffect* target = nullptr;
  // Does not stop at the first match, so the last effect of the type is the one changed. The
  // pointer stays valid because the list grows only when nothing was found.
  for (auto& old : list)
    if (old.type == effect.type) target = &old;
  if (!target) {
    list.push_back(effect);
  } else {
    // Always overwritten, so leaving the marker word out of a repeated command sets the effect
    // back to once. A new effect type needs its own branch below, or only this flag would be
    // updated.
    target->once = effect.once;
    if (effect.type == "var") {
      target->var = effect.var;
      target->amount = effect.amount;
    } else if (effect.type == "spawn") {
      target->spawn = effect.spawn;
      target->sceneId = effect.sceneId;
    } else if (effect.type == "sfx") {
      target->audioId = effect.audioId;
    } else if (effect.type == "popup") {
      target->uiId = effect.uiId;
    }
  }
  en.effects = game::normalise_effects(list);
}

// Checks everything and builds fx before the edit starts, then lets put_effect merge it. Each type
// has its own branch that returns; popup is what remains at the end.
CommandOutput effect(const CommandCall& call) {
  refuse_if(call.size() < 2,
            "用法：entity effect 1 var A 1 / entity effect 2 spawn 3 / entity effect 2 spawn 3 第二关 / "
            "entity effect 1 none");
  const ProjectDocument& doc = project_of(call);
  const EntityArg a = entity_arg(call);
  const std::string type = effect_kind(call.arg(1));
  // The size check above guarantees two arguments, so the start of this range is valid; it is
  // empty when only the type was typed.
  std::vector<std::string> rest(call.args.begin() + 2, call.args.end());
  bool once = true;
  // A final marker word is read as once / every touch only when an argument stays before it, so
  // "spawn 1" keeps its position number.
  if (rest.size() >= 2) {
    if (word_in(rest.back(), {"once", "一次", "只一次", "消失", "1"})) {
      rest.pop_back();
    } else if (word_in(rest.back(), {"keep", "每次", "重复", "常驻", "0"})) {
      once = false;
      rest.pop_back();
    }
  }
  const SceneRecord& scene = current_scene(doc, call);
  if (type == "none") {
    return changed(call, [&](ProjectEdit& e) {
      if (!entity_of(e, a).effects.empty()) entity_in(e, a).effects.clear();
      return q(a.name) + "不再触发任何效果";
    });
  }
  TriggerEffect fx;
  fx.type = type;
  fx.once = once;
  if (type == "var") {
    const std::string& raw = rest.empty() ? std::string() : rest[0];
    const std::string var = normalise_variable_name(raw);
    if (var.empty()) throw CommandError("变量名要字母开头、最多 8 个字符，收到" + q(raw));
    const double amount = rest.size() >= 2 ? read_number(rest[1]) : 1;
    refuse_if(amount == 0, "增量要写一个非 0 整数，例如 1 或 -1");
    // Settled before the edit, so the limit on variables is checked first and the same answer
    // drives both the declaration and the closing hint.
    const bool is_new = !variable_value(doc, var);
    refuse_if(is_new && int(doc.meta->vars.size()) >= kMaxVariables, kVariablesFull);
    fx.var = var;
    fx.amount = int(js::clamp(amount, kVariableMin, kVariableMax));
    CommandOutput out = changed(call, [&](ProjectEdit& e) {
      // Declared in the same edit as the effect, so the two arrive as one change.
      if (is_new) declare_variable(e.doc(), var, 0);
      put_effect(entity_in(e, a), fx);
      return q(a.name) + "碰到时 $" + var + " " + (fx.amount > 0 ? "+" : "") + num(fx.amount) +
             (once ? "（捡走消失）" : "（每次碰到都加）");
    });
    if (is_new) out.push_back("$" + var + " 是新变量，初始值 0（var set " + var + " 5 可改）");
    return out;
  }
  if (type == "spawn") {
    // A leading "#" is dropped because the program's own messages write positions as "#3". 0 is
    // not accepted here: it marks an entity that takes no part in jumps.
    std::string raw = rest.empty() ? std::string() : rest[0];
    if (!raw.empty() && raw[0] == '#') raw.erase(0, 1);
    const auto n = whole_in(raw, 1, 9);
    refuse_if(!n, "位置编号要写 1–9，例如：entity effect 2 spawn 3 第二关");
    // Words after the number are joined again, so a scene name may contain spaces.
    const std::string where = join_args(rest, 1);
    std::string scene_id, scene_name;
    const SceneRecord* target = &scene;
    if (!where.empty() && !word_in(where, {"当前", "本关", "跟随", "auto", "-"})) {
      target = &*doc.scenes[lookup_scene(doc, call.ctx, where)];
      // Naming the current scene gives the same result as leaving the scene out: the stored id
      // stays empty, which the replies treat as the current scene.
      if (target->id != scene.id) {
        scene_id = target->id;
        scene_name = target->name;
      }
    }
    bool has_target = false;
    // Compares ids and not indexes, since the target may be another scene where a.index means
    // nothing. The entity itself does not count as its own landing point. The result only decides
    // the hint; the effect is stored either way.
    for (const auto& en : target->entities) has_target = has_target || (en.id != a.id && en.spawn == *n);
    fx.spawn = *n;
    fx.sceneId = scene_id;
    CommandOutput out = changed(call, [&](ProjectEdit& e) {
      put_effect(entity_in(e, a), fx);
      return q(a.name) + "碰到时跳转到" + (scene_id.empty() ? "" : q(scene_name)) + "位置 #" + num(*n) +
             (once ? "（只跳一次）" : "（每次碰到都跳）");
    });
    if (!has_target)
      out.push_back("提示：" + (scene_id.empty() ? std::string("场景") : q(scene_name)) + "里还没有 #" +
                    num(*n) + " 位置 —— 用 entity spawn <实体> " + num(*n) + " 给目标实体设编号");
    return out;
  }
  const std::string text = join_args(rest);
  if (type == "sfx") {
    refuse_if(text.empty(), "用法：entity effect 2 sfx 金币");
    // Tried in order: find_audio over all audio, then an exact name among the sound effects, then
    // a part of a name, so "金" can reach "金币". The "!found" tests keep the first hit of the
    // earliest step that succeeds.
    const AudioRecord* found = find_audio(doc, text);
    std::vector<const AudioRecord*> effects;
    for (const auto& au : doc.assets.audio)
      if (au->kind == "sfx") effects.push_back(&*au);
    for (const auto* au : effects)
      if (!found && au->name == text) found = au;
    for (const auto* au : effects)
      if (!found && au->name.find(text) != std::string::npos) found = au;
    if (!found) {
      // The error lists the sound effects that exist, so the user can pick a valid name straight
      // away.
      std::string names;
      for (const auto* au : effects) names += (names.empty() ? "" : " / ") + au->name;
      throw CommandError("找不到音效" + q(text) + "，现有：" +
                         (names.empty() ? "（还没有音效，到「配音」页新建一条）" : names));
    }
    fx.audioId = found->id;
    const std::string sound = found->name;
    return changed(call, [&](ProjectEdit& e) {
      put_effect(entity_in(e, a), fx);
      return q(a.name) + "碰到时播放音效" + q(sound) + (once ? "（只响一次）" : "（每次碰到都响）");
    });
  }
  // popup
  refuse_if(text.empty(), "用法：entity effect 2 popup 对话框");
  // Any type not handled above ends up here and is read as a window, so a new effect type needs
  // its own branch before this point.
  const UiWindowRecord& window = *doc.assets.ui[lookup_window(doc, text)];
  fx.uiId = window.id;
  const std::string window_name = window.name;
  const bool popup = window.popup;
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    put_effect(entity_in(e, a), fx);
    return q(a.name) + "碰到时弹出" + q(window_name) + (once ? "（只弹一次）" : "（每次碰到都弹）");
  });
  // The effect is stored even when the window is not of the popup kind; the hint gives the command
  // that changes it.
  if (!popup)
    out.push_back("提示：" + q(window_name) + "还不是弹出型（ui popup " + window_name +
                  " on），运行时会一直显示");
  return out;
}
}  // namespace

// Appends to the table and leaves earlier entries alone. Each row joins the command id, the usage
// line, the help text and the handler. The handlers have plain names such as list and remove,
// which the image commands use too; the unnamed namespace keeps them apart.
void add_entity_commands(std::vector<CommandEntry>& t) {
  t.push_back({"entity.list", "entity list", "列出当前场景里的实体", list});
  t.push_back(
      {"entity.shoot",
       "entity shoot <id|序号> <on|off> [方式] [间隔] [连发] [速度] [寿命] [外观 精灵:子弹|图案:xxx] [重力 "
       "on|off] [伤害 on|off] [枪口 dx,dy] [音效 名称]",
       "给任意实体配置子弹（外观可选精灵或图案，方式可选瞄准/朝向/固定方向）", shoot});
  t.push_back({"entity.show", "entity show <id|序号>", "查看实体的完整设置（含射击参数）", show});
  t.push_back(
      {"entity.add", "entity add <精灵> <列> <行> [算法]", "在场景里放一个实体（怪 / 道具 / NPC）", add});
  t.push_back({"entity.remove", "entity remove <id|序号>", "删除场景里的实体", remove});
  t.push_back({"entity.move", "entity move <id|序号> <列> <行>", "移动实体的格坐标", move});
  t.push_back({"entity.behavior", "entity behavior <id|序号> <算法> [速度] [范围]", "改单个实体的运动算法",
               behavior});
  t.push_back({"entity.solid", "entity solid <id|序号> <on|off>", "设置实体是否阻挡玩家", solid});
  t.push_back({"entity.danger", "entity danger <id|序号> <on|off>",
               "标记实体碰到玩家时扣 1 颗红心（需先 player lives 开启生命）", danger});
  t.push_back({"entity.spawn", "entity spawn <id|序号> <0-9>",
               "设位置编号：0 = 不参与跳转，1–9 = 「跳转位置编号」的落点", spawn});
  t.push_back({"entity.script", "entity script <id|序号> [脚本|none]  （脚本里用 \\n 表示换行）",
               "查看 / 设置实体碰到时执行的事件脚本；写 none 清空。脚本只在编辑器运行时执行，不进 ROM",
               script});
  t.push_back(
      {"entity.action",
       "entity action <id|序号> <默认动作|-> <运动动作|-> [运动秒] [静止秒] | entity action <id|序号> none",
       "设置实体动作：静止时播默认动作、运动时播运动动作；运动/静止秒数都 > 0 就循环（如运动 3 秒、静止 1 "
       "秒）",
       action});
  t.push_back({"entity.effect",
               "entity effect <id|序号> none | var <变量> <±数值> [once|keep] | popup <界面> [once|keep] | "
               "sfx <音效> "
               "[once|keep] | spawn <编号 1-9> [关卡|当前] [once|keep]",
               "玩家碰到这个实体时做什么：改变量 / 弹出界面 / 播放音效 / "
               "跳转到位置编号。可以叠加多条（再次执行不同类型的命令"
               "即可）",
               effect});
}
}  // namespace tw::commands
