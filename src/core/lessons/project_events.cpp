/*
 * Compares two project documents and lists their differences as lesson events. project_events
 * drops a group whose lists still hold the same handles and passes the rest to a helper per area;
 * those helpers match records of the newer document to the older one by id and append through one
 * shared Out. The order of the result is therefore the order of the calls: meta, images and
 * animations, sprites, audio and ui, then scenes. Both documents are only read. arg_text and
 * event_line come afterwards and turn a finished event into text.
 */
#include "core/lessons/project_events.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw::lessons {
namespace {
// Borrows the result list by reference, so the vector must outlive it; project_events declares the
// list first for that reason.
struct Out {
  std::vector<LessonEvent>& list;
  void add(std::string name, Json args, std::string text = {}) {
    LessonEvent e;
    e.name = std::move(name);
    e.args = std::move(args);
    e.text = std::move(text);
    list.push_back(std::move(e));
  }
};

// Values are copied, because the elements of an initializer_list are const. If a key were
// repeated, the last value would win.
Json obj(std::initializer_list<std::pair<const char*, Json>> items) {
  Json j = Json::object();
  for (const auto& [k, v] : items) j[k] = v;
  return j;
}

// Maps id to the Cow handle, not to the record inside, so callers can still test same() before
// looking at fields. The pointers point into the given vector and hold only while it is not
// modified. If an id occurs twice, emplace keeps the first.
template <class T>
std::unordered_map<std::string, const Cow<T>*> by_id(const std::vector<Cow<T>>& list) {
  std::unordered_map<std::string, const Cow<T>*> out;
  out.reserve(list.size());
  for (const auto& r : list) out.emplace(r->id, &r);
  return out;
}

// The lists hold the very same records in the same order (nothing to compare).
template <class T>
bool all_same(const std::vector<Cow<T>>& a, const std::vector<Cow<T>>& b) {
  // Must come before the loop, which indexes b with positions of a. A reordered list counts as
  // different here; the id lookups in the helpers then sort out what really changed.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].same(b[i])) return false;
  return true;
}

void meta_events(const ProjectMeta& a, const ProjectMeta& b, Out& out) {
  if (a.mode != b.mode) out.add("project mode", obj({{"mode", b.mode}}));
  if (a.players != b.players) out.add("player count", obj({{"players", b.players}}));
  if (a.lives != b.lives) out.add("player lives", obj({{"lives", b.lives}}));
  // Variables are matched by name and value together, so a new variable and a changed one both
  // give "var set". With score=1 before and score=2 after, no pair matches and the event carries
  // 2.
  for (const auto& [name, value] : b.vars) {
    bool same = false;
    for (const auto& [n, v] : a.vars) same = same || (n == name && v == value);
    if (!same)
      out.add("var set", obj({{"var", name}, {"value", value}}),
              "变量 $" + name + " = " + std::to_string(value));
  }
  // Only the name counts here: a variable whose value changed was already reported above and must
  // not also appear as deleted.
  for (const auto& [name, value] : a.vars) {
    bool kept = false;
    for (const auto& [n, v] : b.vars) kept = kept || n == name;
    if (!kept) out.add("var delete", obj({{"var", name}}));
  }
  // The setup is compared in its JSON form so that the differing field's key can be named in the
  // event without a test per field.
  const Json pa = player_setup_to_json(a.playerSetup), pb = player_setup_to_json(b.playerSetup);
  const Json& fa = pa["physics"];
  for (const auto& [key, value] : pb["physics"].items())
    if (!fa.contains(key) || fa[key] != value) {
      // Stops at the first differing key, so a comparison gives at most one physics event, even if
      // several values changed. The shoot loop below does the same.
      out.add("player physics", obj({{"key", key}, {"value", value}}));
      break;
    }
  const Json sa = shoot_to_json(a.playerShoot), sb = shoot_to_json(b.playerShoot);
  for (const auto& [key, value] : sb.items())
    if (!sa.contains(key) || sa[key] != value) {
      // The key names the first changed setting, while "on" is the current switch state, whichever
      // setting changed.
      out.add("player shoot", obj({{"key", key}, {"on", b.playerShoot.on}}));
      break;
    }
  static const char* const actions[] = {"left", "right", "up", "down", "jump", "action"};
  for (std::size_t i = 0; i < b.playerSetup.list.size(); ++i) {
    const Json kb = pb["list"][i]["keys"];
    // A player that did not exist before gets an empty key map, so the contains test fails for all
    // six actions and each one is reported. That test must stay first, since a const JSON object
    // may not be indexed with a missing key. Players are numbered from 1 in the event.
    const Json ka = i < a.playerSetup.list.size() ? pa["list"][i]["keys"] : Json::object();
    for (const char* action : actions)
      if (!ka.contains(action) || ka[action] != kb[action])
        out.add("player keys", obj({{"player", int(i) + 1}, {"action", action}, {"key", kb[action]}}));
  }
  if (a.playerSetup.start.sceneId != b.playerSetup.start.sceneId ||
      a.playerSetup.start.spawn != b.playerSetup.start.spawn)
    out.add("player start",
            obj({{"scene", b.playerSetup.start.sceneId}, {"spawn", b.playerSetup.start.spawn}}));
}

void image_events(const ProjectDocument& a, const ProjectDocument& b, Out& out) {
  const auto old = by_id(a.assets.images);
  for (const auto& r : b.assets.images) {
    auto it = old.find(r->id);
    if (it == old.end()) {
      out.add("image new", obj({{"image", r->id}}), "图片「" + r->name + "」");
      continue;
    }
    // The map holds a pointer to the handle: one dereference gives the Cow for the identity test,
    // and the arrow on it reaches the record.
    const Cow<ImageRecord>& o = *it->second;
    if (o.same(r)) continue;
    // The tests are independent, so one edited image can give up to three events.
    if (o->pixels != r->pixels) out.add("image pixel", obj({{"image", r->id}}));
    if (o->solid != r->solid) out.add("image solid", obj({{"image", r->id}, {"solid", r->solid}}));
    if (o->pal != r->pal) out.add("image pal", obj({{"image", r->id}, {"pal", r->pal}}));
  }
  const auto anims = by_id(a.assets.animations);
  // Animations are reported only when their id is new; changes inside an existing one give no
  // event.
  for (const auto& r : b.assets.animations)
    if (!anims.count(r->id)) out.add("anim new", obj({{"anim", r->id}}), "动画「" + r->name + "」");
}

void sprite_events(const ProjectDocument& a, const ProjectDocument& b, Out& out) {
  const auto old = by_id(a.assets.sprites);
  for (const auto& r : b.assets.sprites) {
    auto it = old.find(r->id);
    if (it == old.end()) {
      out.add("sprite new", obj({{"sprite", r->id}}), "精灵「" + r->name + "」");
      continue;
    }
    const SpriteRecord& o = **it->second;
    if (it->second->same(r)) continue;
    if (o.behavior != r->behavior)
      out.add("sprite behavior", obj({{"sprite", r->id}, {"behavior", r->behavior}}));
    // Actions are matched by id, so a changed name is a rename and not a delete plus an add.
    for (const auto& act : r->actions) {
      const SpriteAction* was = nullptr;
      for (const auto& x : o.actions)
        if (x.id == act.id) was = &x;
      // A new action is reported once; without the continue, the comparisons below would
      // dereference null.
      if (!was) {
        out.add("sprite action add", obj({{"sprite", r->id}, {"action", act.name}}),
                "给「" + r->name + "」加动作「" + act.name + "」");
        continue;
      }
      if (was->name != act.name)
        out.add("sprite action rename", obj({{"sprite", r->id}, {"action", act.name}}));
      if (was->fps != act.fps)
        out.add("sprite action fps", obj({{"sprite", r->id}, {"action", act.name}, {"fps", act.fps}}));
      // The frame count decides first, and only one branch can fire. Going from 2 to 4 frames
      // gives an add with count 2, and 4 to 3 gives a delete; contents are compared only when the
      // counts are equal.
      if (act.frames.size() > was->frames.size())
        out.add("sprite frame add", obj({{"sprite", r->id},
                                         {"action", act.name},
                                         {"count", int(act.frames.size() - was->frames.size())}}));
      else if (act.frames.size() < was->frames.size())
        out.add("sprite frame delete", obj({{"sprite", r->id}, {"action", act.name}}));
      else if (act.frames != was->frames)
        out.add("sprite frame pixel", obj({{"sprite", r->id}, {"action", act.name}}));
    }
    // Uses the old record's name, since the action no longer exists in the new one.
    for (const auto& x : o.actions) {
      bool kept = false;
      for (const auto& act : r->actions) kept = kept || act.id == x.id;
      if (!kept) out.add("sprite action delete", obj({{"sprite", r->id}, {"action", x.name}}));
    }
  }
}

void audio_and_ui_events(const ProjectDocument& a, const ProjectDocument& b, Out& out) {
  const auto sounds = by_id(a.assets.audio);
  for (const auto& r : b.assets.audio)
    if (!sounds.count(r->id))
      out.add("audio new", obj({{"audio", r->name}, {"kind", r->kind}}), "音频「" + r->name + "」");
  // Unlike the image and sprite events, these carry the record's name as argument; the id serves
  // only for matching.
  const auto windows = by_id(a.assets.ui);
  for (const auto& r : b.assets.ui) {
    auto it = windows.find(r->id);
    if (it == windows.end()) {
      out.add("ui new", obj({{"ui", r->name}}), "界面「" + r->name + "」");
      continue;
    }
    const UiWindowRecord& o = **it->second;
    if (it->second->same(r)) continue;
    if (o.text != r->text) out.add("ui text", obj({{"ui", r->name}, {"text", r->text}}));
    if (o.kind != r->kind) out.add("ui kind", obj({{"ui", r->name}, {"kind", r->kind}}));
    if (o.popup != r->popup) out.add("ui popup", obj({{"ui", r->name}}));
  }
}

// Gives an empty string when the sprite or the action is not found, so an entity without a
// matching action still gets its event.
std::string action_name(const ProjectDocument& doc, const std::string& spriteId,
                        const std::string& actionId) {
  if (const SpriteRecord* s = find_sprite(doc, spriteId))
    for (const auto& a : s->actions)
      if (a.id == actionId) return a.name;
  return {};
}

// Effects are compared by content, not by position or id. A field added to TriggerEffect has to be
// added here too, or a change to it gives no event.
bool same_effect(const TriggerEffect& x, const TriggerEffect& y) {
  return x.type == y.type && x.var == y.var && x.amount == y.amount && x.uiId == y.uiId &&
         x.audioId == y.audioId && x.text == y.text && x.spawn == y.spawn && x.sceneId == y.sceneId &&
         x.once == y.once;
}

void tile_events(const SceneRecord& o, const SceneRecord& s, Out& out) {
  // Cells compared by (column, row) in the area both grids share; unchanged rows are skipped.
  const int cols = std::min(o.tiles.cols(), s.tiles.cols());
  // Cells outside the shared area are left out, so growing a scene does not count its new cells as
  // painted.
  const int rows = std::min(o.tiles.rows(), s.tiles.rows());
  std::vector<std::pair<std::string, int>> counts;  // by first appearance
  for (int r = 0; r < rows; ++r) {
    // Rows are skipped by identity only when the widths match; otherwise the cells of the shared
    // columns are compared one by one.
    if (o.tiles.cols() == s.tiles.cols() && o.tiles.same_row(s.tiles, r)) continue;
    const auto& ra = o.tiles.row(r);
    const auto& rb = s.tiles.row(r);
    for (int c = 0; c < cols; ++c) {
      if (ra[std::size_t(c)] == rb[std::size_t(c)]) continue;
      // Counted under the tile now in the cell. A row going from a,a,b to c,c,b gives one entry, c
      // with 2, and so a single event for the whole stroke.
      const std::string& id = rb[std::size_t(c)];
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& p) { return p.first == id; });
      if (it == counts.end())
        counts.emplace_back(id, 1);
      else
        ++it->second;
    }
  }
  for (const auto& [id, n] : counts) out.add("tile paint", obj({{"tile", id}, {"count", n}}));
}

void entity_events(const ProjectDocument& b, const SceneRecord& o, const SceneRecord& s, Out& out) {
  // Usually the list is the same entities in the same order (a paint stroke): pair them by
  // position and skip the lookup table.
  bool aligned = o.entities.size() == s.entities.size();
  // Ends at the first differing id. One inserted, removed or swapped entity is enough to switch to
  // matching by id.
  for (std::size_t i = 0; aligned && i < s.entities.size(); ++i)
    aligned = o.entities[i].id == s.entities[i].id;
  std::unordered_map<std::string, const EntityRecord*> old;
  if (!aligned)
    for (const auto& e : o.entities) old.emplace(e.id, &e);
  for (std::size_t i = 0; i < s.entities.size(); ++i) {
    const EntityRecord& e = s.entities[i];
    auto it = aligned ? old.end() : old.find(e.id);
    // Three cases: the same position when aligned, null for an entity that is new, otherwise the
    // entity found by id. The table stays empty when aligned, so the iterator must not be
    // dereferenced then.
    const EntityRecord* was = aligned ? &o.entities[i] : it == old.end() ? nullptr : it->second;
    if (!was) {
      out.add("entity add", obj({{"sprite", e.spriteId}, {"c", e.c}, {"r", e.r}, {"behavior", e.behavior}}),
              "实体「" + e.name + "」");
      continue;
    }
    const EntityRecord& w = *was;
    const Json sprite = e.spriteId;
    if (w.c != e.c || w.r != e.r) out.add("entity move", obj({{"sprite", sprite}, {"c", e.c}, {"r", e.r}}));
    if (w.behavior != e.behavior)
      out.add("entity behavior", obj({{"sprite", sprite}, {"behavior", e.behavior}}));
    if (w.spawn != e.spawn) out.add("entity spawn", obj({{"sprite", sprite}, {"spawn", e.spawn}}));
    if (w.danger != e.danger) out.add("entity danger", obj({{"sprite", sprite}, {"danger", e.danger}}));
    // Speed and range share one event that carries both current values, as do moveSec and restSec
    // below.
    if (w.speed != e.speed || w.range != e.range)
      out.add("entity speed", obj({{"sprite", sprite}, {"speed", e.speed}, {"range", e.range}}));
    if (w.moveSec != e.moveSec || w.restSec != e.restSec)
      out.add("entity loop", obj({{"sprite", sprite}, {"moveSec", e.moveSec}, {"restSec", e.restSec}}));
    if (w.actionId != e.actionId || w.moveActionId != e.moveActionId)
      out.add("entity action", obj({{"sprite", sprite},
                                    {"action", action_name(b, e.spriteId, e.actionId)},
                                    {"moveAction", action_name(b, e.spriteId, e.moveActionId)}}));
    // An effect is reported when no old effect equals it. Changing an amount from 1 to 2 therefore
    // shows up as an effect with amount 2; removed effects give no event.
    for (const auto& fx : e.effects) {
      bool known = false;
      for (const auto& was : w.effects) known = known || same_effect(fx, was);
      if (!known)
        out.add("entity effect",
                obj({{"sprite", sprite}, {"type", fx.type}, {"var", fx.var}, {"amount", fx.amount}}));
    }
    if (w.script != e.script)
      out.add("entity script", obj({{"sprite", sprite}, {"text", js::trim(e.script)}}));
  }
  // Aligned lists have identical ids, so nothing can have been removed and the set need not be
  // built.
  if (!aligned) {
    std::unordered_set<std::string> kept;
    for (const auto& e : s.entities) kept.insert(e.id);
    for (const auto& e : o.entities)
      if (!kept.count(e.id)) out.add("entity remove", obj({{"sprite", e.spriteId}}));
  }
  bool sameSlots = o.ui.size() == s.ui.size();
  for (std::size_t i = 0; sameSlots && i < s.ui.size(); ++i) sameSlots = o.ui[i].id == s.ui[i].id;
  // Leaves the whole function, so any comparison added below this point would be skipped whenever
  // the ui slots are unchanged.
  if (sameSlots) return;
  std::unordered_set<std::string> slots;
  for (const auto& u : o.ui) slots.insert(u.id);
  for (const auto& u : s.ui)
    if (!slots.count(u.id)) {
      // Falls back to the raw id when the placed window cannot be found, so the event still names
      // something.
      const UiWindowRecord* w = find_ui_window(b, u.uiId);
      out.add("ui place", obj({{"ui", w ? w->name : u.uiId}}));
    }
}

void scene_events(const ProjectDocument& a, const ProjectDocument& b, Out& out) {
  const auto old = by_id(a.scenes);
  for (const auto& r : b.scenes)
    if (!old.count(r->id)) out.add("scene new", obj({{"scene", r->name}}), "场景「" + r->name + "」");
  // A second pass, so that new scenes are listed before changes to existing ones. The contents of
  // a new scene are not broken down into events.
  for (const auto& r : b.scenes) {
    auto it = old.find(r->id);
    if (it == old.end() || it->second->same(r)) continue;
    const SceneRecord& o = **it->second;
    const SceneRecord& s = *r;
    if (o.cols != s.cols || o.rows != s.rows)
      out.add("scene resize", obj({{"cols", s.cols}, {"rows", s.rows}}));
    if (!(o.spawn == s.spawn)) out.add("scene spawn", obj({{"c", s.spawn.c}, {"r", s.spawn.r}}));
    if (o.bgm != s.bgm) {
      const AudioRecord* music = find_audio(b, s.bgm);
      // Clearing the music, or choosing an id that is not found, still gives the event, but with
      // an empty bgm and no text.
      const std::string name = music ? music->name : std::string();
      out.add("scene bgm", obj({{"bgm", name}}), name.empty() ? std::string() : "背景音乐「" + name + "」");
    }
    tile_events(o, s, out);
    entity_events(b, o, s, out);
  }
  // Deleted scenes come last and are named from the older document, the only one that still has
  // them.
  std::unordered_set<std::string> kept;
  for (const auto& r : b.scenes) kept.insert(r->id);
  for (const auto& r : a.scenes)
    if (!kept.count(r->id)) out.add("scene delete", obj({{"scene", r->name}}));
}
}  // namespace

std::vector<LessonEvent> project_events(const ProjectDocument& before, const ProjectDocument& after) {
  std::vector<LessonEvent> list;
  Out out{list};
  if (!before.meta.same(after.meta)) meta_events(*before.meta, *after.meta, out);
  const Assets &x = before.assets, &y = after.assets;
  // Images and animations share a helper, so a change in either list runs it for both; unchanged
  // images then fall out at the identity test. Audio and ui are paired in the same way.
  if (!all_same(x.images, y.images) || !all_same(x.animations, y.animations))
    image_events(before, after, out);
  if (!all_same(x.sprites, y.sprites)) sprite_events(before, after, out);
  if (!all_same(x.audio, y.audio) || !all_same(x.ui, y.ui)) audio_and_ui_events(before, after, out);
  if (!all_same(before.scenes, after.scenes)) scene_events(before, after, out);
  return list;
}

std::string arg_text(const Json& args, const std::string& key) {
  // Arguments that are not an object, such as a null value, are treated like a missing key instead
  // of being searched.
  if (!args.is_object()) return {};
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  if (it->is_number()) return js::format_number(it->get<double>());
  // Only arrays and objects get here; they are written as JSON text.
  return it->dump();
}

std::string event_line(const LessonEvent& event) {
  // The line is first put together with its line breaks and then filtered, so one pass covers
  // name, arguments and text. Player lives set to 3 reads "player lives lives=3".
  std::string line = event.name;
  if (event.args.is_object())
    for (const auto& [key, value] : event.args.items()) line += " " + key + "=" + arg_text(event.args, key);
  if (!event.text.empty()) line += " · " + event.text;
  // One line per event: line breaks inside scripts and window texts show as "⏎".
  std::string out;
  out.reserve(line.size());
  // Dropping the carriage return makes a CR LF pair one mark instead of two. Working byte by byte
  // is fine for UTF-8, where neither value occurs inside a longer character.
  for (char c : line) {
    if (c == '\n')
      out += "⏎";
    else if (c != '\r')
      out += c;
  }
  return out;
}
}  // namespace tw::lessons
