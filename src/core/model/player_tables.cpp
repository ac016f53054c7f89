#include "core/model/player_tables.h"

#include "core/model/key_codes.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
template <class Keys, class Out>
Out* key_field(Keys& keys, std::string_view action) {
  if (action == "left") return &keys.left;
  if (action == "right") return &keys.right;
  if (action == "up") return &keys.up;
  if (action == "down") return &keys.down;
  if (action == "jump") return &keys.jump;
  if (action == "action") return &keys.action;
  return nullptr;
}

template <class P, class F>
F* physics_number(P& p, std::string_view id) {
  if (id == "gravity") return &p.gravity;
  if (id == "jumpPower") return &p.jumpPower;
  if (id == "runSpeed") return &p.runSpeed;
  if (id == "walkSpeed") return &p.walkSpeed;
  if (id == "maxFall") return &p.maxFall;
  if (id == "airControl") return &p.airControl;
  if (id == "jumpCut") return &p.jumpCut;
  if (id == "coyote") return &p.coyote;
  if (id == "jumpBuffer") return &p.jumpBuffer;
  return nullptr;
}
}  // namespace

const std::vector<PlayerActionInfo>& player_actions() {
  static const std::vector<PlayerActionInfo> rows = {
      {"left", "左", "←", true, true},    {"right", "右", "→", true, true},
      {"up", "上", "↑", false, true},     {"down", "下", "↓", false, true},
      {"jump", "跳跃", "A", true, false}, {"action", "动作", "B", true, true},
  };
  return rows;
}

std::optional<std::string_view> resolve_player_action(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> aliases[] = {
      {"left", "left"},     {"左", "left"},     {"right", "right"}, {"右", "right"},
      {"up", "up"},         {"上", "up"},       {"down", "down"},   {"下", "down"},
      {"jump", "jump"},     {"跳", "jump"},     {"跳跃", "jump"},   {"a", "jump"},
      {"action", "action"}, {"动作", "action"}, {"攻击", "action"}, {"b", "action"},
  };
  const std::string low = js::ascii_lower(text);
  for (const auto& [alias, id] : aliases)
    if (low == alias) return id;
  return std::nullopt;
}

const std::string* player_key(const PlayerKeys& keys, std::string_view action) {
  return key_field<const PlayerKeys, const std::string>(keys, action);
}
std::string* player_key(PlayerKeys& keys, std::string_view action) {
  return key_field<PlayerKeys, std::string>(keys, action);
}

const std::vector<KeyPreset>& key_presets() {
  static const std::vector<KeyPreset> rows = {
      {"wasd", "WASD + JK", "默认 1P", {"KeyA", "KeyD", "KeyW", "KeyS", "KeyJ", "KeyK"}},
      {"arrows",
       "方向键 + <>",
       "默认 2P",
       {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Comma", "Period"}},
      {"arrows-z",
       "方向键 + Z",
       "单人首选",
       {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "KeyZ", "Space"}},
      {"ijkl", "IJKL + U", "右手区，和 1P 不打架", {"KeyJ", "KeyL", "KeyI", "KeyK", "KeyU", "KeyO"}},
      {"numpad",
       "小键盘 + 0",
       "主键盘被占满时",
       {"Numpad4", "Numpad6", "Numpad8", "Numpad5", "Numpad0", "NumpadEnter"}},
  };
  return rows;
}

const KeyPreset* find_key_preset(std::string_view id) {
  for (const auto& p : key_presets())
    if (p.id == id) return &p;
  return nullptr;
}

std::string key_summary(const PlayerKeys& keys) {
  return key_display_name(keys.left) + " " + key_display_name(keys.right) + " " + key_display_name(keys.up) +
         " " + key_display_name(keys.down) + " · 跳跃 " + key_display_name(keys.jump) + " · 动作 " +
         key_display_name(keys.action);
}

const std::vector<PhysicsRow>& physics_rows() {
  static const std::vector<PhysicsRow> rows = {
      {"gravity", "重力", false, 0.05, 1.2, 0.01, 0.34, "", "每帧下落加速度，越大下落越沉、跳得越矮"},
      {"jumpPower", "跳跃力", false, 1, 10, 0.1, 4.4, "", "起跳初速度（像素 / 帧），越大跳得越高"},
      {"runSpeed", "跑速", false, 0.2, 4, 0.05, 1.35, "", "横版关卡的水平移动速度"},
      {"walkSpeed", "走速", false, 0.2, 4, 0.05, 1, "", "俯视模式四方向移动速度"},
      {"maxFall", "最大下落", false, 1, 16, 0.5, 6, "", "下落速度上限，调太高会一帧穿过图块"},
      {"airControl", "空中操控", false, 0, 1, 0.05, 1, "", "离地后左右修正的力度，0 = 空中完全不能转向"},
      {"jumpCut", "松键切跳", false, 0, 1, 0.05, 0.6, "",
       "起跳后松开跳跃键，上升速度乘以该系数（长短跳）。1 = 不切"},
      {"coyote", "土狼时间", false, 0, 20, 1, 6, "帧", "刚走出平台边缘仍可起跳的宽限，手感的关键"},
      {"jumpBuffer", "跳跃预输入", false, 0, 20, 1, 6, "帧", "落地前提前按跳跃，落地瞬间自动起跳"},
      {"fallRespawn", "掉坑重生", true, 0, 1, 1, 1, "", "掉出场景底部时回到出生点（关掉就一路掉到底）"},
      {"autoRun", "自动前进", true, 0, 1, 1, 0, "", "不按方向键也一直往右跑（跑酷玩法）"},
  };
  return rows;
}

const PhysicsRow* find_physics_row(std::string_view id) {
  for (const auto& r : physics_rows())
    if (r.id == id) return &r;
  return nullptr;
}

std::optional<double> physics_value(const PhysicsSettings& p, std::string_view id) {
  if (const double* v = physics_number<const PhysicsSettings, const double>(p, id)) return *v;
  if (id == "fallRespawn") return p.fallRespawn ? 1 : 0;
  if (id == "autoRun") return p.autoRun ? 1 : 0;
  return std::nullopt;
}

bool set_physics_value(PhysicsSettings& p, std::string_view id, double value) {
  const PhysicsRow* row = find_physics_row(id);
  if (!row) return false;
  if (double* v = physics_number<PhysicsSettings, double>(p, id)) {
    *v = js::clamp(value, row->min, row->max);
    return true;
  }
  bool on = value != 0 && value == value;
  if (id == "fallRespawn") p.fallRespawn = on;
  if (id == "autoRun") p.autoRun = on;
  return true;
}

const std::vector<RespawnMode>& respawn_modes() {
  static const std::vector<RespawnMode> rows = {
      {"start", "起始位置", "受伤 / 掉坑后回到初始出生点"},
      {"current", "当前位置", "受伤后留在原地；掉坑回到最后站过的地面"},
  };
  return rows;
}
}  // namespace tw
