// scene.* : listing, creating, switching, deleting, clearing, filling, resizing and spawn.
#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/model/scene_ops.h"

namespace tw::commands {
namespace {
// The command line allows smaller and taller scenes than the editor's resize box.
constexpr SceneSizeLimits kCommandSizes{4, 256, 4, 128};

std::string size_text(const SceneRecord& s) {
  return num(s.cols) + "×" + num(s.rows);
}
// The tile used by a clear without arguments; it follows the scene's own view rather than the
// project mode.
std::string default_fill(const SceneRecord& s) {
  return s.view == "platformer" ? "sky" : "grass";
}

// Takes its bounds from the tile grid itself, not from the scene's cols and rows, and paints
// through paint_cell one cell at a time.
void fill_scene(SceneRecord& scene, const std::string& tile) {
  for (int r = 0; r < scene.tiles.rows(); ++r)
    for (int c = 0; c < scene.tiles.cols(); ++c) paint_cell(scene, c, r, tile);
}

// Marks the first scene in the list with a star and the open one with an arrow; these can be the
// same scene or two different ones. Numbers shown start at 1.
CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const int cur = current_scene_index(doc, call.ctx);
  CommandOutput out;
  for (std::size_t i = 0; i < doc.scenes.size(); ++i) {
    const SceneRecord& s = *doc.scenes[i];
    std::string line = std::string(i == 0 ? "★" : " ") + " " + num(int(i) + 1) + ". " + s.name + "  " +
                       size_text(s) + "  实体 " + num(int(s.entities.size()));
    if (int(i) == cur) line += "  ← 当前";
    out.push_back(line);
  }
  return out;
}

// Settles the size before the edit. No size means the "screen" preset, a known preset name is used
// as is, and two digit strings give columns and rows. With a preset, cols and rows stay unset. A
// single number is refused as an unknown size.
CommandOutput create(const CommandCall& call) {
  const std::string& size = call.arg(1);
  std::optional<int> cols, rows;
  std::string preset = "screen";
  if (!size.empty()) {
    if (find_size_preset(size)) {
      preset = size;
    } else if (is_digits(size) && is_digits(call.arg(2))) {
      // Clamped as numbers first: a 20-digit width must not overflow on the way.
      cols = int(js::clamp(read_number(size), kCommandSizes.min_cols, kCommandSizes.max_cols));
      rows = int(js::clamp(read_number(call.arg(2)), kCommandSizes.min_rows, kCommandSizes.max_rows));
    } else {
      throw CommandError("未知尺寸" + q(size) +
                         "，可用：screen / wide / long / tall / large，或直接给 宽 高");
    }
  }
  std::string id;
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    SceneRecord s = new_scene(e.view(), call.arg(0), preset, cols, rows);
    // The id and the reply text are taken before the scene is moved into the list, because s must
    // not be read after the move. The id is declared outside the edit as it is needed again
    // afterwards.
    id = s.id;
    std::string text = "已创建场景" + q(s.name) + size_text(s) + "，并切换过去";
    e.doc().scenes.emplace_back(std::move(s));
    e.doc().activeSceneId = id;
    return text;
  });
  // Runs after the edit, when the scene exists in the document and id is filled in. The callback
  // is optional, and an exception from the edit skips it.
  if (call.ctx.selectScene) call.ctx.selectScene(id);
  return out;
}

// Records the choice in the document and then tells the host through selectScene. Id and name are
// copied first, so the edit does not hold a reference into the scene list.
CommandOutput select(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const SceneRecord& s = *doc.scenes[lookup_scene(doc, call.ctx, join_args(call.args))];
  const std::string id = s.id, name = s.name;
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    e.doc().activeSceneId = id;
    return "已切换到" + q(name);
  });
  if (call.ctx.selectScene) call.ctx.selectScene(id);
  return out;
}

CommandOutput remove(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const std::size_t index = lookup_scene(doc, call.ctx, join_args(call.args));
  // Guarantees that another scene exists to switch to after the deletion.
  refuse_if(doc.scenes.size() <= 1, "至少保留一个场景");
  const std::string id = doc.scenes[index]->id, name = doc.scenes[index]->name;
  // Worked out before the edit, because deleting a scene shifts the indexes behind it.
  const bool was_open = current_scene_index(doc, call.ctx) == int(index);
  std::string first_other;
  // Picks the first scene in list order that is not being deleted: removing scene 1 gives scene 2,
  // and removing a later one gives scene 1.
  for (const auto& s : doc.scenes)
    if (s->id != id) {
      first_other = s->id;
      break;
    }
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    delete_scene(e.doc(), id);
    return "已删除场景" + q(name);
  });
  // The host is redirected only if the deleted scene was the open one; otherwise its selection
  // stays where it was.
  if (was_open && call.ctx.selectScene) call.ctx.selectScene(first_other);
  return out;
}

CommandOutput clear(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const SceneRecord& cur = current_scene(doc, call);
  // Resolved before the edit, so an unknown tile is rejected with the scene still intact. The id
  // is copied into a string, leaving the fill independent of the lookup result.
  const std::string tile = call.args.empty() ? default_fill(cur) : lookup_tile(doc, join_args(call.args)).id;
  return changed(call, [&](ProjectEdit& e) {
    SceneRecord& s = e.scene();
    fill_scene(s, tile);
    return q(s.name) + "已清空为 " + tile + "（" + size_text(s) + "）";
  });
}

// Same painting as clear, but the tile is required, so a bare command cannot overwrite the scene
// with a default.
CommandOutput fill(const CommandCall& call) {
  refuse_if(call.args.empty(), "用法：scene fill 草地");
  const TileRef tile = lookup_tile(project_of(call), join_args(call.args));
  return changed(call, [&](ProjectEdit& e) {
    SceneRecord& s = e.scene();
    fill_scene(s, tile.id);
    return q(s.name) + "已铺满 " + tile.name;
  });
}

CommandOutput resize(const CommandCall& call) {
  const auto w = js::parse_number(call.arg(0)), h = js::parse_number(call.arg(1));
  // The argument count and parse results are tested before the dereferences, and short-circuiting
  // makes that order necessary. Values that truncate to 0, such as "0.5", are refused.
  const bool bad = call.size() < 2 || !w || !h || std::trunc(*w) == 0 || std::trunc(*h) == 0;
  refuse_if(bad, "用法：scene resize 128 30");
  // Other values are clamped instead of refused: "-3" becomes 4, and a width of 300 becomes 256.
  const double cols = js::clamp(std::trunc(*w), kCommandSizes.min_cols, kCommandSizes.max_cols);
  const double rows = js::clamp(std::trunc(*h), kCommandSizes.min_rows, kCommandSizes.max_rows);
  return changed(call, [&](ProjectEdit& e) {
    const SceneRecord& cur = e.currentScene();
    // The same limits are passed on, so resize_scene works with the command line's range. The
    // reply rereads the scene to show its size after the resize.
    if (cur.cols != int(cols) || cur.rows != int(rows)) resize_scene(e.scene(), cols, rows, kCommandSizes);
    return "场景尺寸 → " + size_text(e.currentScene());
  });
}

CommandOutput spawn(const CommandCall& call) {
  // Empty arguments are tested on their own, so they are refused whatever is_number_text answers
  // for them.
  refuse_if(call.size() < 2 || !is_number_text(call.arg(0)) || !is_number_text(call.arg(1)) ||
                call.arg(0).empty() || call.arg(1).empty(),
            "用法：scene spawn 4 26");
  return changed(call, [&](ProjectEdit& e) {
    const SceneRecord& cur = e.currentScene();
    // Clamps to the scene before converting to int, so a huge number cannot overflow. In a scene
    // 20 columns wide, column 25 becomes 19, the last valid index.
    const CellPos p{int(js::clamp(read_number(call.arg(0)), 0, cur.cols - 1)),
                    int(js::clamp(read_number(call.arg(1)), 0, cur.rows - 1))};
    if (!(p == cur.spawn)) e.scene().spawn = p;
    return "出生点 → (" + num(p.c) + "," + num(p.r) + ")";
  });
}

// Recomputes the spawn for the current scene using that scene's own view, and writes it only if
// the cell changes.
CommandOutput auto_spawn(const CommandCall& call) {
  return changed(call, [&](ProjectEdit& e) {
    const SceneRecord& cur = e.currentScene();
    const CellPos p = compute_spawn(e.view(), cur, cur.view);
    if (!(p == cur.spawn)) e.scene().spawn = p;
    return "出生点 → (" + num(p.c) + "," + num(p.r) + ")";
  });
}
}  // namespace

// Connects each scene id, usage line and help text to its handler. The preset names in the
// scene.new text are repeated in the error message of create, so a new preset needs both updated.
void add_scene_commands(std::vector<CommandEntry>& t) {
  t.push_back({"scene.list", "scene list", "列出所有场景", list});
  t.push_back({"scene.new", "scene new <名称> [尺寸|宽 高]",
               "新建场景（尺寸：screen/wide/long/tall/large 或 宽 高）", create});
  t.push_back({"scene.select", "scene select <名称|序号>", "切换当前场景", select});
  t.push_back({"scene.delete", "scene delete <名称>", "删除场景（至少保留一个）", remove});
  t.push_back({"scene.clear", "scene clear [图块]", "把整个场景刷成一格（默认草地 / 横版天空）", clear});
  t.push_back({"scene.fill", "scene fill <图块>", "用某图块铺满整个场景", fill});
  t.push_back({"scene.resize", "scene resize <宽> <高>", "改变场景尺寸（保留左上角内容）", resize});
  t.push_back({"scene.spawn", "scene spawn <列> <行>", "设置玩家出生点（格坐标）", spawn});
  t.push_back({"scene.autoSpawn", "scene autoSpawn", "自动挑选一个可站立 / 站得住的出生点", auto_spawn});
}
}  // namespace tw::commands
