/*
 * Turns the state of a play session into one line of JSON. The session may have no play-test, for
 * instance after a failed start; the same keys are then written with null, zero or empty values,
 * so readers can rely on their presence. Sounds and log messages come from the caller, as taking
 * them from the session would empty its queues. The optional parts depend on the options alone.
 */
#include "core/game/play_frame_json.h"

#include "core/game/play_session.h"
#include "core/model/json_text.h"

namespace tw::game {
namespace {
Json num(double v) {
  return json_number(v);
}

Json report_json(const FrameReport& r) {
  Json j = Json::object();
  j["scene"] = r.scene;
  j["mode"] = r.mode;
  j["players"] = r.players;
  j["entities"] = r.entities;
  j["fps"] = r.fps;
  j["cell"] = {{"c", r.cell_c}, {"r", r.cell_r}};
  j["pos"] = {{"x", num(r.px)}, {"y", num(r.py)}};
  j["deaths"] = r.deaths;
  j["hearts"] = r.hearts;
  j["heartsLeft"] = r.hearts_left;
  Json vars = Json::object();
  for (const auto& [n, v] : r.vars) vars[n] = v;
  j["vars"] = vars;
  // The popup and scroll keys are written as null when there is nothing to show, not left out.
  j["popup"] = r.popup ? Json(*r.popup) : Json(nullptr);
  if (r.scroll) {
    // The axis is a single character; wrapping it in a string writes "x" and not its character
    // code.
    j["scroll"] = {{"axis", std::string(1, r.scroll->axis)},
                   {"dir", r.scroll->dir},
                   {"speed", num(r.scroll->speed)},
                   {"pos", num(r.scroll_pos)},
                   {"max", num(r.scroll->max)}};
  } else {
    j["scroll"] = nullptr;
  }
  return j;
}
}  // namespace

std::string frame_line(long long frame, const PlaySession& session, const std::vector<std::string>& sounds,
                       const std::vector<PlayMessage>& log, const FrameLineOptions& options) {
  Json j = Json::object();
  j["f"] = frame;
  const PlayTest* t = session.test();
  j["scene"] = t ? Json(t->scene().id) : Json(nullptr);
  j["t"] = t ? t->steps() : 0;
  Json players = Json::array();
  Json vars = Json::object();
  Json popup = nullptr;
  if (t) {
    for (const PlayerState& p : t->players()) {
      Json pj = Json::object();
      // Player numbers count from 1 in the output, while index counts from 0.
      pj["p"] = p.index + 1;
      pj["x"] = num(p.x);
      pj["y"] = num(p.y);
      pj["vx"] = num(p.vx);
      pj["vy"] = num(p.vy);
      pj["ground"] = p.ground;
      pj["facing"] = p.facing;
      // Null says that hearts are switched off, which 0 could not tell apart from having none
      // left.
      pj["hearts"] = t->hearts_setting() > 0 ? Json(p.hearts) : Json(nullptr);
      pj["hurt"] = p.hurt;
      pj["deaths"] = p.deaths;
      players.push_back(std::move(pj));
    }
    for (const auto& [n, v] : t->variables()) vars[n] = v;
    if (const auto& pop = t->popup())
      popup = {{"ui", pop->ui_id},
               {"sel", pop->selection},
               {"choices", pop->choices.size()},
               {"queued", t->queued_popups()}};
  }
  j["players"] = std::move(players);
  j["vars"] = std::move(vars);
  j["cam"] = {{"x", num(t ? t->camera_x() : 0)}, {"y", num(t ? t->camera_y() : 0)}};
  j["popup"] = std::move(popup);
  // Without a play-test both lists are still written, as empty arrays.
  if (options.entities) {
    Json ents = Json::array();
    Json bullets = Json::array();
    if (t) {
      for (const LiveEntity& e : t->entities())
        ents.push_back({{"id", e.rec.id},
                        {"x", num(e.st.x)},
                        {"y", num(e.st.y)},
                        {"gone", e.st.used_up},
                        {"vanish", e.st.vanishing},
                        {"rest", e.st.resting}});
      const auto& slots = t->bullets();
      for (std::size_t i = 0; i < slots.size(); ++i) {
        const Bullet& b = slots[i];
        if (!b.active) continue;
        // The slot is the position in the full list, not among the active bullets: with slots 0
        // and 2 active the output says 0 and 2, so a bullet can be followed from line to line.
        bullets.push_back({{"slot", i},
                           {"x", num(b.x)},
                           {"y", num(b.y)},
                           {"vx", num(b.vx)},
                           {"vy", num(b.vy)},
                           {"life", b.life},
                           {"owner", b.owner_id}});
      }
    }
    j["ents"] = std::move(ents);
    j["bullets"] = std::move(bullets);
  }
  j["sounds"] = sounds;
  Json lj = Json::array();
  for (const PlayMessage& m : log) lj.push_back({{"kind", m.kind}, {"text", m.text}});
  j["log"] = std::move(lj);
  if (options.report) {
    // Reports a fixed 60 frames per second in place of a measured rate; the header lines use the
    // session's own measurement.
    j["report"] = t ? report_json(t->report(60)) : Json(nullptr);
    j["header"] = session.header();
    j["footer"] = session.footer();
  }
  return json_text(j, -1);
}
}  // namespace tw::game
