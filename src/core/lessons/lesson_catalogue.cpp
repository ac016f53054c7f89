// The twelve lessons, their practice documents and lookups.
#include <algorithm>

#include "core/lessons/lesson.h"
#include "core/lessons/lesson_steps.h"
#include "core/model/builders.h"
#include "core/model/queries.h"

namespace tw::lessons {
// LessonTracker::view shows this text in place of the pointer to a following lesson when
// next_lesson finds none, which is the case after the last entry of the catalogue.
const char* const kAllLessonsDone =
    "十二课全部学完了！现在你已经会铺地形、画精灵、写脚本、调手感，也会配乐和做双人游戏。点「退出学习」回到启"
    "动页，"
    "新建一个自己的工程，把想法做成一盘真正的卡带吧。";

namespace {
// The five string parameters after the number are adjacent and share a type, so swapping two of
// them would still compile; the order here must match the table in all_lessons.
Lesson make(std::string id, int no, std::string title, std::string level, std::string mode, std::string icon,
            std::string desc, std::vector<LessonStep> steps) {
  Lesson l;
  l.id = std::move(id);
  l.no = no;
  l.title = std::move(title);
  l.level = std::move(level);
  l.mode = std::move(mode);
  l.icon = std::move(icon);
  l.desc = std::move(desc);
  l.steps = std::move(steps);
  return l;
}

// create_project in the lesson's mode on one screen, its first scene emptied.
ProjectDocument base_document(const Lesson& lesson) {
  CreateOptions options;
  options.name = "向导 · " + lesson.title;
  options.mode = lesson.mode;
  options.size = "screen";
  ProjectDocument doc = create_project(options);
  // Any mode other than "platformer" gets the top-down defaults below: grass instead of sky, and
  // the other spawn cell.
  const bool platformer = lesson.mode == "platformer";
  if (!doc.scenes.empty()) {
    SceneRecord& s = doc.scenes.front().edit();
    s.entities.clear();
    s.ui.clear();
    // The grid is rebuilt at the scene's existing size, so only the content changes, not the
    // dimensions.
    s.tiles = TileGrid(s.cols, s.rows, platformer ? "sky" : "grass");
    s.spawn = platformer ? CellPos{2, 24} : CellPos{4, 10};
  }
  // Several lessons ask the user to create $A or to set three lives, and those conditions test the
  // document's state. Starting without variables and with zero lives keeps them unmet until the
  // user acts.
  ProjectMeta& meta = doc.meta.edit();
  meta.vars.clear();
  meta.lives = 0;
  return doc;
}
}  // namespace

// An id that game_modes does not list is returned unchanged, so the caller still has something to
// show.
std::string mode_label(const std::string& mode) {
  for (const auto& m : game_modes())
    if (m.id == mode) return m.label;
  return mode;
}

// The list is built on the first call and then stays for the rest of the program, so pointers to
// its lessons remain valid. Its order is the course order: next_lesson goes by position, not by
// the number field.
const std::vector<Lesson>& all_lessons() {
  static const std::vector<Lesson> lessons = {
      make("runner", 1, "像素跑酷", "简单", "platformer", "🏃",
           "铺两行地面、放一只哥布林，再运行起来 —— 走一遍画布 → 精灵 → 运行的完整流程。", runner_steps()),
      make("score", 2, "金币计分", "简单", "topdown", "🪙",
           "用一个变量 $A 记分：放金币、挂上「碰到时 +1」，界面里立刻显示 COIN $A。", score_steps()),
      make("actor", 3, "会跳的青蛙", "一般", "topdown", "🐸",
           "给青蛙加一个多帧动作「跳跃」，再让实体在运动时播放它 —— 动作编辑器的上手课。", actor_steps()),
      make("walker", 4, "会走的村民", "一般", "topdown", "🚶",
           "把站桩的村民改成「直行」算法、调好速度，让 NPC 自己在村子里走动。", walker_steps()),
      make("dialog", 5, "对话框与 NPC", "一般", "topdown", "💬",
           "做一块弹出型对话框挂在村民身上：碰到就弹出，按「动作」键关掉。", dialog_steps()),
      make("portal", 6, "两关传送门", "进阶", "topdown", "🌀",
           "新建第二关、放一个看不见的落点，再让第一关的村民把玩家送过去。", portal_steps()),
      make("audio", 7, "配乐与音效", "进阶", "topdown", "🎵",
           "给场景换一首背景音乐，再给金币挂一声「金币」音效 —— 声音全在「配音」页。", audio_steps()),
      make("coop", 8, "双人合作", "进阶", "topdown", "👥",
           "打开运行设置：开双人、给 3 颗红心、把 1P 跳跃改成 X，再放两枚金币一起收集。", coop_steps()),
      make("boss", 9, "综合 Boss 关", "挑战", "platformer", "👾",
           "把前面学到的都用上：地形平台、危险敌人、红心、变量计分、玩家射击打怪、HUD，最后运行验收。",
           boss_steps()),
      make("script", 10, "事件脚本", "挑战", "topdown", "📜",
           "在「碰到时脚本」里写逻辑：加变量、加 if 判断，还能用一句需求让 AI 直接生成脚本。",
           script_steps()),
      make("feel", 11, "手感调校", "挑战", "platformer", "🎮",
           "地面已经铺好，这一课只调「逻辑」参数：跳跃力、跑速、土狼时间，边跑边改立刻见效。", feel_steps()),
      make("gate", 12, "脚本密码门", "挑战", "topdown", "🚪",
           "把脚本课学到的用起来：金币当钥匙，门卫用 if 判断你有没有钥匙，够数才 goto 到门后。",
           gate_steps()),
  };
  return lessons;
}

const Lesson* lesson_by_id(const std::string& id) {
  for (const auto& l : all_lessons())
    if (l.id == id) return &l;
  return nullptr;
}

const Lesson* next_lesson(const std::string& id) {
  const auto& list = all_lessons();
  // The bound i + 1 < size keeps list[i + 1] in range: with twelve lessons i stops at 10. The last
  // lesson therefore yields null, just as an unknown id does.
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i].id == id) return &list[i + 1];
  return nullptr;
}

std::optional<ProjectDocument> lesson_document(const std::string& id) {
  const Lesson* lesson = lesson_by_id(id);
  if (!lesson) return std::nullopt;
  ProjectDocument doc = base_document(*lesson);
  // Without a scene there is nothing to prepare below, and front() on an empty list would be
  // undefined.
  if (doc.scenes.empty()) return doc;
  // This has to follow base_document, which sets the lives to zero.
  if (id == "boss") doc.meta.edit().lives = 3;
  SceneRecord& s = doc.scenes.front().edit();
  // Ground fills the last two rows, for example rows 28 and 29 of 30. The max keeps the start at
  // row 0 when the grid has fewer than two rows.
  if (id == "feel")
    for (int r = std::max(0, s.rows - 2); r < s.rows; ++r)
      for (int c = 0; c < s.cols; ++c) s.tiles.set(c, r, "ground");
  // Column 20 exists only when there are at least 21 columns. It becomes a wall with a single door
  // in the spawn's row, or in row 10 if the spawn lies outside the grid.
  if (id == "gate" && s.cols > 20) {
    const int spawnRow = s.tiles.in_range(0, s.spawn.r) ? s.spawn.r : 10;
    for (int r = 0; r < s.rows; ++r) s.tiles.set(20, r, r == spawnRow ? "door" : "wall");
  }
  return doc;
}
}  // namespace tw::lessons
