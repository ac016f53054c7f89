#pragma once
// The project settings page's operations and read-outs: name, note, the two palette sets, the
// four figures and the table of scenes. Each operation changes the document it is given.
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
// An empty or blank name becomes "未命名工程" (what loading the file would make of it).
void set_project_name(ProjectDocument& doc, const std::string& name);
void set_project_note(ProjectDocument& doc, const std::string& note);

// Sets entry `entry` (0..3) of palette `palette` (0..3) of the background (sprites false) or
// sprite set to colour `colour` (0..63). Entry 0 of the backgrounds is the one backdrop all four
// background palettes share, so setting it in any of them sets it in all. False when an
// argument is out of range (nothing changes).
bool set_palette_colour(ProjectDocument& doc, bool sprites, int palette, int entry, int colour);

struct ProjectFigure {
  std::string label, value;  // "场景", "3 个"
};
// "场景" "{n} 个"; "图块总数" (cols × rows summed, "," every three digits); "图片 / 精灵"
// "{images} / {sprites}"; "动画 / 界面" "{animations} / {windows}".
std::vector<ProjectFigure> project_figures(const ProjectDocument& doc);

struct SceneRow {
  std::string id, name;
  bool start = false;  // the first scene starts the game
  std::string size;    // "{cols}×{rows}"
  std::string cells;   // with "," every three digits
  int entities = 0;
  int tileKinds = 0;        // distinct tile ids used
  std::string presetLabel;  // the size preset's label when the size equals one, else empty
};
std::vector<SceneRow> scene_rows(const ProjectDocument& doc);
}  // namespace tw
