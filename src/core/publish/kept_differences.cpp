#include "core/publish/kept_differences.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "core/game/motion_types.h"
#include "core/game/touch_effects.h"
#include "core/model/motion_defaults.h"
#include "core/model/queries.h"
#include "core/model/window_drawing.h"
#include "core/model/window_text.h"
#include "core/publish/engine/actor_constants.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

constexpr std::size_t kNamed = 3;  // names shown before "等 n 个"

// 「a」、「b」、「c」等 5 个 (distinct names in first-use order).
std::string names_of(const std::vector<std::string>& all, const char* unit = "个") {
  std::vector<std::string> names;
  for (const std::string& n : all)
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) {
    if (i > 0) out += "、";
    out += "「" + names[i] + "」";
  }
  if (names.size() > kNamed) out += "等 " + std::to_string(names.size()) + " " + unit;
  return out;
}

std::string entity_name(const EntityRecord& e) {
  return js::trim(e.name).empty() ? std::string("实体") : e.name;
}

std::string window_name(const ProjectDocument& project, const std::string& id) {
  const UiWindowRecord* w = find_ui_window(project, id);
  return w && !js::trim(w->name).empty() ? w->name : id;
}

// How each behaviour moves in the ROM where it does not move as in the play-test (the entity
// routines keep simpler motions to fit the frame and the code area).
std::string motion_difference(const std::string& behaviour, bool platformer) {
  // In a platformer the ROM's walker falls at a steady pixel a frame; top-down scenes have no
  // gravity in either, and the walker walks and turns at walls like the play-test's.
  if (behaviour == "walker")
    return platformer ? "在 ROM 里匀速下落（每帧 1 像素），编辑器「运行」里越落越快" : "";
  if (behaviour == "jumper")
    return platformer ? "在 ROM 里一直巡逻，落地 72 帧后按固定弧线跳一次（高 36 像素），"
                        "编辑器「运行」里按重力起跳、只在空中前进"
                      : "在 ROM 里左右巡逻、落地 72 帧后跳一次（高 36 像素），编辑器「运行」里是原地上下弹跳";
  if (behaviour == "chaser")
    return "在 ROM 里只左右追、不上下走，双人时不挑离得近的那位（编辑器「运行」里直线朝最近的玩家走）";
  if (behaviour == "flee")
    return "在 ROM 里只左右躲、不上下走，双人时不挑离得近的那位（编辑器「运行」里直线背离最近的玩家）";
  if (behaviour == "flyer") return "在 ROM 里左右飞、碰到墙或地图边才掉头（不穿墙、不按「范围」），上下只浮动 5 像素";
  if (behaviour == "orbit") return "在 ROM 里绕 5 像素的小圈、32 帧一圈（不按「范围」和速度）";
  return "";
}

// Whether a variable can leave the ROM's byte: from its initial value, every once-only change
// applied in each direction, or any change that can repeat in that direction.
struct Reach {
  long long low = 0, high = 0;
  bool repeatUp = false, repeatDown = false;
  void add(int amount, long long times) {  // times < 0: without end
    if (amount > 0 && times < 0) repeatUp = true;
    if (amount < 0 && times < 0) repeatDown = true;
    if (times > 0) (amount > 0 ? high : low) += static_cast<long long>(amount) * times;
  }
  bool leaves(long long start) const {
    return start < 0 || start > 255 || repeatUp || repeatDown || start + high > 255 || start + low < 0;
  }
};

void entity_differences(const ProjectDocument& project, const RomContents& rc, KeptDifferences& out) {
  const bool platformer = rc.params.mode == "platformer";
  const auto& exported = rc.entities.exported;

  // Motions, one line per behaviour in the motion table's order.
  std::map<std::string, std::vector<std::string>> by_behaviour;
  std::vector<std::string> too_fast, vanish_anim;
  for (const EntityRecord* e : exported) {
    // The entity tables take the stored id; anything else stands still.
    const std::string b = is_motion_type(e->behavior) ? e->behavior : "static";
    by_behaviour[b].push_back(entity_name(*e));
    if (b != "static" && e->speed > 4) too_fast.push_back(entity_name(*e));
    if (e->vanish == "action") vanish_anim.push_back(entity_name(*e));
  }
  for (const game::MotionType& m : game::motion_types()) {
    auto it = by_behaviour.find(m.id);
    if (it == by_behaviour.end()) continue;
    const std::string how = motion_difference(m.id, platformer);
    if (!how.empty()) out.entities.push_back("注意：" + names_of(it->second) + "（" + m.label + "）" + how);
  }
  if (!too_fast.empty())
    out.entities.push_back("注意：" + names_of(too_fast) + "的速度超过 4 像素/帧，ROM 里按 4 像素/帧走");
  if (!vanish_anim.empty())
    out.entities.push_back("注意：" + names_of(vanish_anim) +
                           "的消失动画在 ROM 里不播放，碰到或被打中就直接不见");

  // Variables: one byte each in the ROM.
  std::map<std::string, int> numbers;
  for (std::size_t i = 0; i < rc.variables.size(); ++i) numbers.emplace(rc.variables[i], static_cast<int>(i));
  std::map<std::string, Reach> reach;
  bool big_step = false;
  // Touch effects add at most -128..127 at a time; a choice's amount wraps like the byte itself.
  auto change = [&](const std::string& var, int amount, long long times, bool clamped) {
    if (!numbers.count(var) || amount == 0) return;
    reach[var].add(amount, times);
    if (clamped && (amount > 127 || amount < -128)) big_step = true;
  };
  // How often each exported pop-up can open: its once-only openings, or without end.
  std::map<std::string, long long> openings;
  auto open = [&](const std::string& window, bool once) {
    if (!rc.params.popups.numbers.count(window)) return;
    long long& n = openings[window];
    if (n >= 0) n = once ? n + 1 : -1;
  };
  if (rc.params.startMenu >= 0 && rc.params.startMenu < static_cast<int>(rc.params.popups.items.size()))
    open(rc.params.popups.items[static_cast<std::size_t>(rc.params.startMenu)].window, true);
  for (const EntityRecord* e : exported)
    for (const TriggerEffect& fx : game::normalise_effects(e->effects)) {
      if (fx.type == "var") change(fx.var, fx.amount, fx.once ? 1 : -1, true);
      if (fx.type == "popup") open(fx.uiId, fx.once);
    }
  for (const auto& [window, times] : openings)
    if (const UiWindowRecord* w = find_ui_window(project, window))
      for (const ChoiceRecord& c : popup_choices(*w))
        if (c.action.type == "var") change(c.action.var, c.action.amount, times, false);

  std::vector<std::string> wrapping, starts;
  for (std::size_t i = 0; i < rc.variables.size(); ++i) {
    const std::string& name = rc.variables[i];
    long long start = 0;
    for (const auto& [n, v] : project.meta->vars)
      if (n == name) {
        start = v;
        break;
      }
    if (start < 0 || start > 255)
      starts.push_back(name + " 开局 " + std::to_string(start) + " 在 ROM 里是 " +
                       std::to_string(start & 255));
    auto it = reach.find(name);
    if ((it != reach.end() && it->second.leaves(start)) || start < 0 || start > 255) wrapping.push_back(name);
  }
  std::vector<std::string> parts;
  if (!wrapping.empty()) {
    std::string list;
    for (std::size_t i = 0; i < wrapping.size() && i < kNamed; ++i) list += (i ? "、" : "") + wrapping[i];
    list += wrapping.size() > kNamed ? " 等 " + std::to_string(wrapping.size()) + " 个" : " ";
    parts.push_back(list + "超出会绕回");
  }
  parts.insert(parts.end(), starts.begin(), starts.end());
  if (big_step) parts.push_back("碰到时一次最多加 127、减 128");
  if (!parts.empty()) {
    std::string line = "注意：ROM 里的变量只有 0–255（一个字节），";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "；" : "") + parts[i];
    out.entities.push_back(line + "（编辑器「运行」里可到 −99999–999999）");
  }
}

void popup_differences(const ProjectDocument& project, const RomContents& rc, KeptDifferences& out) {
  const PopupEncoding& pops = rc.params.popups;
  if (pops.count <= 0) return;
  // Variable fields are filled in once, with the initial values.
  std::vector<std::string> windows, fields;
  for (int i = 0; i < pops.count && i < static_cast<int>(pops.items.size()); ++i) {
    const UiWindowRecord* w = find_ui_window(project, pops.items[static_cast<std::size_t>(i)].window);
    if (!w) continue;
    bool any = false;
    for (const std::string& f : list_fields(w->text)) {
      if (std::find(rc.variables.begin(), rc.variables.end(), f) == rc.variables.end()) continue;
      any = true;
      if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    }
    if (any) windows.push_back(window_name(project, w->id));
  }
  if (!fields.empty()) {
    std::string list;
    for (const std::string& f : fields) list += (list.empty() ? "$" : "、$") + f;
    out.popups.push_back("注意：对话框" + names_of(windows, "块") + "里的 " + list +
                         " 在 ROM 里固定显示开局时的值（编辑器「运行」里跟着变量变）");
  }
  // A pop-up effect's own text: the ROM shows the window's text.
  std::vector<std::string> overriding;
  for (const EntityRecord* e : rc.entities.exported)
    for (const TriggerEffect& fx : game::normalise_effects(e->effects))
      if (fx.type == "popup" && !js::trim(fx.text).empty() && pops.numbers.count(fx.uiId))
        overriding.push_back(entity_name(*e));
  if (!overriding.empty())
    out.popups.push_back("注意：" + names_of(overriding) +
                         "的「弹出界面」自带的文字在 ROM 里不显示，弹出的是界面本身的文字");
}

int rom_speed(double speed) {
  const double s = js::round_half(speed);
  return js::clamp_int(s == 0 ? 1 : s, 1, 4);
}

void shooting_differences(const ProjectDocument& project, const RomContents& rc, KeptDifferences& out) {
  const EngineParams& p = rc.params;
  const auto& exported = rc.entities.exported;
  const bool two_players = player_slots(p) == 2;
  std::vector<std::string> speeds, aiming, sounds;
  for (const auto& r : p.shooters.records) {
    if (r[0] >= exported.size()) continue;
    const EntityRecord& e = *exported[r[0]];
    const ShootSettings& gun = e.shoot;
    if (rom_speed(gun.speed) != gun.speed)
      speeds.push_back("「" + entity_name(e) + "」" + js::format_number(gun.speed) + " → " +
                       std::to_string(rom_speed(gun.speed)));
    if (two_players && r[5] == 0) aiming.push_back(entity_name(e));
    if (find_audio(project, gun.sfxId)) sounds.push_back(entity_name(e));
  }
  if (p.pshoot) {
    const ShootSettings& gun = project.meta->playerShoot;
    if (rom_speed(gun.speed) != gun.speed)
      speeds.push_back("玩家 " + js::format_number(gun.speed) + " → " + std::to_string(rom_speed(gun.speed)));
    if (find_audio(project, gun.sfxId)) sounds.push_back("玩家");
  }
  if (!speeds.empty()) {
    std::string list;
    for (std::size_t i = 0; i < speeds.size() && i < kNamed; ++i) list += (i ? "、" : "") + speeds[i];
    if (speeds.size() > kNamed) list += " 等 " + std::to_string(speeds.size()) + " 个";
    out.shooting.push_back("注意：ROM 里子弹速度只有整数 1–4 像素/帧：" + list);
  }
  if (!aiming.empty())
    out.shooting.push_back("注意：" + names_of(aiming) +
                           "的「瞄准玩家」在 ROM 里只瞄 1P（编辑器「运行」里瞄离得近的那位）");
  // The players' line for two players is in the log already; a pop-up choice can bring 2P in too.
  if (p.pshoot && p.players != 2 && two_players)
    out.shooting.push_back("注意：玩家射击在 ROM 里只有 1P 能开火（2P 只能移动 / 跳）");
  if (!sounds.empty()) out.shooting.push_back("注意：" + names_of(sounds) + "开火的音效在 ROM 里不响");
}

}  // namespace

KeptDifferences kept_differences(const ProjectDocument& project, const RomContents& rc) {
  KeptDifferences out;
  popup_differences(project, rc, out);
  entity_differences(project, rc, out);
  shooting_differences(project, rc, out);
  return out;
}

}  // namespace tw
