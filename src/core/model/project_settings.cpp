#include "core/model/project_settings.h"

#include "core/model/queries.h"
#include "core/util/digit_groups.h"
#include "core/util/jsnum.h"

namespace tw {

void set_project_name(ProjectDocument& doc, const std::string& name) {
  std::string value = js::trim(name).empty() ? std::string("未命名工程") : name;
  if (value != doc.meta->name) doc.meta.edit().name = value;
}

void set_project_note(ProjectDocument& doc, const std::string& note) {
  if (note != doc.meta->note) doc.meta.edit().note = note;
}

bool set_palette_colour(ProjectDocument& doc, bool sprites, int palette, int entry, int colour) {
  const auto& list = sprites ? doc.palettes->spr : doc.palettes->bg;
  if (entry < 0 || entry > 3 || colour < 0 || colour > 63 || palette < 0 || palette >= int(list.size()))
    return false;
  const auto e = static_cast<std::size_t>(entry);
  if (!sprites && entry == 0) {
    bool same = true;
    for (const auto& p : list) same = same && p[0] == colour;
    if (same) return true;
    for (auto& p : doc.palettes.edit().bg) p[0] = colour;
    return true;
  }
  if (list[static_cast<std::size_t>(palette)][e] == colour) return true;
  auto& pals = doc.palettes.edit();
  (sprites ? pals.spr : pals.bg)[static_cast<std::size_t>(palette)][e] = colour;
  return true;
}

std::vector<ProjectFigure> project_figures(const ProjectDocument& doc) {
  std::int64_t cells = 0;
  for (const auto& s : doc.scenes) cells += std::int64_t(s->cols) * s->rows;
  const auto& a = doc.assets;
  return {
      {"场景", std::to_string(doc.scenes.size()) + " 个"},
      {"图块总数", group_digits(cells)},
      {"图片 / 精灵", std::to_string(a.images.size()) + " / " + std::to_string(a.sprites.size())},
      {"动画 / 界面", std::to_string(a.animations.size()) + " / " + std::to_string(a.ui.size())},
  };
}

std::vector<SceneRow> scene_rows(const ProjectDocument& doc) {
  std::vector<SceneRow> rows;
  rows.reserve(doc.scenes.size());
  for (std::size_t i = 0; i < doc.scenes.size(); ++i) {
    const SceneRecord& s = *doc.scenes[i];
    const SceneStats stats = scene_stats(s);
    SceneRow row;
    row.id = s.id;
    row.name = s.name;
    row.start = i == 0;
    row.size = std::to_string(s.cols) + "×" + std::to_string(s.rows);
    row.cells = group_digits(std::int64_t(s.cols) * s.rows);
    row.entities = stats.entities;
    row.tileKinds = stats.distinct;
    for (const auto& p : size_presets())
      if (p.cols == s.cols && p.rows == s.rows) row.presetLabel = p.label;
    rows.push_back(std::move(row));
  }
  return rows;
}
}  // namespace tw
