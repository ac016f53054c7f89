/*
 * Turns the finished ROM contents, the assembled engine and the file size into the lines the user
 * reads after publishing. build_log appends to one vector in a fixed order, hands the entity facts
 * to entity_lines part way through, and splices in the three lists from kept_differences beside
 * their subjects. Nothing is encoded here: the counts come from the contents, while the project
 * supplies names, audio and image records and the physics settings. Many lines are conditional, so
 * a line's index in the result is not a stable key.
 */
#include "core/publish/build_log.h"

#include <cstdio>

#include "core/game/motion_types.h"
#include "core/model/queries.h"
#include "core/publish/kept_differences.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// Integer counts go through here and fractional settings through num, which formats with
// js::format_number.
std::string n(long long v) {
  return std::to_string(v);
}

std::string num(double v) {
  return js::format_number(v);
}

// The mask keeps the text to "$" and four digits, which with the terminator takes 6 of the 8
// bytes.
std::string addr(int a) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "$%04X", a & 0xFFFF);
  return buf;
}

std::string quoted_list(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += "、";
    out += "「" + name + "」";
  }
  return out;
}

// Encoder notes may or may not carry the prefix already; testing position 0 keeps it from being
// doubled.
std::string note(const std::string& text) {
  return text.rfind("注意：", 0) == 0 ? text : "注意：" + text;
}

// A symbol the engine lacks reads as 0, so the vector line prints $0000 instead of failing.
int symbol(const AssemblyResult& engine, const char* name) {
  auto it = engine.symbols.find(name);
  return it == engine.symbols.end() ? 0 : it->second;
}

// Shows the id when the window is not found in the project, so the line still names something.
std::string window_name(const ProjectDocument& project, const std::string& id) {
  const UiWindowRecord* w = find_ui_window(project, id);
  return w ? w->name : id;
}

// An unrecognised direction reads as right.
const char* scroll_word(const std::string& dir) {
  if (dir == "left") return "向左";
  if (dir == "down") return "向下";
  if (dir == "up") return "向上";
  return "向右";
}

// Appends the entity, contact and shooter lines to the caller's log. rc.scene must be set. Each
// count in EntityTables has its own line and is mentioned only when it is above zero, except the
// first line, which depends on the scene having entities at all.
void entity_lines(const RomContents& rc, std::vector<std::string>& log) {
  const SceneRecord& scene = *rc.scene;
  const EntityTables& e = rc.entities;
  const EngineParams& p = rc.params;
  if (!scene.entities.empty()) {
    std::string moving;
    // Joins the labels of the behaviours in use with " / ". "static" is left out, so an empty
    // result means nothing moves and selects the other wording.
    for (const std::string& id : e.behaviours) {
      if (id == "static") continue;
      if (!moving.empty()) moving += " / ";
      moving += game::resolve_motion(id).label;
    }
    log.push_back("实体：" + n(e.count) + " 个导出为动态精灵 · " +
                  (moving.empty() ? std::string("全是静止的") : "会动的有 " + moving) +
                  " · 阻挡 / 碰到效果（改变量、弹窗、音效、跳转位置）都能叠加，ROM 里都生效");
  }
  if (e.multiCell > 0)
    log.push_back("多格实体：" + n(e.multiCell) +
                  " 个按整块导出（CHR 连续图案 + 多格 OAM），2×2 / 2×3 / 1×4 都能正常显示");
  // heartAction is an index into plan.actions, present only when the hero has an action; a sprite
  // of 2×2 cells gives 4 > 1 and draws the warning.
  if (rc.plan.heroAction) {
    const ActionEntry& hero = rc.plan.actions[static_cast<std::size_t>(*rc.plan.heroAction)];
    if (hero.tw * hero.th > 1)
      log.push_back("注意：主角精灵是 " + n(hero.tw) + "×" + n(hero.th) +
                    " 格，.nes 里主角只画左上角 8×8（实体多格正常；主角大图仅编辑器「运行」支持）");
  }
  if (e.varEffects > 0)
    log.push_back("实体接触：" + n(e.varEffects) + " 个会改变量（当前值可以在界面 HUD 里看到）");
  if (e.popupEffects > 0)
    log.push_back("实体接触：" + n(e.popupEffects) + " 条会弹出对话框（碰到就停画面，按 A 关掉）");
  if (e.lostPopupEffects > 0)
    log.push_back("注意：有 " + n(e.lostPopupEffects) +
                  " 条「弹出界面」对应的界面不是弹出型（或超出 4 块上限），ROM 里碰到不会有反应");
  const auto& shooters = p.shooters;
  if (!shooters.records.empty())
    log.push_back("实体射击：" + n(static_cast<long long>(shooters.records.size())) +
                  " 个开火实体 → 子弹表 $C840（8 槽池，OAM 从 " + n(p.oamBullet) + " 起）");
  if (shooters.skipped > 0)
    log.push_back("注意：另有 " + n(shooters.skipped) + " 个开火实体没进 ROM（一张 ROM 最多 8 个开火实体）");
  // One note covers all shooters, so it is enough that a single burst value exceeds 1.
  bool burst = false;
  for (int b : shooters.bursts) burst = burst || b > 1;
  if (burst)
    log.push_back("注意：编辑器的「连发」在 ROM 里固定为每次 1 发；间隔 / 方向 / 寿命 / 重力 / 伤害都一致");
  if (!shooters.records.empty())
    log.push_back("子弹：寿命上限 255 帧，速度取整到 1–4 像素/帧；瞄准方式在 ROM 里对 1P");
  if (e.localTeleports > 0)
    log.push_back("实体接触：" + n(e.localTeleports) +
                  " 条会跳转到本场景的「位置编号」（把玩家送到编号相同的那只实体当前所在的位置）");
  if (e.crossSceneTeleports > 0)
    log.push_back("注意：有 " + n(e.crossSceneTeleports) +
                  " 条「跳转位置编号」指向别的关卡 —— 一张 ROM 只装一个场景，这类跳转在 .nes "
                  "里不会有反应（编辑器「运行」里正常）");
  if (e.notExported > 0)
    log.push_back("注意：另有 " + n(e.notExported) + " 个实体没进 ROM（超出 63 个上限），它们在游戏里看不到");
  if (e.withScript > 0)
    log.push_back(
        "注意：" + n(e.withScript) +
        " 个实体挂了「碰到时脚本」，.nes 里暂不执行（编辑器「运行」里会按顺序跑；ROM 字节码编译在下个阶段）");
}

}  // namespace

// Needs project.meta and rc.scene to be set, since both are dereferenced at once. The engine is
// read for its code length and vector addresses only, and rom_size is printed as given.
std::vector<std::string> build_log(const ProjectDocument& project, const RomContents& rc,
                                   const AssemblyResult& engine, std::size_t rom_size) {
  const EngineParams& p = rc.params;
  const SceneRecord& scene = *rc.scene;
  const ProjectMeta& meta = *project.meta;
  // Decides the mirroring text as well as the scrolling text. A vertically scrolling map needs its
  // two name tables stacked, which is horizontal mirroring, with bit 0 of flags6 clear; otherwise
  // they lie side by side and the bit is set.
  const bool vertical = p.scrollMode == "y";
  const int images = static_cast<int>(project.assets.images.size());
  const int anims = static_cast<int>(rc.animations.entries.size());
  std::vector<std::string> log;

  // 1-4: the cartridge, the code, the vectors and the pattern tables.
  log.push_back(
      std::string("iNES 头：PRG 32KB（2 bank）· CHR 8KB RAM（图案在 PRG $D800，开机拷入）· Mapper 0 · ") +
      (vertical ? "水平镜像 · flags6 = 0x00" : "垂直镜像 · flags6 = 0x01"));
  log.push_back("引擎代码 " + n(static_cast<long long>(engine.bytes.size())) +
                " 字节（$8000 起），地图 $A000，调色板 $FF00");
  log.push_back("向量：NMI " + addr(symbol(engine, "nmi")) + " · RESET " + addr(symbol(engine, "reset")) +
                " · IRQ " + addr(symbol(engine, "irq")));
  log.push_back("图案表：背景 " + n(images) + " 枚（表 0）· 精灵 " + n(rc.plan.spritePatternCount) +
                " 枚动作帧 / " + n(static_cast<long long>(rc.plan.actions.size())) +
                " 个动作（表 1）· 8×8 / 2bpp / 4 色");

  // 5-7: the map, scrolling and attribute conflicts.
  const std::string size = n(scene.cols) + "×" + n(scene.rows);
  // The map is stored as one index per column plus a dictionary of columns, hence the sum printed:
  // scene.cols + dict.size() is meant to match mapLen.
  log.push_back("地图：场景「" + scene.name + "」" + size + " 格 → 列调色板 " + n(rc.map.dictCols) +
                " 列（索引 " + n(scene.cols) + " + 字典 " + n(static_cast<long long>(rc.map.dict.size())) +
                " = " + n(rc.map.mapLen) + " 字节）+ " + n(static_cast<long long>(rc.attributes.size())) +
                " 字节属性 + " + n(static_cast<long long>(rc.map.solid.size())) + " 字节实心位图");
  // The order of the tests matters: vertical mode wins even if the map is also wide, and a
  // single-screen line appears only when horizontal mode has no camera range.
  if (vertical) {
    log.push_back("卷屏：纵向（水平镜像）· 摄像机 y 0–" + n(p.maxCamY) + " 像素，竖向 2 屏可上下走");
    // Two name tables of 30 rows each make the limit of 60.
    if (scene.rows > 60)
      log.push_back("注意：场景 " + n(scene.rows) + " 行超出两块名称表能装的 60 行，纵向只滚到第 60 行（" +
                    n(p.maxCamY) + " 像素）；更长的关卡需要四屏 VRAM，NROM 做不到");
  } else if (p.maxCam > 0) {
    // The division rounds up to whole 32-column screens: 33 columns give 64 / 32 = 2, and 64
    // columns give 95 / 32 = 2.
    log.push_back("卷屏：横向（垂直镜像）· 摄像机 x 0–" + n(p.maxCam) + " 像素，横向 " +
                  n((scene.cols + 31) / 32) + " 屏可滚");
    // rowBase counts from 0 and the text from 1, so a rowBase of 5 is reported as rows 6–35.
    if (scene.rows > 30)
      log.push_back("注意：场景同时超出宽高（" + size +
                    "），双向卷屏需要四屏 VRAM（NROM 只有 2 "
                    "块名称表），这里按横向卷屏导出，纵向只显示出生点附近的 30 行（第 " +
                    n(p.rowBase + 1) + "–" + n(p.rowBase + 30) + " 行）");
  } else {
    log.push_back("卷屏：单屏场景（" + size + "），摄像机固定");
  }
  // One attribute entry sets the palette of a 2×2 tile block, so a block with mixed palettes
  // cannot be kept as drawn. The second line tells the user how to avoid it.
  if (rc.map.conflicts > 0) {
    log.push_back("属性表：" + n(rc.map.conflicts) +
                  " 个 2×2 区域混用了不同调色板（NES 硬件的最小粒度），已按多数归一");
    log.push_back("碎片区域的配色会被赢家带跑；让一片 2×2 内相邻四格用同一条调色板就不会被归一");
  }

  // 8-9: the game and automatic scrolling.
  const bool platformer = p.mode == "platformer";
  // Animated tiles are counted from the animation entries; with none, the text says that the first
  // frame is used.
  log.push_back(std::string("玩法：") + (platformer ? "横版跳跃" : "俯视冒险") + " · " +
                (p.players == 2 ? "双人" : "单人") + "（场景「" + scene.name + "」" +
                (anims > 0 ? "，" + n(anims) + " 个动画图块按 fps 换图案" : std::string("，动画图块取首帧")) +
                "）");
  if (p.autoScroll)
    log.push_back(std::string("自动卷屏：") + scroll_word(p.autoScroll->dir) + " · " +
                  num(p.autoScroll->speed) +
                  " 像素/帧（玩家不随卷屏移动，只被限制在画面内；到地图尽头停住）");

  // 10: the status bar.
  if (p.hud) {
    const HudEncoding& hud = *p.hud;
    const std::string name = window_name(project, hud.window);
    // The two forms keep their character count in different places: slots for background text,
    // spriteSlots for sprites.
    if (hud.form == "bg")
      log.push_back("界面：状态栏「" + name + "」→ 背景文字条 " +
                    n(static_cast<long long>(hud.slots.size())) + " 个字符（" + n(hud.rows) +
                    " 行 × 32 格，钉在名称表顶部，和编辑器「运行」画面一致）");
    else
      log.push_back("界面：状态栏「" + name + "」→ 精灵文字条 " + n(hud.spriteSlots) + " 个字符（" +
                    n(hud.rows) + " 行 × 最多 8 格），钉在屏幕左上角、不随卷屏");
    // hud.variable is an index into rc.variables; a negative or too large value means there is no
    // variable to name.
    if (hud.variable >= 0 && hud.variable < static_cast<int>(rc.variables.size()))
      log.push_back("状态栏里的 $" + rc.variables[static_cast<std::size_t>(hud.variable)] +
                    " 每帧跟随变量更新（ROM 只支持 3 位以内的整数）");
    for (const std::string& t : hud.notes) log.push_back(note(t));
  } else if (rc.windowSlots > 0) {
    log.push_back(
        "注意：场景里摆了 " + n(rc.windowSlots) +
        " 块界面但都不是「状态栏」—— 常显的对话框 / 标题条不进 ROM（卷屏会把它们带走），设成弹出型才会导出");
  }

  // 11: hearts.
  if (p.hearts)
    log.push_back("红心生命：每人 " + n(p.lives) + " 颗（" +
                  (p.players == 2 ? "1P 左上 / 2P 右上，同一行" : "左上角一行") +
                  "），危险实体碰到扣 1 颗、回出生点 + 无敌帧");

  // 12-13: music and effects.
  const AudioEncoding& audio = p.audio;
  // Without encoded music the user is reminded only if the project holds a "bgm" record, since
  // otherwise there would be nothing to choose.
  if (audio.music) {
    const MusicSummary& m = *audio.music;
    log.push_back("背景音乐：「" + m.name + "」" + n(m.steps) + " 步 · 每步 " + n(m.tempo) + " 帧" +
                  (m.loop ? " · 循环" : "") + " → 4 通道（方波×2 / 三角 / 噪声）在 NMI 里推给 APU");
  } else {
    bool has_music = false;
    for (const auto& a : project.assets.audio) has_music = has_music || a->kind == "bgm";
    if (has_music)
      log.push_back("注意：场景「" + scene.name +
                    "」没选背景音乐（顶栏「背景音乐」下拉可以为每个场景单独设）");
  }
  if (!audio.effects.empty()) {
    std::vector<std::string> names;
    for (const EffectSummary& e : audio.effects) names.push_back(e.name);
    log.push_back("音效：" + n(static_cast<long long>(names.size())) + " 条 " + quoted_list(names) +
                  " → 实体碰到的那些在 ROM 里会响（音效抢 pulse2 / 噪声）");
  }
  for (const std::string& t : audio.notes) log.push_back(note(t));

  // 14: hearts that do not fit a scanline.
  const int max_hearts = p.players == 2 ? 4 : 8;
  // Compares the number asked for, not p.lives: 6 hearts for two players exceed 4 and are
  // reported, while 6 for one player pass.
  if (rc.heartsAsked > max_hearts)
    log.push_back("注意：红心设了 " + n(rc.heartsAsked) + " 颗，但一条扫描线只有 8 个精灵，" +
                  (p.players == 2 ? "双人并排时每人最多 " : "ROM 里最多画 ") + n(max_hearts) + " 颗");

  // 15-16: pop-ups and windows that stay in the editor.
  if (p.popups.count > 0) {
    std::vector<std::string> names;
    // Bounded by both the count and the items present, so a disagreement between them cannot read
    // past the end.
    for (int i = 0; i < p.popups.count && i < static_cast<int>(p.popups.items.size()); ++i)
      names.push_back(window_name(project, p.popups.items[static_cast<std::size_t>(i)].window));
    log.push_back("对话框：" + n(p.popups.count) + " 块 " + quoted_list(names) +
                  " → 整屏重画（$C880），上下选、A 确认，选项能改变量 / 定人数");
    // startMenu is a position among the exported pop-ups, the same order as names; a negative
    // value means no opening menu.
    if (p.startMenu >= 0 && p.startMenu < static_cast<int>(names.size()))
      log.push_back("开场菜单：一开局先弹「" + names[static_cast<std::size_t>(p.startMenu)] +
                    "」，选完才进游戏");
  }
  for (const std::string& t : p.popups.notes) log.push_back(note(t));
  // Computed once here because its three lists belong at different places: popups now, entities
  // after entity_lines, shooting after the player's shot.
  const KeptDifferences kept = kept_differences(project, rc);
  log.insert(log.end(), kept.popups.begin(), kept.popups.end());
  // Counted separately from the status bar, so this line can appear with or without one.
  if (rc.windowSlots > 0)
    log.push_back("注意：" + n(rc.windowSlots) +
                  " 块常显界面（对话框 / 标题条）没进 ROM —— 画面跟着卷屏走，写进去会漂。想让它在 .nes "
                  "里出现就设成弹出型（ui popup … on），运行时按需整屏弹出来");

  // 17-18: entities and the players' shot.
  entity_lines(rc, log);
  log.insert(log.end(), kept.entities.begin(), kept.entities.end());
  if (p.pshoot) {
    log.push_back("玩家射击：按 B 键朝面朝方向发射（1P），间隔 " + n(p.pshoot->interval) + " 帧、速度 " +
                  n(p.pshoot->speed) + " 像素/帧、寿命 " + n(p.pshoot->life) +
                  " 帧；子弹只打危险怪物，命中后怪物直接消失");
    if (p.players == 2) log.push_back("注意：玩家射击在 ROM 里只有 1P 能开火（2P 只能移动 / 跳）");
  }
  log.insert(log.end(), kept.shooting.begin(), kept.shooting.end());

  // 19-22: the file, collisions, the controls and the feel.
  log.push_back("整档 " + n(static_cast<long long>(rom_size)) +
                " 字节；按 $2000 = %10001000 配置图案表（背景 $0000 / 精灵 $1000）");
  log.push_back("碰撞：整图实心位图 " + n(static_cast<long long>(rc.map.solid.size())) + " 字节（" +
                n(rc.map.solidCount) + " 格实心）写在 $C400，主角按图块阻挡");
  // Follows the scroll axis, not the game mode, so a platformer on a vertical map is described as
  // following vertically.
  const std::string follow = vertical ? "纵向" : "横向";
  log.push_back("玩法：" +
                (platformer ? "左右移动（画面" + follow + "跟随）/ A 键跳 / B 键动作 / 脚下没实心格会往下掉"
                            : "十字键移动（画面" + follow + "跟随）/ A 键跳 / B 键动作") +
                "（原版 6502，实心格不可穿越），其余交互请在编辑器「运行」里体验");
  // The values are quoted from the project's settings as they stand, not read back from the
  // engine. Only the platformer text lists jump and fall values; top-down play uses walkSpeed
  // alone.
  const PhysicsSettings& ph = meta.playerSetup.physics;
  if (platformer)
    log.push_back("手感：按项目「玩家设置 · 物理」生成 —— 重力 " + num(ph.gravity) + "/帧²、起跳 " +
                  num(ph.jumpPower) + " 像素/帧、跑速 " + num(ph.runSpeed) + " 像素/帧、下落上限 " +
                  num(ph.maxFall) + "、空中操控 " + num(ph.airControl) + "、切跳 " + num(ph.jumpCut) +
                  "、土狼 " + num(ph.coyote) + " 帧、预输入 " + num(ph.jumpBuffer) + " 帧、掉坑重生" +
                  (ph.fallRespawn ? "开" : "关") + "、自动前进" + (ph.autoRun ? "开" : "关") +
                  "（走速只管俯视模式），和编辑器「运行」同一套");
  else
    log.push_back("手感：俯视移动按项目「玩家设置 · 物理」的走速 " + num(ph.walkSpeed) +
                  " 像素/帧（斜向 ×0.707），和编辑器「运行」同一套");
  return log;
}

}  // namespace tw
