#include "core/model/window_drawing.h"

#include <gtest/gtest.h>

#include <random>

#include "core/model/builders.h"
#include "core/model/glyphs.h"
#include "core/model/queries.h"
#include "fake_system_font.h"

namespace tw {
namespace {
constexpr Argb kSentinel = argb(1, 2, 3);

UiWindowRecord window_of(const std::string& kind, int w, int h, const std::string& text, int pal = 1) {
  UiWindowRecord r;
  r.id = "ui_" + kind;
  r.name = kind;
  r.kind = kind;
  r.w = w;
  r.h = h;
  r.pal = pal;
  r.text = text;
  return r;
}

ProjectDocument project_with(std::vector<UiWindowRecord> windows, std::vector<UiSlot> slots, int cols = 32) {
  ProjectDocument doc = create_project();
  doc.assets.ui.clear();
  for (auto& w : windows) doc.assets.ui.emplace_back(std::move(w));
  SceneRecord& scene = doc.scenes[0].edit();
  scene.cols = cols;
  scene.ui = std::move(slots);
  return doc;
}

// Pixels that differ from the sentinel, outside a rectangle.
int changed_outside(const Raster& r, const PixelRect& keep) {
  int n = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      const bool inside = x >= keep.x && y >= keep.y && x < keep.x + keep.w && y < keep.y + keep.h;
      if (!inside && r.pixel(x, y) != kSentinel) ++n;
    }
  return n;
}
int changed_inside(const Raster& r, const PixelRect& area) {
  int n = 0;
  for (int y = std::max(0, area.y); y < std::min(r.height(), area.y + area.h); ++y)
    for (int x = std::max(0, area.x); x < std::min(r.width(), area.x + area.w); ++x)
      n += r.pixel(x, y) != kSentinel;
  return n;
}

TEST(WindowDrawing, RandomTextsSizesAndScalesStayInsideTheWindow) {
  test::FakeSystemFont font;
  WindowRenderer renderer(&font);
  ProjectDocument doc = create_project();
  doc.meta.edit().vars = {{"A", -12345}, {"B", 7}};
  std::mt19937 rng(1234);
  const char* pieces[] = {"HELLO",        " ",  "\n", "$A", "$B:3", "世界", "…",
                          "WWWWWWWWWWWW", "$$", "\t", "😀",  "x"};
  const char* kinds[] = {"textbox", "hud", "menu", "title", "text", "odd"};
  const char* fonts[] = {"pixel", "bold", "slant", "system"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int n = int(rng() % 12); n > 0; --n) text += pieces[rng() % std::size(pieces)];
    UiWindowRecord w = window_of(kinds[rng() % 6], int(rng() % 40), int(rng() % 34), text, int(rng() % 4));
    w.font = fonts[rng() % 4];
    const double scale = std::uniform_real_distribution<double>(-0.5, 3.5)(rng);
    const double x = std::uniform_real_distribution<double>(-40, 200)(rng);
    const double y = std::uniform_real_distribution<double>(-40, 200)(rng);
    Raster r(300, 300, kSentinel);
    WindowDrawOptions o;
    o.push_down = rng() % 2 ? 8 * scale : 0;
    renderer.draw_window(r, doc, w, x, y, scale, o);
    const CellSize size = window_size(w);
    const auto edge = [](double v) { return int(std::floor(v + 0.5)); };
    const PixelRect rect{edge(x), edge(y), edge(x + size.w * 8 * scale) - edge(x),
                         edge(y + size.h * 8 * scale) - edge(y)};
    if (scale <= 0) {
      EXPECT_EQ(changed_outside(r, {0, 0, 0, 0}), 0) << "scale " << scale;
      continue;
    }
    EXPECT_EQ(changed_outside(r, rect), 0)
        << w.kind << " " << w.font << " \"" << text << "\" scale " << scale;
  }
}

TEST(WindowDrawing, TopBarTextFitsBelowItsPushDown) {
  // "HP $H" fits a whole 16-pixel bar at unit 2; pushed down by a cell it must take unit 1.
  ProjectDocument doc = project_with({window_of("hud", 32, 2, "HP $H")}, {{"su_1", "ui_hud", 0, 0}});
  doc.meta.edit().vars = {{"H", 3}};
  Raster r(256, 240, kSentinel);
  const auto drawn = draw_scene_windows(r, doc, *doc.scenes[0]);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].form, DrawnWindow::Form::bar);
  EXPECT_EQ(changed_outside(r, {0, 0, 256, 16}), 0);
  // The first row holds only the bar's colour 1: no text pixels above the push-down.
  const Argb bar = r.pixel(0, 0);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 8; ++y) ASSERT_EQ(r.pixel(x, y), bar) << x << "," << y;
  int text_pixels = 0;
  for (int x = 0; x < 256; ++x)
    for (int y = 8; y < 16; ++y) text_pixels += r.pixel(x, y) != bar;
  EXPECT_GT(text_pixels, 0);
}

TEST(WindowDrawing, StatusBarFormsFollowTheSceneAndTheSlot) {
  // A wide scene has no top bar: the same slot draws in sprite mode at the top-left.
  ProjectDocument wide =
      project_with({window_of("hud", 32, 2, "SCORE $A:6")}, {{"su_1", "ui_hud", 0, 0}}, 64);
  wide.meta.edit().vars = {{"A", 12345}};
  Raster sprite(256, 240, kSentinel);
  auto drawn = draw_scene_windows(sprite, wide, *wide.scenes[0]);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].form, DrawnWindow::Form::sprite);
  EXPECT_EQ(changed_outside(sprite, {0, 0, 64, 16}), 0);
  // Three digits, the last three: the same picture as the bare text "SCORE 345".
  ProjectDocument plain =
      project_with({window_of("hud", 32, 2, "SCORE 345")}, {{"su_1", "ui_hud", 0, 0}}, 64);
  Raster expected(256, 240, kSentinel);
  draw_scene_windows(expected, plain, *plain.scenes[0]);
  EXPECT_EQ(std::vector<Argb>(sprite.data(), sprite.data() + 256 * 240),
            std::vector<Argb>(expected.data(), expected.data() + 256 * 240));

  // Hearts push a sprite bar down a cell; a forbidden top bar becomes a sprite bar too.
  SceneWindowsOptions o;
  o.hearts = true;
  Raster hearts(256, 240, kSentinel);
  drawn = draw_scene_windows(hearts, wide, *wide.scenes[0], o);
  EXPECT_EQ(drawn[0].y, 8);
  EXPECT_EQ(changed_outside(hearts, {0, 8, 64, 16}), 0);
  ProjectDocument one = project_with({window_of("hud", 32, 2, "HI")}, {{"su_1", "ui_hud", 0, 1}});
  o = {};
  o.top_bar_allowed = false;
  Raster r(256, 240, kSentinel);
  EXPECT_EQ(draw_scene_windows(r, one, *one.scenes[0], o)[0].form, DrawnWindow::Form::sprite);
  // Row 2 or a narrower bar is no top bar either.
  one.scenes[0].edit().ui[0].r = 2;
  EXPECT_EQ(draw_scene_windows(r, one, *one.scenes[0])[0].form, DrawnWindow::Form::sprite);
  one.scenes[0].edit().ui[0].r = 1;
  EXPECT_EQ(draw_scene_windows(r, one, *one.scenes[0])[0].form, DrawnWindow::Form::bar);
}

TEST(WindowDrawing, PlayTestDrawsTheOpenPopUpFullScreenSlotOrNot) {
  UiWindowRecord pop = window_of("textbox", 20, 6, "PICK ONE");
  pop.popup = true;
  pop.choices = {{"", {}}, {"YES", {}}, {"NO", {}}};  // the empty first choice is not drawn
  UiWindowRecord box = window_of("menu", 8, 4, "MENU");
  ProjectDocument doc = project_with({pop, box}, {{"su_1", "ui_menu", 2, 2}, {"su_2", "ui_textbox", 4, 10}});

  // In the editor a pop-up is drawn at its slot like any window.
  Raster editor(256, 240, kSentinel);
  EXPECT_EQ(draw_scene_windows(editor, doc, *doc.scenes[0]).size(), 2u);
  // In the play-test with nothing open it is not drawn at all.
  SceneWindowsOptions o;
  o.play = true;
  Raster closed(256, 240, kSentinel);
  auto drawn = draw_scene_windows(closed, doc, *doc.scenes[0], o);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].id, "ui_menu");
  EXPECT_EQ(changed_inside(closed, {32, 80, 160, 48}), 0);

  // Open, without any slot: the dialog still fills the screen.
  doc.scenes[0].edit().ui.pop_back();
  o.popup = OpenPopup{"ui_textbox", "", 0};
  Raster open(256, 240, kSentinel);
  drawn = draw_scene_windows(open, doc, *doc.scenes[0], o);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].form, DrawnWindow::Form::popup);
  EXPECT_EQ(changed_outside(open, {0, 0, 0, 0}), 256 * 240);  // black, border, text: every pixel drawn
  EXPECT_EQ(open.pixel(100, 100), argb(0, 0, 0));

  // The cursor sits on the first drawn choice ("YES"), and the selection is clamped to them.
  const PopupLayout layout = popup_layout("PICK ONE", popup_choices(*find_ui_window(doc, "ui_textbox")));
  ASSERT_EQ(layout.choices, (std::vector<std::string>{"YES", "NO"}));
  auto cursor_on = [&](const Raster& r, int row) {
    const Glyph& g = glyph('>');
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if ((r.pixel(layout.cursor_col * 8 + gx, row * 8 + gy) != argb(0, 0, 0)) != glyph_pixel(g, gx, gy))
          return false;
    return true;
  };
  EXPECT_TRUE(cursor_on(open, layout.choice_row));
  EXPECT_FALSE(cursor_on(open, layout.choice_row + 1));
  o.popup->selection = 9;
  Raster last(256, 240, kSentinel);
  draw_scene_windows(last, doc, *doc.scenes[0], o);
  EXPECT_TRUE(cursor_on(last, layout.choice_row + 1));
  EXPECT_FALSE(cursor_on(last, layout.choice_row + 2));
}

TEST(WindowDrawing, ScaleZeroDrawsNothing) {
  ProjectDocument doc = project_with({window_of("textbox", 10, 4, "HI")}, {{"su_1", "ui_textbox", 1, 1}});
  SceneWindowsOptions o;
  o.scale = 0;
  Raster r(64, 64, kSentinel);
  EXPECT_TRUE(draw_scene_windows(r, doc, *doc.scenes[0], o).empty());
  EXPECT_EQ(changed_outside(r, {0, 0, 0, 0}), 0);
}
}  // namespace
}  // namespace tw
