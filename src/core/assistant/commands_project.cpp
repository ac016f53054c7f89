// project.* : overview, game mode, players, name and note.
#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/model/player_settings.h"
#include "core/model/scene_ops.h"

namespace tw::commands {
namespace {

// Builds the overview from the document without opening an edit.
CommandOutput info(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const ProjectMeta& m = *doc.meta;
  CommandOutput out;
  out.push_back("工程" + q(m.name) + "· " + (m.mode == "platformer" ? "横版跳跃" : "俯视冒险") + " · " +
                (m.players == 2 ? "双人" : "单人"));
  std::string scenes;
  // The separator is added ahead of each scene except the first, and the entity count appears only
  // for scenes that have entities.
  for (const auto& s : doc.scenes) {
    if (!scenes.empty()) scenes += "，";
    scenes += s->name + "(" + num(s->cols) + "×" + num(s->rows);
    if (!s->entities.empty()) scenes += " · " + num(int(s->entities.size())) + " 实体";
    scenes += ")";
  }
  out.push_back("场景 " + num(int(doc.scenes.size())) + " 个：" + scenes);
  // An empty project has no current scene to describe, so the line is left out instead of calling
  // current_scene.
  if (!doc.scenes.empty()) {
    const SceneRecord& cur = current_scene(doc, call);
    out.push_back("当前场景：" + cur.name + " · 出生点 (" + num(cur.spawn.c) + "," + num(cur.spawn.r) + ")");
  }
  std::string players;
  const int active = m.players == 2 ? 2 : 1;
  for (int i = 0; i < active; ++i) {
    // A player without a stored record gets the default name for that index, so the list may be
    // shorter than the player count.
    std::string name = std::size_t(i) < m.playerSetup.list.size() ? m.playerSetup.list[std::size_t(i)].name
                                                                  : PlayerRecord::defaults(i).name;
    if (!players.empty()) players += "、";
    // The stock names 1P and 2P are shown bare; a custom name follows its number, so a first
    // player called Mario prints as 1P（Mario）.
    players += (name == "1P" || name == "2P") ? name : num(i + 1) + "P（" + name + "）";
  }
  out.push_back("玩家：" + players + "（键位与逻辑用 player list / player keys / player physics 改）");
  out.push_back("资源：图片 " + num(int(doc.assets.images.size())) + " · 动画 " +
                num(int(doc.assets.animations.size())) + " · 精灵 " + num(int(doc.assets.sprites.size())) +
                " · 界面 " + num(int(doc.assets.ui.size())));
  if (m.vars.empty()) {
    out.push_back("变量：还没有（var set A 0 建一个，界面文字里写 COIN $A）");
  } else {
    std::string vars;
    for (const auto& [name, value] : m.vars) {
      if (!vars.empty()) vars += " · ";
      vars += "$" + name + "=" + num(value);
    }
    out.push_back("变量：" + vars + "（界面文字里写 $名字 显示当前值）");
  }
  return out;
}

// Accepts the two mode words exactly as spelled, with no case folding. The mode is held in the
// project and again as each scene's view, so both are brought into line here.
CommandOutput mode(const CommandCall& call) {
  const std::string& word = call.arg(0);
  refuse_if(word != "topdown" && word != "platformer", "用法：project mode topdown|platformer");
  return changed(call, [&](ProjectEdit& e) {
    ProjectDocument& doc = e.doc();
    // Reads go through the record and writes through edit(), which is called only where the value
    // differs, so records already in this mode are not opened for writing.
    if (doc.meta->mode != word) doc.meta.edit().mode = word;
    for (auto& s : doc.scenes)
      if (s->view != word) s.edit().view = word;
    // Only the current scene's spawn is recomputed (the toolbar's mode switch does every scene).
    const CellPos spawn = compute_spawn(doc, e.currentScene(), word);
    if (!(spawn == e.currentScene().spawn)) e.scene().spawn = spawn;
    return "玩法已切换为「" + std::string(word == "platformer" ? "横版跳跃" : "俯视冒险") +
           "」，出生点已重算";
  });
}

// Compares the argument as text, so "01" or "2.0" is refused and n can only be 1 or 2.
CommandOutput players(const CommandCall& call) {
  const std::string& word = call.arg(0);
  refuse_if(word != "1" && word != "2", "用法：project players 1|2");
  const int n = word == "2" ? 2 : 1;
  return changed(call, [&](ProjectEdit& e) {
    // Returns early when the count is unchanged; otherwise set_player_count both makes the change
    // and supplies the reply. The explicit std::string keeps the lambda's two return types the
    // same.
    if (e.view().meta->players == n)
      return std::string(n == 2 ? "已设为双人（2P 默认方向键 + <>）" : "已设为单人");
    return set_player_count(e.doc(), n);
  });
}

// Trims before the emptiness check, so a name made of blanks is refused with the usage text.
CommandOutput rename(const CommandCall& call) {
  const std::string name = js::trim(join_args(call.args));
  refuse_if(name.empty(), "用法：project rename 我的游戏");
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().meta->name != name) e.doc().meta.edit().name = name;
    return "工程已重命名为" + q(name);
  });
}

// Unlike rename, the text is neither trimmed nor refused when empty, so running the command
// without arguments clears the note.
CommandOutput note(const CommandCall& call) {
  const std::string text = join_args(call.args);
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().meta->note != text) e.doc().meta.edit().note = text;
    return std::string("备注已更新");
  });
}
}  // namespace

// Pairs each id, usage line and help text with its handler. The bodies take the accepted words as
// typed, so usage text and checks need to change together.
void add_project_commands(std::vector<CommandEntry>& t) {
  t.push_back({"project.info", "project info", "查看工程概览（玩法 / 人数 / 场景 / 资源数）", info});
  t.push_back({"project.mode", "project mode <topdown|platformer>", "切换玩法：俯视冒险 / 横版跳跃", mode});
  t.push_back({"project.players", "project players <1|2>", "设置单人 / 双人", players});
  t.push_back({"project.rename", "project rename <新名称>", "重命名工程", rename});
  t.push_back({"project.note", "project note <备注>", "设置工程备注", note});
}
}  // namespace tw::commands
