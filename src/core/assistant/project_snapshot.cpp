/*
 * Builds a JSON summary of a project for a language model to read: settings and players first,
 * then the current scene in detail, then short lists of scenes, resources and motion types. The
 * helpers turn most ids into names, and an id that no longer resolves gives an empty string, a
 * default label or a skipped entry instead of an error. The keys, English and Chinese alike, are
 * part of what the model reads, so renaming one changes its input.
 */
#include "core/assistant/project_snapshot.h"

#include "core/game/motion_types.h"
#include "core/game/touch_effects.h"
#include "core/model/json_text.h"
#include "core/model/queries.h"

namespace tw {
namespace {
Json cell(int c, int r) {
  return Json::array({c, r});
}

// An id absent from game_modes() comes back unchanged, so the model still sees which mode is
// stored.
std::string mode_label_of(const std::string& mode) {
  for (const auto& m : game_modes())
    if (m.id == mode) return m.label;
  return mode;
}

// An unset id and an id whose window is gone both give "", and the snapshot does not tell them
// apart.
std::string window_name(const ProjectDocument& doc, const std::string& id) {
  const UiWindowRecord* w = id.empty() ? nullptr : find_ui_window(doc, id);
  return w ? w->name : std::string();
}

// Takes a null sprite, since an entity can name a sprite the document does not hold. That case, an
// empty id and an id unknown to this sprite all read "默认".
std::string action_name(const SpriteRecord* sprite, const std::string& id) {
  if (sprite && !id.empty())
    for (const auto& a : sprite->actions)
      if (a.id == id) return a.name;
  return "默认";
}

Json keys_json(const PlayerKeys& k) {
  return Json{{"left", k.left}, {"right", k.right}, {"up", k.up},
              {"down", k.down}, {"jump", k.jump},   {"action", k.action}};
}

Json physics_json(const PhysicsSettings& p) {
  return Json{{"gravity", json_number(p.gravity)},
              {"jumpPower", json_number(p.jumpPower)},
              {"runSpeed", json_number(p.runSpeed)},
              {"walkSpeed", json_number(p.walkSpeed)},
              {"maxFall", json_number(p.maxFall)},
              {"airControl", json_number(p.airControl)},
              {"jumpCut", json_number(p.jumpCut)},
              {"coyote", json_number(p.coyote)},
              {"jumpBuffer", json_number(p.jumpBuffer)},
              {"fallRespawn", p.fallRespawn},
              {"autoRun", p.autoRun}};
}

// Puts a multi-line text on one line while keeping its breaks visible: "A\r\nB" becomes "A⏎B". A
// CR without an LF vanishes and leaves no mark.
std::string line_marks(std::string text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n')
      out += "⏎";
    else
      out += ch;
  }
  return out;
}

Json current_scene(const ProjectDocument& doc, const SceneRecord& sc) {
  Json entities = Json::array();
  for (const auto& en : sc.entities) {
    const SpriteRecord* sprite = find_sprite(doc, en.spriteId);
    Json e = Json::object();
    e["name"] = en.name;
    // The sprite goes in as its id, whereas the two actions below are resolved to names.
    e["sprite"] = en.spriteId;
    e["at"] = cell(en.c, en.r);
    e["behavior"] = en.behavior;
    e["danger"] = en.danger;
    e["动作"] =
        Json{{"静止", action_name(sprite, en.actionId)}, {"运动", action_name(sprite, en.moveActionId)}};
    e["运动秒"] = json_number(en.moveSec);
    e["静止秒"] = json_number(en.restSec);
    const auto effects = game::effects_of(en);
    // An entity without effects gets an empty string, and effect_summary is not asked about an
    // empty list.
    e["碰到时"] = effects.empty() ? std::string() : game::effect_summary(effects);
    entities.push_back(std::move(e));
  }
  Json windows = Json::array();
  for (const auto& slot : sc.ui) {
    const UiWindowRecord* w = find_ui_window(doc, slot.uiId);
    // A slot whose window does not resolve is left out here, yet the scene list further down still
    // counts it in "ui", so the two can differ.
    if (!w) continue;
    windows.push_back(Json{{"name", w->name}, {"kind", w->kind}, {"at", cell(slot.c, slot.r)}});
  }
  Json s = Json::object();
  s["name"] = sc.name;
  s["cols"] = sc.cols;
  s["rows"] = sc.rows;
  s["spawn"] = cell(sc.spawn.c, sc.spawn.r);
  s["entities"] = std::move(entities);
  s["界面"] = std::move(windows);
  return s;
}
}  // namespace

Json project_snapshot(const ProjectDocument& doc, const std::string& sceneId) {
  // The caller has to pass a document whose meta is set; it is read without a check.
  const ProjectMeta& meta = *doc.meta;
  // Null for an empty or unknown id, which also blanks the background music name near the end.
  const SceneRecord* scene = sceneId.empty() ? nullptr : find_scene(doc, sceneId);
  Json j = Json::object();
  j["name"] = meta.name;
  j["mode"] = meta.mode;
  j["modeLabel"] = mode_label_of(meta.mode);
  j["players"] = meta.players;
  j["红心生命"] = meta.lives;
  j["开场菜单"] = window_name(doc, meta.startMenu);
  Json vars = Json::object();
  for (const auto& [name, value] : meta.vars) vars[name] = value;
  j["变量"] = std::move(vars);

  const PlayerSetup& ps = meta.playerSetup;
  Json roster = Json::array();
  // Bounded by both counts, as the list may hold more entries than there are players, or fewer:
  // with players 1 and two entries only the first is shown.
  for (int i = 0; i < meta.players && i < int(ps.list.size()); ++i)
    roster.push_back(
        Json{{"name", ps.list[std::size_t(i)].name}, {"keys", keys_json(ps.list[std::size_t(i)].keys)}});
  // An unset start scene and one that cannot be found both read "跟随当前场景" below.
  const SceneRecord* start = ps.start.sceneId.empty() ? nullptr : find_scene(doc, ps.start.sceneId);
  // A spawn of 3 reads "位置 #3"; 0 or less means the scene's default spawn cell.
  j["玩家"] = Json{{"名单", std::move(roster)},
                   {"逻辑", physics_json(ps.physics)},
                   {"初始场景", start ? start->name : std::string("跟随当前场景")},
                   {"初始位置", ps.start.spawn > 0 ? "位置 #" + std::to_string(ps.start.spawn)
                                                   : std::string("场景默认出生格")}};
  j["当前场景"] = scene ? current_scene(doc, *scene) : Json::object();

  Json scenes = Json::array();
  // Other scenes give only counts of their entities and windows; the contents are spelled out for
  // the current scene alone.
  for (const auto& sc : doc.scenes)
    scenes.push_back(Json{{"name", sc->name},
                          {"size", cell(sc->cols, sc->rows)},
                          {"entities", sc->entities.size()},
                          {"ui", sc->ui.size()}});
  j["场景"] = std::move(scenes);
  Json images = Json::array();
  for (const auto& im : doc.assets.images) images.push_back(Json{{"name", im->name}, {"solid", im->solid}});
  j["图片"] = std::move(images);
  Json anims = Json::array();
  for (const auto& an : doc.assets.animations)
    anims.push_back(Json{{"name", an->name}, {"solid", an->solid}});
  j["动画"] = std::move(anims);
  Json windows = Json::array();
  for (const auto& w : doc.assets.ui) {
    const CellSize size = window_size(*w);
    windows.push_back(Json{{"name", w->name},
                           {"kind", w->kind},
                           {"size", cell(size.w, size.h)},
                           {"font", w->font},
                           {"弹出型", w->popup},
                           {"text", line_marks(w->text)}});
  }
  j["界面"] = std::move(windows);
  Json sprites = Json::array();
  for (const auto& sp : doc.assets.sprites) {
    Json actions = Json::array();
    for (const auto& a : sp->actions)
      actions.push_back(Json{{"name", a.name}, {"frames", a.frames.size()}, {"fps", a.fps}});
    // A sprite without actions still lists one, named "默认" like the fallback of action_name, so an
    // entity's action name has a match in this list.
    if (actions.empty()) actions.push_back(Json{{"name", "默认"}, {"frames", 1}, {"fps", 6}});
    sprites.push_back(Json{{"name", sp->name},
                           {"behavior", sp->behavior},
                           {"speed", json_number(sp->speed)},
                           {"solid", sp->solid},
                           {"动作", std::move(actions)}});
  }
  j["精灵"] = std::move(sprites);
  Json audio = Json::array();
  // Any kind other than "sfx" is shown as background music.
  for (const auto& au : doc.assets.audio)
    audio.push_back(Json{{"name", au->name},
                         {"kind", au->kind == "sfx" ? "音效" : "背景音乐"},
                         {"bpm", json_number(au->bpm)}});
  j["配音"] = std::move(audio);
  // Needs a current scene, a bgm id in it and a matching audio record; if one is lacking the name
  // is empty.
  const AudioRecord* bgm = scene && !scene->bgm.empty() ? find_audio(doc, scene->bgm) : nullptr;
  j["本场景背景音乐"] = bgm ? bgm->name : std::string();
  Json motions = Json::array();
  for (const auto& m : game::motion_types()) motions.push_back(m.id + "(" + m.label + ")：" + m.description);
  j["运动算法"] = std::move(motions);
  return j;
}
}  // namespace tw
