/*
 * Changes windows, their scene slots and the project's variables by returning a new document,
 * leaving the one passed in as it was. Field setters give a small function to edit_window, and
 * slot edits give one to edit_scene; each helper copies the document and alters a single record.
 * Handing back an equal document is how "nothing changed" is expressed, so lookups and comparisons
 * come before the copy wherever the helper doesn't compare by itself. An unknown anchor or a
 * refused variable name throws UserError, while out-of-range numbers are clamped.
 */
#include "core/model/window_edits.h"

#include <algorithm>

#include "core/model/load_rules.h"
#include "core/model/new_window.h"
#include "core/model/queries.h"
#include "core/model/window_kinds.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
bool same_choice(const ChoiceRecord& a, const ChoiceRecord& b) {
  return a.text == b.text && a.action.type == b.action.type && a.action.var == b.action.var &&
         a.action.amount == b.action.amount && a.action.value == b.action.value;
}
// edit_window relies on this to detect a change. A field added to UiWindowRecord or ChoiceRecord
// must be compared here or in same_choice, or an edit touching only that field would be dropped.
// The four-iterator std::equal also reports lists of different length as unequal.
bool same_window(const UiWindowRecord& a, const UiWindowRecord& b) {
  return a.id == b.id && a.name == b.name && a.kind == b.kind && a.w == b.w && a.h == b.h && a.pal == b.pal &&
         a.font == b.font && a.text == b.text && a.popup == b.popup &&
         std::equal(a.choices.begin(), a.choices.end(), b.choices.begin(), b.choices.end(), same_choice);
}

// The document with the window changed by fn; the very same document when fn changes nothing,
// so an edit that sets what is already there makes no undo step.
template <class Fn>
ProjectDocument edit_window(const ProjectDocument& doc, const std::string& id, Fn fn) {
  for (std::size_t i = 0; i < doc.assets.ui.size(); ++i) {
    if (doc.assets.ui[i]->id != id) continue;
    // fn works on a separate copy, so the stored record is still there to compare with afterwards.
    UiWindowRecord copy = *doc.assets.ui[i];
    fn(copy);
    if (same_window(copy, *doc.assets.ui[i])) return doc;
    ProjectDocument out = doc;
    out.assets.ui[i] = Cow<UiWindowRecord>(std::move(copy));
    return out;
  }
  return doc;
}

// Unlike edit_window, this doesn't compare before and after, so callers must rule out an edit that
// changes nothing.
template <class Fn>
ProjectDocument edit_scene(const ProjectDocument& doc, const std::string& scene_id, Fn fn) {
  const int i = scene_index(doc, scene_id);
  if (i < 0) return doc;
  ProjectDocument out = doc;
  fn(out.scenes[std::size_t(i)].edit());
  return out;
}

// Keeps the whole window on the 32 x 30 screen, not just its corner: a 10 x 4 window asked to go
// to (40, 28) lands at (22, 26). The window's size must not exceed the screen, since std::clamp
// needs an upper bound of at least 0.
CellPos clamp_to_screen(const UiWindowRecord& w, int c, int r) {
  const CellSize size = window_size(w);
  return {std::clamp(c, 0, 32 - size.w), std::clamp(r, 0, 30 - size.h)};
}
}  // namespace

std::string anchor_ids() {
  std::string out;
  for (const auto& a : ui_anchors()) out += (out.empty() ? "" : " / ") + a.id;
  return out;
}

// The pointer leads into scene.ui, so it must not be used after that vector changes.
const UiSlot* window_slot(const SceneRecord& scene, const std::string& window_id) {
  for (const auto& s : scene.ui)
    if (s.uiId == window_id) return &s;
  return nullptr;
}

ProjectDocument place_window(const ProjectDocument& doc, const std::string& scene_id,
                             const std::string& window_id, const std::string& anchor) {
  const UiWindowRecord* w = find_ui_window(doc, window_id);
  const std::string a = anchor.empty() && w ? default_anchor(w->kind) : anchor;
  const auto& anchors = ui_anchors();
  // Checked before the window and scene are looked up, so a wrong anchor throws even when either
  // id is unknown.
  if (std::none_of(anchors.begin(), anchors.end(), [&](const auto& x) { return x.id == a; }))
    throw UserError("没有这个锚点：" + a + "（可选 " + anchor_ids() + "）");
  if (!w || !find_scene(doc, scene_id)) return doc;
  const CellPos at = anchor_position(*w, a);
  // A window already at the anchor returns the document as it is, because edit_scene would not
  // notice.
  if (const UiSlot* slot = window_slot(*find_scene(doc, scene_id), window_id);
      slot && slot->c == at.c && slot->r == at.r)
    return doc;
  const std::string slot_id = unused_id(doc, "su");
  return edit_scene(doc, scene_id, [&](SceneRecord& s) {
    // An existing slot is moved and keeps its id and its place in the list; slot_id is used only
    // when a new slot is appended.
    for (auto& slot : s.ui)
      if (slot.uiId == window_id) {
        slot.c = at.c, slot.r = at.r;
        return;
      }
    s.ui.push_back({slot_id, window_id, at.c, at.r});
  });
}

ProjectDocument move_window_slot(const ProjectDocument& doc, const std::string& scene_id,
                                 const std::string& window_id, int c, int r) {
  const UiWindowRecord* w = find_ui_window(doc, window_id);
  const SceneRecord* scene = find_scene(doc, scene_id);
  if (!w || !scene) return doc;
  const UiSlot* slot = window_slot(*scene, window_id);
  // Clamping comes before the comparison, so pushing a window further past an edge it already
  // touches counts as no change: at column 22 with width 10, a request for 40 gives 22 again.
  const CellPos at = clamp_to_screen(*w, c, r);
  if (!slot || (slot->c == at.c && slot->r == at.r)) return doc;
  return edit_scene(doc, scene_id, [&](SceneRecord& s) {
    for (auto& x : s.ui)
      if (x.uiId == window_id) x.c = at.c, x.r = at.r;
  });
}

ProjectDocument remove_window_slot(const ProjectDocument& doc, const std::string& scene_id,
                                   const std::string& window_id) {
  const SceneRecord* scene = find_scene(doc, scene_id);
  if (!scene || !window_slot(*scene, window_id)) return doc;
  return edit_scene(doc, scene_id, [&](SceneRecord& s) {
    std::erase_if(s.ui, [&](const UiSlot& x) { return x.uiId == window_id; });
  });
}

ProjectDocument delete_window(const ProjectDocument& doc, const std::string& window_id) {
  if (!find_ui_window(doc, window_id)) return doc;
  ProjectDocument out = doc;
  std::erase_if(out.assets.ui, [&](const auto& w) { return w->id == window_id; });
  // Scenes are tested first so that edit() is called only on those holding a slot; the others are
  // carried over untouched.
  for (auto& s : out.scenes)
    if (window_slot(*s, window_id))
      std::erase_if(s.edit().ui, [&](const UiSlot& x) { return x.uiId == window_id; });
  return out;
}

ProjectDocument set_window_name(const ProjectDocument& doc, const std::string& id, const std::string& name) {
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.name = name; });
}
ProjectDocument set_window_kind(const ProjectDocument& doc, const std::string& id, const std::string& kind) {
  if (!find_window_kind(kind)) return doc;
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.kind = kind; });
}
ProjectDocument set_window_size(const ProjectDocument& doc, const std::string& id, int w, int h) {
  // Each dimension is judged alone: a stored width of 2 survives a change of height, while a new
  // width of 3 becomes 4.
  return edit_window(doc, id, [&](UiWindowRecord& r) {
    // A dimension given as stored stays as stored, even where the inspector's range is narrower.
    if (w != r.w) r.w = std::clamp(w, 4, 32);
    if (h != r.h) r.h = std::clamp(h, 2, 30);
  });
}
ProjectDocument set_window_palette(const ProjectDocument& doc, const std::string& id, int pal) {
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.pal = std::clamp(pal, 0, 3); });
}
ProjectDocument set_window_font(const ProjectDocument& doc, const std::string& id, const std::string& font) {
  // The lookup hands back an entry in any case, so an id that differs from the request marks an
  // unknown font.
  if (window_font(font).id != font) return doc;
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.font = font; });
}
ProjectDocument set_window_text(const ProjectDocument& doc, const std::string& id, const std::string& text) {
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.text = text; });
}
ProjectDocument set_window_popup(const ProjectDocument& doc, const std::string& id, bool popup) {
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.popup = popup; });
}
ProjectDocument set_window_choices(const ProjectDocument& doc, const std::string& id,
                                   std::vector<ChoiceRecord> choices) {
  if (choices.size() > 3) choices.resize(3);
  // Normalised before edit_window compares, so choices that differ from the stored ones only until
  // normalised count as no change.
  for (auto& c : choices) c = normalise_choice(std::move(c));
  // Moving out of `choices` is fine because edit_window calls the function at most once.
  return edit_window(doc, id, [&](UiWindowRecord& w) { w.choices = std::move(choices); });
}

std::vector<ChoiceRecord> player_count_choices() {
  return {{"1 PLAYER", {"players", "", 1, 1}}, {"2 PLAYERS", {"players", "", 1, 2}}};
}

// The first failing check decides the message. A duplicate is looked for before the limit, so
// repeating a name when 20 variables exist reports the name, not the full list.
std::string declare_problem(const ProjectDocument& doc, const std::string& name) {
  if (name.size() > 8) return "变量名最多 8 个字符";
  // variable_name returns the name in its accepted form; any difference means that the input broke
  // the rule.
  if (load::variable_name(name) != name) return "变量名要以字母开头，只用字母、数字和下划线";
  const auto& vars = doc.meta->vars;
  if (std::any_of(vars.begin(), vars.end(), [&](const auto& v) { return v.first == name; }))
    return "已经有变量 " + name;
  if (vars.size() >= 20) return "最多 20 个变量";
  return "";
}

ProjectDocument declare_variable(const ProjectDocument& doc, const std::string& name, int value) {
  // Thrown before anything is copied. A value out of range is no error: 2000000 is stored as
  // 999999.
  if (std::string problem = declare_problem(doc, name); !problem.empty()) throw UserError(problem);
  ProjectDocument out = doc;
  out.meta.edit().vars.emplace_back(name, std::clamp(value, -99999, 999999));
  return out;
}
}  // namespace tw
