/*
 * Builds a window record from its kind's defaults and returns it inside a changed copy of the
 * project, so the caller's document stays as it was. The kind is checked first, then the record is
 * filled in, then the optional slot is placed. Ids are redrawn until the document holds no match.
 */
#include "core/model/new_window.h"

#include <algorithm>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/window_kinds.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
bool id_taken(const ProjectDocument& doc, const std::string& id) {
  auto in = [&](const auto& records) {
    return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r->id == id; });
  };
  if (in(doc.assets.ui) || in(doc.assets.images) || in(doc.assets.sprites) || in(doc.assets.animations) ||
      in(doc.assets.audio) || in(doc.scenes))
    return true;
  // Slots and entities live inside scene records rather than in the asset lists, so their ids need
  // a separate walk.
  for (const auto& s : doc.scenes) {
    for (const auto& slot : s->ui)
      if (slot.id == id) return true;
    for (const auto& e : s->entities)
      if (e.id == id) return true;
  }
  return false;
}
}  // namespace

std::string unused_id(const ProjectDocument& doc, const std::string& prefix) {
  for (;;) {
    std::string id = make_id(prefix);  // the counter moves on, so a fixed clock still ends here
    if (!id_taken(doc, id)) return id;
  }
}

NewWindow new_window(const ProjectDocument& doc, const std::string& kind, const std::string& scene_id) {
  const WindowKindInfo* info = find_window_kind(kind);
  if (!info) throw UserError("没有这种界面类型：" + kind + "（可选 textbox / hud / menu / title / text）");
  const SceneRecord* scene = scene_id.empty() ? nullptr : find_scene(doc, scene_id);

  UiWindowRecord w;
  w.id = unused_id(doc, "ui");
  std::vector<std::string> names;
  for (const auto& r : doc.assets.ui) names.push_back(r->name);
  w.name = unique_name((scene ? scene->name : std::string("界面")) + "-" + info->label, names);
  w.kind = info->id;
  w.w = info->w;
  w.h = info->h;
  w.pal = info->pal;
  w.font = "pixel";
  w.text = info->text;

  NewWindow out{doc, w.id, std::nullopt, w.name};
  if (scene) {
    const CellPos at = anchor_position(w, default_anchor(w.kind));
    UiSlot slot{unused_id(doc, "su"), w.id, at.c, at.r};
    out.slot = slot;
    // The index is looked up in doc but used on out.doc, which works because the copy keeps the
    // scenes in the same order.
    out.doc.scenes[std::size_t(scene_index(doc, scene_id))].edit().ui.push_back(slot);
  }
  // The move comes last because the placement above still reads w's id, kind and size.
  out.doc.assets.ui.emplace_back(std::move(w));
  return out;
}
}  // namespace tw
