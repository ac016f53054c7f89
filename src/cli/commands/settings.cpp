// tilwick-cli settings show|players|set: the project settings page and the run window's player
// column, read and changed as text.
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "core/model/palette.h"
#include "core/model/player_settings.h"
#include "core/model/player_tables.h"
#include "core/model/project_io.h"
#include "core/model/project_settings.h"
#include "core/model/queries.h"
#include "core/model/variables.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {
// Also the help text given to the registrar below, so it carries no program name; run_settings
// puts that in front when it throws it as an error.
const char* kUsage =
    "settings show|players 工程文件 | settings set 工程文件 操作 参数… [--save]  查看 / "
    "修改工程设置与玩家设置";

const char* kSetUsage =
    "用法：tilwick-cli settings set 工程文件 操作 参数… "
    "[--save]（操作：name、note、colour、var、players、hearts、"
    "start-menu、start-scene、start-pos、respawn、bind、preset、profile、reset、physics、gun）";

// n is the number shown to the user and counts from 1; callers add 1 to their index. It is not
// used to look anything up, the colours come from p.
std::string palette_line(int n, const std::array<int, 4>& p) {
  std::string labels;
  for (int c : p) labels += (labels.empty() ? "" : " ") + colour_label(c);
  return "调色板 " + std::to_string(n) + " " + palette_name(p) + "：" + labels;
}

// Prints the whole settings page in a fixed order: name, note, figures, variables, palettes,
// scenes. It only reads the document.
void show(const ProjectDocument& doc, std::ostream& out) {
  out << "工程名称：" << doc.meta->name << "\n";
  out << "备注：" << doc.meta->note << "\n";
  for (const auto& f : project_figures(doc)) out << f.label << "：" << f.value << "\n";
  if (doc.meta->vars.empty())
    out << "还没有变量。建一个就能给界面做计分 / 金币 / 血量：文字里写 COIN $A， 再让实体「碰到时 → "
           "改变量」。\n";
  for (const auto& [name, value] : doc.meta->vars) out << "$" << name << " = " << value << "\n";
  for (std::size_t i = 0; i < doc.palettes->bg.size(); ++i)
    out << palette_line(int(i) + 1, doc.palettes->bg[i]) << "\n";
  // Numbering starts again at 1 for the sprite palettes, matching the separate bg and spr
  // numbering that "set colour" takes.
  for (std::size_t i = 0; i < doc.palettes->spr.size(); ++i)
    out << palette_line(int(i) + 1, doc.palettes->spr[i]) << "\n";
  for (const auto& row : scene_rows(doc)) {
    out << (row.start ? "启动 " : "") << row.name << " · " << row.size << " · " << row.cells << " · "
        << row.entities << " · " << row.tileKinds;
    // The preset is left out together with its separator when the scene has none, so a row never
    // ends in a dangling dot.
    if (!row.presetLabel.empty()) out << " · " << row.presetLabel;
    out << "\n";
  }
}

// Falls back to the raw value when no choice matches, so a stored id that no longer has a choice
// is still shown instead of a blank.
std::string label_of(const std::vector<SettingChoice>& choices, const std::string& value) {
  for (const auto& c : choices)
    if (c.value == value) return c.label;
  return value;
}

// Any artKind other than "image" is looked up as a sprite. A missing record shows the stored id in
// place of the name.
std::string art_name(const ProjectDocument& doc, const ShootSettings& gun) {
  if (gun.artKind == "image") {
    const ImageRecord* i = find_image(doc, gun.artId);
    return "图案 " + (i ? i->name : gun.artId);
  }
  const SpriteRecord* s = find_sprite(doc, gun.artId);
  return s ? s->name : gun.artId;
}

// A switch is stored as a number like the other rows: 0 reads as off and any other value as on.
// The unit is added only to real numbers.
std::string physics_text(const PhysicsRow& row, double value) {
  if (row.is_switch) return value != 0 ? "开" : "关";
  return js::format_number(value) + std::string(row.unit);
}

// While shooting is off the other gun settings are not printed, though they stay in the document.
std::string gun_line(const ProjectDocument& doc) {
  const ShootSettings& g = doc.meta->playerShoot;
  if (!g.on) return "射击：关";
  return "射击：开 · 子弹外观 " + art_name(doc, g) + " · 间隔 " + std::to_string(g.interval) + " · 速度 " +
         js::format_number(g.speed) + " · 子弹方向 " + (g.followMove ? "跟随移动" : "面朝");
}

// n must be 1 or 2, since it indexes the player list as n - 1 without a check; player_no
// guarantees this for typed numbers. With always set, player 2 is described even in a one-player
// project, which "set profile" needs to show the change it just made.
std::string player_line(const ProjectDocument& doc, int n, bool always = false) {
  if (n == 2 && doc.meta->players != 2 && !always) return "玩家 2：2P 没开";
  const PlayerRecord& p = doc.meta->playerSetup.list[std::size_t(n - 1)];
  // Two cases end in the default label below: no sprite id is set, or the id finds no sprite.
  const SpriteRecord* sprite = p.spriteId ? find_sprite(doc, *p.spriteId) : nullptr;
  return "玩家 " + std::to_string(n) + "：" + p.name + " · " + key_summary(p.keys) + " · 精灵 " +
         (sprite ? sprite->name : std::string("默认")) + " · 标记 " + p.mark;
}

// The active scene id if it still names a scene, else the first scene's id, else an empty string.
// It gives the start-position choices a scene to work from.
std::string open_scene(const ProjectDocument& doc) {
  if (find_scene(doc, doc.activeSceneId)) return doc.activeSceneId;
  return doc.scenes.empty() ? std::string() : doc.scenes.front()->id;
}

void players(const ProjectDocument& doc, std::ostream& out) {
  out << player_line(doc, 1) << "\n" << player_line(doc, 2) << "\n";
  const ProjectMeta& m = *doc.meta;
  out << "谁在玩：" << (m.players == 2 ? "双人" : "单人") << "\n";
  out << "红心：" << (m.lives == 0 ? std::string("关") : std::to_string(m.lives)) << "\n";
  out << gun_line(doc) << "\n";
  out << "开场菜单：" << label_of(start_menu_choices(doc), m.startMenu) << "\n";
  out << "初始场景：" << label_of(start_scene_choices(doc), m.playerSetup.start.sceneId) << "\n";
  // Built once and used twice: to label the current position here and to list the possible ones
  // further down.
  const auto positions = start_position_choices(doc, open_scene(doc));
  out << "初始位置：" << label_of(positions, std::to_string(m.playerSetup.start.spawn)) << "\n";
  // An unset respawn mode counts as "start". A mode that is not in respawn_modes() prints no line.
  const std::string respawn = m.playerSetup.respawn.value_or("start");
  for (const auto& r : respawn_modes())
    if (r.id == respawn) out << "重生位置：" << r.label << "\n";
  std::string list;
  for (const auto& c : positions) list += (list.empty() ? "" : " / ") + c.label;
  out << "初始位置可选：" << list << "\n";
  std::string rows;
  for (const auto& row : physics_rows())
    rows += (rows.empty() ? "" : " · ") + std::string(row.label) + " " +
            physics_text(row, *physics_value(m.playerSetup.physics, row.id));
  // The 11 is plain text and not the size of physics_rows(), so it has to be edited along with
  // that table.
  out << "手感参数（11 项）：" << rows << "\n";
  const std::string clash = key_clash_line(doc);
  if (!clash.empty()) out << clash << "\n";
}

ProjectDocument load_file(const std::string& path) {
  return load_project(read_input(path));
}

// Bounds-checked access that lets set_one read arguments as it goes: a missing one ends in the
// usage text. Index 0 is the operation, its parameters start at 1. The reference points into a,
// which must stay alive while it is used.
const std::string& arg(const Args& a, std::size_t i) {
  if (i >= a.size()) throw UserError(kSetUsage);
  return a[i];
}

double number(const std::string& text) {
  auto n = js::parse_number(text);
  // Blank text is tested on its own, so it is refused no matter what parse_number makes of it.
  if (!n || js::trim(text).empty()) throw UserError("需要一个数字，收到「" + text + "」");
  return *n;
}

// Compares text rather than numbers, so "01" or "1.0" is refused. The result fits player_line,
// which indexes with it.
int player_no(const std::string& text) {
  if (text != "1" && text != "2") throw UserError("玩家编号只能是 1 或 2：" + text);
  return text == "2" ? 2 : 1;
}

// Accepts decimal or $ followed by hex digits: "$1F" is parsed as "0x1F" and gives 31, the same as
// "31". The range is tested before the cast to int, and the last comparison turns away fractions:
// 1.5 becomes 1, which differs.
int colour_index(const std::string& text) {
  std::optional<double> n;
  if (!text.empty() && text[0] == '$')
    n = js::parse_number("0x" + text.substr(1));
  else
    n = js::parse_number(text);
  if (!n || *n < 0 || *n > 63 || *n != double(int(*n)))
    throw UserError("颜色号要写 0–63（或 $00–$3F），收到「" + text + "」");
  return int(*n);
}

// Turns what the user typed, an id or a name, into the id. The first window in document order that
// matches either way wins, so with duplicate names only the id reaches the later ones.
std::string window_by_word(const ProjectDocument& doc, const std::string& word) {
  for (const auto& w : doc.assets.ui)
    if (w->id == word || w->name == word) return w->id;
  throw UserError("找不到界面「" + word + "」");
}

std::string scene_by_word(const ProjectDocument& doc, const std::string& word) {
  for (const auto& s : doc.scenes)
    if (s->id == word || s->name == word) return s->id;
  throw UserError("工程里没有 ID 为「" + word + "」的场景");
}

// Sprites and images can also be named by their key; otherwise this is the same first-match search
// as for windows.
std::string sprite_by_word(const ProjectDocument& doc, const std::string& word) {
  for (const auto& s : doc.assets.sprites)
    if (s->id == word || s->name == word || s->key == word) return s->id;
  throw UserError("找不到精灵「" + word + "」");
}

std::string image_by_word(const ProjectDocument& doc, const std::string& word) {
  for (const auto& i : doc.assets.images)
    if (i->id == word || i->name == word || i->key == word) return i->id;
  throw UserError("找不到图案「" + word + "」");
}

// Returns the normalised name, not the typed one. The lookups that follow must use this result,
// since an empty normalised form is the sign of an invalid name.
std::string variable_arg(const std::string& word) {
  std::string name = normalise_variable_name(word);
  if (name.empty())
    throw UserError("变量名要字母开头、最多 8 个字符（可带数字下划线），收到「" + word + "」");
  return name;
}

// Runs one OP on the document and returns the status text.
std::string set_one(ProjectDocument& doc, const Args& a) {
  // Each branch changes the document through a model function and then builds its status from the
  // document or from that function's result, so the text shows what was stored. Errors are thrown,
  // and the caller writes the file only after a normal return.
  const std::string& op = arg(a, 0);
  if (op == "name") {
    set_project_name(doc, arg(a, 1));
    return "工程名称：" + doc.meta->name;
  }
  if (op == "note") {
    set_project_note(doc, arg(a, 1));
    return "备注：" + doc.meta->note;
  }
  if (op == "colour") {
    const std::string& set = arg(a, 1);
    if (set != "bg" && set != "spr") throw UserError("调色板要写 bg 或 spr，收到「" + set + "」");
    const int p = int(number(arg(a, 2))), e = int(number(arg(a, 3)));
    if (p < 1 || p > 4 || e < 1 || e > 4) throw UserError("调色板与格子都从 1 数到 4");
    const bool spr = set == "spr";
    // The range test above allows up to 4, but a project may hold fewer palettes, so the real size
    // is checked before indexing.
    if (std::size_t(p) > (spr ? doc.palettes->spr : doc.palettes->bg).size())
      throw UserError("工程里只有 " + std::to_string((spr ? doc.palettes->spr : doc.palettes->bg).size()) +
                      " 条 " + set + " 调色板，没有第 " + std::to_string(p) + " 条");
    // Users count from 1 and the model from 0: "colour bg 2 3 $1F" sets palette index 1, entry
    // index 2, to 31.
    set_palette_colour(doc, spr, p - 1, e - 1, colour_index(arg(a, 4)));
    return palette_line(p, (spr ? doc.palettes->spr : doc.palettes->bg)[std::size_t(p - 1)]);
  }
  if (op == "var") {
    const std::string& what = arg(a, 1);
    if (what == "new") {
      std::string name = add_next_variable(doc);
      return "已新建变量 $" + name + " = 0（界面文字里写 $" + name + " 就显示它）";
    }
    if (what == "rename") {
      const std::string from = variable_arg(arg(a, 2));
      if (!variable_value(doc, from)) throw UserError("没有叫「" + from + "」的变量，用 var list 看看");
      // A refused rename is reported as a status, not thrown, so the command still succeeds and
      // --save still rewrites the file.
      if (!rename_variable(doc, from, arg(a, 3)))
        return "$" + from + " 没有改名（新名字无效、没变或已经有了）";
      return "变量 $" + from + " → $" + normalise_variable_name(arg(a, 3));
    }
    if (what == "value") {
      const std::string name = variable_arg(arg(a, 2));
      if (!variable_value(doc, name)) throw UserError("没有叫「" + name + "」的变量，用 var list 看看");
      set_variable(doc, name, number(arg(a, 3)));
      // Read back after the change, so the status shows the value the document holds, which need
      // not be the typed one.
      return "$" + name + " 初始值 → " + std::to_string(*variable_value(doc, name));
    }
    if (what == "delete") {
      const std::string name = variable_arg(arg(a, 2));
      if (!delete_variable(doc, name)) throw UserError("没有叫「" + name + "」的变量，用 var list 看看");
      return "已删除变量 $" + name;
    }
    throw UserError("var 后面写 new、rename、value 或 delete");
  }
  if (op == "players") return set_player_count(doc, int(number(arg(a, 1))));
  // The parse result goes on as an optional: text that is no number reaches set_hearts as an empty
  // value instead of raising the error of number().
  if (op == "hearts") return set_hearts(doc, js::parse_number(arg(a, 1)));
  if (op == "start-menu") {
    const std::string& w = arg(a, 1);
    // "off" is tested first and clears the menu with an empty id, so a window that is itself named
    // "off" can only be chosen by its id.
    return set_start_menu(doc, w == "off" ? std::string() : window_by_word(doc, w));
  }
  if (op == "start-scene") {
    const std::string& s = arg(a, 1);
    // "follow" stores an empty scene id, so no scene is fixed as the start; chosen_scene then goes
    // on to the active scene.
    set_start_scene(doc, s == "follow" ? std::string() : scene_by_word(doc, s));
    return "初始场景：" + label_of(start_scene_choices(doc), doc.meta->playerSetup.start.sceneId);
  }
  if (op == "start-pos") {
    const double n = number(arg(a, 1));
    // Only whole numbers pass: 2.5 becomes 2 in the cast and differs. The allowed range is not
    // tested here.
    if (n != double(int(n))) throw UserError("位置编号写 0（场景默认出生格）或 1–9（实体页给实体设的编号）");
    set_start_position(doc, int(n));
    return "初始位置：" + label_of(start_position_choices(doc, open_scene(doc)),
                                   std::to_string(doc.meta->playerSetup.start.spawn));
  }
  if (op == "respawn") {
    set_respawn(doc, arg(a, 1));
    for (const auto& r : respawn_modes())
      if (r.id == arg(a, 1)) return "重生位置：" + std::string(r.label);
  }
  if (op == "bind") {
    const int p = player_no(arg(a, 1));
    const std::string_view action = require_player_action(arg(a, 2));
    // Action and key are both converted before the call, and a throw from either conversion leaves
    // the binding as it was.
    bind_player_key(doc, p, action, require_key(arg(a, 3)));
    return player_key_line(doc, p);
  }
  if (op == "preset") {
    const int p = player_no(arg(a, 1));
    apply_key_preset(doc, p, require_key_preset(arg(a, 2)));
    return player_key_line(doc, p);
  }
  if (op == "profile") {
    const int p = player_no(arg(a, 1));
    const std::string& field = arg(a, 2);
    // Read before the field is examined, so a missing value gives the usage text even if the field
    // name is wrong too.
    const std::string& value = arg(a, 3);
    if (field == "name")
      set_player_name(doc, p, value);
    else if (field == "sprite")
      set_player_sprite(
          doc, p,
          value == "默认" || value == "default" ? std::nullopt : std::optional(sprite_by_word(doc, value)));
    else if (field == "mark")
      set_player_mark(doc, p, value);
    else
      throw UserError("profile 后面写 name、sprite 或 mark");
    return player_line(doc, p, true);
  }
  if (op == "reset") return reset_player(doc, player_no(arg(a, 1)));
  if (op == "physics") {
    const std::string_view id = require_physics_key(arg(a, 1));
    // The key has to pass require_physics_key first, because the row is dereferenced without a
    // null test.
    const PhysicsRow& row = *find_physics_row(id);
    const std::string& v = arg(a, 2);
    double value = 0;
    // For a switch the listed words mean on and any other word means off; nothing is refused. The
    // other rows need a number.
    if (row.is_switch)
      value = v == "on" || v == "开" || v == "1" || v == "true" ? 1 : 0;
    else
      value = number(v);
    set_physics(doc, id, value);
    return std::string(row.label) + " → " +
           physics_text(row, *physics_value(doc.meta->playerSetup.physics, id));
  }
  if (op == "gun") {
    // Edits a copy and hands it over once at the end, so an error halfway leaves the document's
    // gun unchanged.
    ShootSettings gun = doc.meta->playerShoot;
    const std::string& what = arg(a, 1);
    if (what == "on" || what == "off") {
      gun.on = what == "on";
    } else if (what == "art") {
      const std::string& kind = arg(a, 2);
      if (kind == "image") {
        gun.artKind = "image";
        gun.artId = image_by_word(doc, arg(a, 3));
      } else if (kind == "sprite") {
        const std::string id = sprite_by_word(doc, arg(a, 3));
        // Tested on the resolved id, so the blank sprite is refused whether it was typed as id,
        // name or key.
        if (id == "blank") throw UserError("找不到精灵「" + arg(a, 3) + "」");
        gun.artKind = "sprite";
        gun.artId = id;
      } else {
        throw UserError("子弹外观写 sprite 或 image");
      }
    } else if (what == "interval") {
      // Rounded first, then limited to 15–255: 20.4 gives 20, 3 gives 15 and 300 gives 255.
      gun.interval = js::clamp_int(js::round_half(number(arg(a, 2))), 15, 255);
    } else if (what == "speed") {
      gun.speed = number(arg(a, 2));
    } else if (what == "direction") {
      const std::string& d = arg(a, 2);
      if (d != "facing" && d != "move") throw UserError("子弹方向写 facing（面朝）或 move（跟随移动）");
      gun.followMove = d == "move";
    } else {
      throw UserError("gun 后面写 on、off、art、interval、speed 或 direction");
    }
    set_player_gun(doc, gun);
    return gun_line(doc);
  }
  throw UserError(kSetUsage);
}

// Without --save, "set" works as a trial: the change is made in memory and its status printed, but
// the file is left alone. Usage and input errors are thrown to the caller rather than written to
// the error stream.
int run_settings(const Args& input, std::ostream& out, std::ostream&) {
  Args args = input;
  // Taken out before the arguments are counted, so the flag may stand anywhere and the positions
  // of the others hold.
  const bool save = take_flag(args, "--save");
  if (args.size() < 2) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  const std::string& what = args[0];
  if (what == "show" || what == "players") {
    if (args.size() != 2 || save) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
    const ProjectDocument doc = load_file(args[1]);
    what == "show" ? show(doc, out) : players(doc, out);
    return 0;
  }
  if (what != "set") throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  // With --save the file stays locked from the read to the rewrite.
  std::optional<files::FileLock> lock;
  if (save) lock.emplace(lock_for_update(args[1]));
  ProjectDocument doc = load_file(args[1]);
  // With no operation given the list is empty, and arg(a, 0) answers with the usage text. A throw
  // here skips the write below.
  const std::string status = set_one(doc, Args(args.begin() + 2, args.end()));
  if (save) write_output(args[1], serialize_project(doc));
  out << status << "\n";
  return 0;
}

Registrar reg{{"settings", kUsage, run_settings}};
}  // namespace
}  // namespace tw::cli
