// Window pictures compared with small golden PNGs (TW_UPDATE_GOLDEN=1 rewrites them), and the
// system font through Qt checked by geometry.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/window_drawing.h"
#include "platform/qt_system_font.h"
#include "platform/raster_image.h"

namespace tw {
namespace {
std::string golden_path(const std::string& name) {
  return std::string(TW_TEST_DATA) + "/platform/fixtures/windows/" + name + ".png";
}

// In update mode the picture is written first and then read back, so the comparison still runs on
// the stored file. The variable only has to exist; even the value 0 rewrites the pictures. A fatal
// assertion here leaves this helper only, and the calling test goes on to its next picture.
void expect_golden(const Raster& r, const std::string& name) {
  const std::string path = golden_path(name);
  if (std::getenv("TW_UPDATE_GOLDEN")) write_png(r, path);
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull()) << "missing " << path;
  const Raster expected = from_qimage(image);
  ASSERT_EQ(expected.width(), r.width()) << name;
  ASSERT_EQ(expected.height(), r.height()) << name;
  // No tolerance is allowed: one pixel of another colour fails. The sizes are compared first
  // because both pictures are read at the same coordinates.
  int differing = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) differing += expected.pixel(x, y) != r.pixel(x, y);
  EXPECT_EQ(differing, 0) << name;
}

// The two arrays are matched by position, so "menu" at index 2 gets 10 by 5 cells. A kind not
// listed keeps the record's default size. The id is built from the kind, and the scene tests below
// refer to windows by it, as in "ui_hud".
UiWindowRecord window_of(const std::string& kind, const std::string& text) {
  const std::pair<int, int> sizes[] = {{16, 4}, {32, 2}, {10, 5}, {16, 3}, {12, 3}};
  const char* kinds[] = {"textbox", "hud", "menu", "title", "text"};
  UiWindowRecord w;
  w.id = "ui_" + kind;
  w.kind = kind;
  for (int i = 0; i < 5; ++i)
    if (kind == kinds[i]) std::tie(w.w, w.h) = sizes[i];
  w.pal = 1;
  w.text = text;
  return w;
}

// Drops the windows a new project brings, so only those a test adds are available, and fixes A and
// H so that the numbers drawn for $A and $H stay the same in the stored pictures.
ProjectDocument project() {
  ProjectDocument doc = create_project();
  doc.assets.ui.clear();
  doc.meta.edit().vars = {{"A", 7}, {"H", 3}};
  return doc;
}

// A cell is 8 pixels at scale 1: a window of 16 by 3 cells at scale 1.5 needs 192 by 36 pixels.
Raster window_picture(const ProjectDocument& doc, const UiWindowRecord& w, double scale) {
  const CellSize size = window_size(w);
  Raster r(int(size.w * 8 * scale), int(size.h * 8 * scale), 0);
  WindowRenderer renderer;
  renderer.draw_window(r, doc, w, 0, 0, scale);
  return r;
}

TEST(WindowGolden, EachKindAtScalesOneAndTwo) {
  const ProjectDocument doc = project();
  const std::pair<const char*, const char*> cases[] = {{"textbox", "HELLO THERE, COIN $A:3"},
                                                       {"hud", "COIN $A:3  HP $H"},
                                                       {"menu", "ITEM\nSAVE"},
                                                       {"title", "TITLE"},
                                                       {"text", "NEW GAME"}};
  for (const auto& [kind, text] : cases) {
    UiWindowRecord w = window_of(kind, text);
    if (std::string(kind) == "title") w.font = "slant";
    if (std::string(kind) == "menu") w.font = "bold";
    // The scale becomes part of the file name, so each kind has two pictures, such as menu_x1 and
    // menu_x2.
    for (int scale : {1, 2})
      expect_golden(window_picture(doc, w, scale), std::string(kind) + "_x" + std::to_string(scale));
  }
}

TEST(WindowGolden, LightBackgroundsTakeDarkTextAndFractionalScalesStayCrisp) {
  ProjectDocument doc = project();
  // Index 1 is the palette that window_of gives its windows; changing another one would leave this
  // picture as it was.
  doc.palettes.edit().bg[1] = {0x0F, 0x30, 0x10, 0x00};  // colour 1 white: luminance above 0.55
  UiWindowRecord w = window_of("textbox", "DARK TEXT");
  expect_golden(window_picture(doc, w, 1), "textbox_light");
  // At 1.5 every glyph pixel is a whole 1- or 2-pixel square in one of the window's colours.
  const Raster r = window_picture(project(), window_of("title", "HI"), 1.5);
  expect_golden(r, "title_x1_5");
}

TEST(WindowGolden, StatusBarsWithAndWithoutHearts) {
  struct Case {
    const char* name;
    int cols, row;
    bool hearts;
  };
  const Case cases[] = {{"bar_top", 32, 0, false},
                        {"bar_top_hearts", 32, 1, true},
                        {"bar_sprite", 64, 0, false},
                        {"bar_sprite_hearts", 64, 0, true}};
  for (const Case& c : cases) {
    ProjectDocument doc = project();
    doc.assets.ui.emplace_back(window_of("hud", "SCORE $A:6 HP $H"));
    SceneRecord& scene = doc.scenes[0].edit();
    scene.cols = c.cols;
    // The window is placed by its id at column 0 and the row of the case; without the matching
    // record added above there would be nothing to draw.
    scene.ui = {{"su_1", "ui_hud", 0, c.row}};
    // 32 cells of 8 pixels across and 4 down: room for the two-row window at row 0 or at row 1.
    Raster r(256, 32, 0);
    SceneWindowsOptions o;
    o.hearts = c.hearts;
    o.play = true;
    WindowRenderer renderer;
    renderer.draw_scene_windows(r, doc, *doc.scenes[0], o);
    expect_golden(r, c.name);
  }
}

TEST(WindowGolden, PopUpDialogAndItsCursor) {
  ProjectDocument doc = project();
  UiWindowRecord w = window_of("textbox", "hello 世界\nCOIN $A:3");
  w.popup = true;
  w.choices = {{"1 PLAYER", {"players", "", 1, 1}}, {"2 PLAYERS", {"players", "", 1, 2}}};
  doc.assets.ui.emplace_back(w);
  Raster r(256, 240, 0);
  SceneWindowsOptions o;
  o.play = true;
  // The window is named here by its id and never placed in the scene by this test, so it is the
  // open pop-up that brings it into the picture.
  o.popup = OpenPopup{"ui_textbox", "", 1};
  WindowRenderer renderer;
  renderer.draw_scene_windows(r, doc, *doc.scenes[0], o);
  expect_golden(r, "popup_dialog");
}

TEST(WindowSystemFont, ChineseTextDrawsInsideTheTextAreaAtAFittedSize) {
  // Declared outside the loop because each renderer below is handed its address and must not
  // outlive it.
  QtSystemFont font;
  EXPECT_GT(font.measure("你好", 16, true), 20);
  EXPECT_NEAR(font.measure("WW", 16, false), 2 * font.measure("W", 16, false), 0.01);
  EXPECT_NEAR(font.measure("ii", 16, false), font.measure("WW", 16, false), 0.01);  // monospace
  EXPECT_NEAR(font.measure("AB", 32, false), 2 * font.measure("AB", 16, false), 0.5);

  ProjectDocument doc = project();
  UiWindowRecord w = window_of("textbox", "勇者，欢迎来到像素村。这里的路很长，慢慢走。");
  w.w = 24;
  w.h = 5;
  w.font = "system";
  for (double scale : {1.0, 2.0, 0.75}) {
    WindowRenderer renderer(&font);
    // The text area is the window less 4 pixels on every side, and that margin does not grow with
    // the scale: 184 by 32 pixels at scale 1, 136 by 22 at 0.75.
    const SystemLayout fit =
        fit_system_font(font, w.text, 24 * 8 * scale - 8, 5 * 8 * scale - 8, scale, true);
    // The fitted size may shrink from 16 to 10 pixels, both multiplied by the scale; at 0.75 that
    // means 7.5 to 12.
    EXPECT_GE(fit.px, 10 * scale);
    EXPECT_LE(fit.px, 16 * scale);
    EXPECT_LE(fit.height, 5 * 8 * scale - 8 + 0.5);
    for (const auto& line : fit.lines) EXPECT_LE(font.measure(line, fit.px, true), 24 * 8 * scale - 8);

    // The same window is drawn twice, with and without its text, so the pixels that differ are the
    // text alone and the frame and background drop out.
    Raster framed(int(24 * 8 * scale), int(5 * 8 * scale), 0);
    Raster r = framed;
    renderer.draw_window(r, doc, w, 0, 0, scale);
    UiWindowRecord empty = w;
    empty.text = "";
    renderer.draw_window(framed, doc, empty, 0, 0, scale);
    // The bounds start inside out, so the first differing pixel sets all four. If no text was
    // drawn, the pixel count below fails.
    int text_pixels = 0, top = r.height(), bottom = 0, left = r.width(), right = 0;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (r.pixel(x, y) != framed.pixel(x, y)) {
          ++text_pixels;
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_GT(text_pixels, 100) << scale;
    // Left-aligned in the text area (inset 4), the block centred in it; CJK ink may reach a
    // pixel past a line's box.
    EXPECT_GE(left, 4) << scale;
    EXPECT_LT(right, r.width() - 4) << scale;
    EXPECT_GE(top, 3) << scale;
    EXPECT_LE(bottom, r.height() - 4) << scale;
    // Compares the free space above and below the text. At scale 1 the area covers rows 4 to 35 of
    // 40, so ink from row 8 to row 31 leaves 4 on both sides. The slack grows with the scale
    // because glyphs rarely fill their line boxes evenly.
    EXPECT_NEAR(top - 4, r.height() - 5 - bottom, 3 * scale) << scale;
  }
}
}  // namespace
}  // namespace tw
