// Drawing a play-test frame: the screen, blinking players, and a pop-up whose window has no slot
// in the scene still fills the screen.
#include "core/game/play_draw.h"

#include <gtest/gtest.h>

#include "play_support.h"

namespace tw {
namespace {
using game::PlayAction;

TEST(PlayDraw, PopupWithoutASlotIsDrawnFullScreen) {
  std::vector<std::string> rows(30, std::string(32, '.'));
  rows[28] = std::string(32, '#');
  rows[27][2] = 'S';
  ProjectDocument doc = test::map_doc(rows);
  UiWindowRecord w;
  w.id = "ui_sign";
  w.popup = true;
  w.text = "HELLO";
  doc.assets.ui.push_back(w);
  EntityRecord& sign = test::add_entity(doc, "npc", 2, 27);
  TriggerEffect fx;
  fx.type = "popup";
  fx.uiId = "ui_sign";
  sign.effects = {fx};
  ASSERT_TRUE(doc.scenes.front()->ui.empty());
  game::PlayTest t(doc, {});
  game::PlayPainter painter;
  Raster before;
  painter.draw(before, t);
  ASSERT_EQ(before.width(), 256);
  ASSERT_EQ(before.height(), 240);
  t.step();
  ASSERT_TRUE(t.popup());
  Raster open;
  painter.draw(open, t);
  int changed = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 256; ++x) changed += open.pixel(x, y) != before.pixel(x, y);
  EXPECT_GT(changed, 256 * 240 / 2);  // the dialog covers the screen
  // Closed again, the world is back.
  t.press_pair({0, PlayAction::action}, "k");
  t.step();
  EXPECT_FALSE(t.popup());
  Raster closed;
  painter.draw(closed, t);
  EXPECT_EQ(closed.pixel(128, 100), before.pixel(128, 100));
}
}  // namespace
}  // namespace tw
