/*
 * Builds the small documents the play tests run on and feeds scripted keys to a running play-test.
 * map_doc turns text rows into the front scene, and add_entity then places records in that same
 * scene. The finished document goes to a PlayTest, optionally with a Messages sink, and run()
 * plays Hold entries against it step by step.
 */
#pragma once
// Small worlds for play-test tables: a map drawn in text, entities placed by hand.
#include <string>
#include <vector>

#include "core/game/play_session.h"
#include "core/game/play_test.h"
#include "core/model/builders.h"
#include "core/model/document.h"

namespace tw::test {
// '#' solid ground, '.' sky, 'S' the spawn cell. Physics in whole 1/32 px steps by default.
inline ProjectDocument map_doc(const std::vector<std::string>& rows, const std::string& view = "platformer") {
  CreateOptions o;
  o.mode = view;
  ProjectDocument doc = create_project(o);
  SceneRecord& s = doc.scenes.front().edit();
  s.view = view;
  // The first row sets the width: rows must not be empty, and none may be shorter than the first.
  s.cols = static_cast<int>(rows.front().size());
  s.rows = static_cast<int>(rows.size());
  s.tiles = TileGrid(s.cols, s.rows, "sky");
  s.entities.clear();
  s.ui.clear();
  s.bgm.clear();
  s.scroll = {};
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.cols; ++c) {
      char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (ch == '#') s.tiles.set(c, r, "ground");
      if (ch == 'S') s.spawn = {c, r};
    }
  doc.activeSceneId = s.id;
  ProjectMeta& m = doc.meta.edit();
  m.startMenu.clear();
  m.vars.clear();
  PhysicsSettings& p = m.playerSetup.physics;
  // A jump's first step moves 4 - 0.25 = 3.75 px, exact in binary, so tests can compare with
  // EXPECT_EQ.
  p.gravity = 0.25;
  p.jumpPower = 4;
  p.runSpeed = 1.25;
  p.walkSpeed = 1;
  p.jumpCut = 0.5;
  p.airControl = 1;
  return doc;
}

inline EntityRecord& add_entity(ProjectDocument& doc, const std::string& sprite, int c, int r,
                                const std::string& name = "物") {
  SceneRecord& s = doc.scenes.front().edit();
  EntityRecord e = new_entity(doc, sprite, c, r, name, "static");
  e.solid = false;
  // Finish with the returned reference before adding another entity, since growing the list can
  // leave it dangling.
  s.entities.push_back(e);
  return s.entities.back();
}

struct Messages {
  std::vector<game::PlayMessage> all;
  // The callback keeps a pointer to this object, which must stay in place and outlive the
  // play-test.
  std::function<void(const game::PlayMessage&)> sink() {
    return [this](const game::PlayMessage& m) { all.push_back(m); };
  }
  bool has(const std::string& text) const {
    for (const auto& m : all)
      if (m.text == text) return true;
    return false;
  }
};

// Presses a pair on frame `from` and holds it through `to`; use with run().
struct Hold {
  int from, to;
  game::PlayPair pair;
};
// Releases go before presses, so a hold {2, 3} goes down before step 2 and up before step 4. A
// hold ending on the last frame is let go after the loop. Pass `first` to continue the frame
// numbers of an earlier call.
inline void run(game::PlayTest& t, int frames, const std::vector<Hold>& holds = {}, int first = 1) {
  for (int f = first; f < first + frames; ++f) {
    for (std::size_t k = 0; k < holds.size(); ++k)
      if (holds[k].to == f - 1) t.key_up("h" + std::to_string(k));
    for (std::size_t k = 0; k < holds.size(); ++k)
      if (holds[k].from == f) t.press_pair(holds[k].pair, "h" + std::to_string(k));
    t.step();
  }
  for (std::size_t k = 0; k < holds.size(); ++k)
    if (holds[k].to < first + frames) t.key_up("h" + std::to_string(k));
}
constexpr game::PlayPair P1(game::PlayAction a) {
  return {0, a};
}
}  // namespace tw::test
