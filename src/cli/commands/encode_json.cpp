/*
 * Converts the prepared ROM tables to JSON, with one builder for each kind and a dispatcher that
 * picks by name. The builders only read the encoded structures, apart from the popup text colour,
 * which is worked out on the spot. Optional parts keep their key and hold null when absent, so a
 * reader can tell a missing part from an empty one. Raw byte tables go through a shared helper
 * that turns them into number lists.
 */
#include "cli/commands/encode_json.h"

#include "core/publish/rom_contents.h"

namespace tw::cli {
namespace {

Json entities_json(const EntityTables& e) {
  Json j = Json::object();
  j["count"] = e.count;
  j["ids"] = e.ids;
  Json tables = Json::object();
  const auto& names = entity_table_names();
  // Names and tables are matched by position, so both lists must keep the same order, and there
  // must be a table for each name.
  for (std::size_t i = 0; i < names.size(); ++i) tables[names[i]] = bytes(e.tables[i]);
  j["tables"] = tables;
  j["behaviours"] = e.behaviours;
  j["localTeleports"] = e.localTeleports;
  j["crossSceneTeleports"] = e.crossSceneTeleports;
  return j;
}

Json shooters_json(const EngineParams& p) {
  Json j = Json::object();
  Json records = Json::array();
  // Each record is copied into a vector because bytes() accepts nothing else.
  for (const auto& r : p.shooters.records)
    records.push_back(bytes(std::vector<std::uint8_t>(r.begin(), r.end())));
  j["records"] = records;
  j["skipped"] = p.shooters.skipped;
  j["bursts"] = p.shooters.bursts;
  if (p.pshoot) {
    const PlayerShot& s = *p.pshoot;
    Json shot = Json::object();
    shot["tile"] = s.tile;
    shot["pal"] = s.pal;
    shot["speed"] = s.speed;
    shot["life"] = s.life;
    shot["interval"] = s.interval;
    shot["dx"] = s.dx;
    shot["dy"] = s.dy;
    shot["followMove"] = s.followMove;
    shot["gravity"] = s.gravity;
    shot["flags"] = s.flags;
    j["playerShot"] = shot;
  } else {
    j["playerShot"] = nullptr;
  }
  return j;
}

Json hud_json(const EngineParams& p) {
  // Without a status bar the whole result is null, not an object with empty fields.
  if (!p.hud) return nullptr;
  const HudEncoding& h = *p.hud;
  Json j = Json::object();
  j["window"] = h.window;
  j["form"] = h.form;
  j["columns"] = h.columns;
  j["rows"] = h.rows;
  Json slots = Json::array();
  for (const HudSlot& s : h.slots) {
    Json o = Json::object();
    o["c"] = s.c;
    o["r"] = s.r;
    o["ch"] = s.ch;
    // A negative value marks a slot that shows no digit and becomes null. Zero is a valid digit
    // index and must stay a number, hence the comparison with >= 0.
    o["digit"] = s.digit >= 0 ? Json(s.digit) : Json(nullptr);
    slots.push_back(o);
  }
  j["slots"] = slots;
  j["spriteSlots"] = h.spriteSlots;
  j["glyphs"] = h.glyphs;
  j["digitBase"] = h.digitBase;
  j["variable"] = h.variable;
  j["digits"] = h.digits;
  j["palette"] = h.palette;
  j["tileBase"] = h.tileBase;
  j["notes"] = h.notes;
  // The strip can be missing even when the status bar exists, so it is tested separately.
  if (p.hudStrip) {
    Json s = Json::object();
    s["address"] = p.hudStrip->address;
    s["tiles"] = bytes(p.hudStrip->tiles);
    s["attributes"] = bytes(p.hudStrip->attributes);
    s["digitOffsets"] = p.hudStrip->digitOffsets;
    j["strip"] = s;
  } else {
    j["strip"] = nullptr;
  }
  return j;
}

Json popups_json(const RomContents& rc) {
  const PopupEncoding& e = rc.params.popups;
  Json j = Json::object();
  j["count"] = e.count;
  Json numbers = Json::object();
  for (const auto& [id, number] : e.numbers) numbers[id] = number;
  j["numbers"] = numbers;
  Json items = Json::array();
  for (const PopupItem& item : e.items) {
    Json o = Json::object();
    o["window"] = item.window;
    o["textRow"] = item.textRow;
    o["choiceRow"] = item.choiceRow;
    o["choices"] = item.choices;
    o["textColumn"] = item.textColumn;
    o["cursorColumn"] = item.cursorColumn;
    o["plain"] = item.plain;
    items.push_back(o);
  }
  j["items"] = items;
  // The colour is taken from the first popup's palette alone. The count test also guards front(),
  // which is undefined on an empty list; with no popups the value is 3.
  j["textColour"] = e.count > 0 ? brightest_colour(rc.palettes, e.items.front().palette) : 3;
  j["notes"] = e.notes;
  j["bytes"] = bytes(e.bytes);
  return j;
}

Json audio_json(const AudioEncoding& a) {
  Json j = Json::object();
  j["hasAudio"] = a.hasAudio;
  j["bytes"] = bytes(a.bytes);
  // Music and effects are independent: a project with effects only has null for music and a filled
  // effects list.
  if (a.music) {
    Json m = Json::object();
    m["id"] = a.music->id;
    m["name"] = a.music->name;
    m["steps"] = a.music->steps;
    m["asked"] = a.music->asked;
    m["tempo"] = a.music->tempo;
    m["loop"] = a.music->loop;
    j["music"] = m;
  } else {
    j["music"] = nullptr;
  }
  Json effects = Json::array();
  for (const EffectSummary& e : a.effects) {
    Json o = Json::object();
    o["id"] = e.id;
    o["name"] = e.name;
    o["number"] = e.number;
    o["steps"] = e.steps;
    effects.push_back(o);
  }
  j["effects"] = effects;
  Json numbers = Json::object();
  for (const auto& [id, number] : a.numbers) numbers[id] = number;
  j["numbers"] = numbers;
  j["notes"] = a.notes;
  return j;
}

}  // namespace

// Gives one number per byte, so the bytes 0 and 255 become [0,255]. An empty vector gives an empty
// list, not null.
Json bytes(const std::vector<std::uint8_t>& v) {
  Json a = Json::array();
  for (std::uint8_t b : v) a.push_back(b);
  return a;
}

// Any name not tested here falls through to audio, so the caller must have checked it already, as
// the encode command does with its list of kinds.
Json rom_table_json(const RomContents& rc, const std::string& what) {
  if (what == "entities") return entities_json(rc.entities);
  if (what == "shooters") return shooters_json(rc.params);
  if (what == "hud") return hud_json(rc.params);
  if (what == "popups") return popups_json(rc);
  return audio_json(rc.params.audio);
}

}  // namespace tw::cli
