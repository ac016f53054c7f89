/*
 * Paints windows onto a pixel raster: a background or frame first, then the text, in dot-matrix
 * glyphs or through the system font. draw_scene_windows walks a scene's slots, chooses a form for
 * each window and hands it to draw_window, then lays the open pop-up over the result with
 * draw_popup_dialog. Positions stay fractional until an edge is rounded by px, and each drawing
 * routine builds a Canvas whose clip is its own rectangle cut to the surface. The free functions
 * use a per-thread renderer that picks up the shared default font on every call.
 */
#include "core/model/window_drawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/model/drawing.h"
#include "core/model/glyphs.h"
#include "core/model/queries.h"
#include "core/model/system_font.h"
#include "core/model/window_kinds.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Converting NaN or infinity to int is undefined, so the draw methods turn away non-finite
// positions and scales before a call gets here.
int px(double v) {
  return int(js::round_half(v));
}

// Rectangles that don't meet give a zero width or height, not a negative one: x spans 0..10 and
// 20..25 give x0 = 20, x1 = 10 and width 0, so loops over the result don't run.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Drawing with fractional coordinates: every edge rounds (halves up), so neighbouring squares
// meet exactly and nothing is smoothed; nothing lands outside the clip.
struct Canvas {
  Raster& surface;
  PixelRect clip;

  void fill(double x, double y, double w, double h, Argb c) const {
    // The width comes from two rounded edges, not from rounding w. With cells 2.5 wide, the edges
    // 0, 2.5 and 5 become 0, 3 and 5: widths 3 and 2, with no gap or overlap.
    const int x0 = std::max(px(x), clip.x), y0 = std::max(px(y), clip.y);
    const int x1 = std::min(px(x + w), clip.x + clip.w), y1 = std::min(px(y + h), clip.y + clip.h);
    if (x1 > x0 && y1 > y0) surface.fill_rect(x0, y0, x1 - x0, y1 - y0, c);
  }
  // `dot` is the side of one glyph pixel on the surface, so a glyph covers 8 * dot each way. Unlit
  // pixels are not painted and the background shows through.
  void glyph_at(char32_t ch, GlyphStyle style, double x, double y, double dot, Argb c) const {
    const Glyph& g = glyph(ch, style);
    for (int r = 0; r < 8; ++r) {
      if (!g[r]) continue;
      for (int col = 0; col < 8; ++col) {
        if (!glyph_pixel(g, col, r)) continue;
        int run = 1;  // a row's neighbouring pixels as one rectangle
        while (col + run < 8 && glyph_pixel(g, col + run, r)) ++run;
        const int x0 = px(x + col * dot), x1 = px(x + (col + run) * dot);
        fill(x0, y + r * dot, x1 - x0, dot, c);
        // The loop's own ++col supplies the last step: a run of 3 starting at column 2 sets col to
        // 4, and the next pass looks at 5.
        col += run - 1;
      }
    }
  }
  // A space paints nothing but still takes its 8 * dot advance, as the position comes from the
  // index.
  void text_at(std::u32string_view line, GlyphStyle style, double x, double y, double dot, Argb c) const {
    for (std::size_t i = 0; i < line.size(); ++i)
      if (line[i] != U' ') glyph_at(line[i], style, x + double(i) * 8 * dot, y, dot, c);
  }
};

Argb colour_or(const Colours& colours, int k, Argb fallback) {
  return colours[std::size_t(k)].value_or(fallback);
}

constexpr Argb kBlack = argb(0, 0, 0), kDark = argb(0x22, 0x22, 0x22), kWhite = argb(0xFF, 0xFF, 0xFF);

// Atomic because each thread's renderer reads it while another thread may be setting it.
std::atomic<SystemFont*> g_default_font{nullptr};
}  // namespace

// The weights add up to 1, so the result runs from 0 (black) to 1 (white); 0x22 in all three
// channels gives 34 / 255, about 0.13. Bits above the red channel are ignored.
double luminance(Argb c) {
  const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return (0.299 * r + 0.587 * g + 0.114 * b) / 255;
}

const char* form_name(DrawnWindow::Form form) {
  switch (form) {
    case DrawnWindow::Form::bar:
      return "bar";
    case DrawnWindow::Form::sprite:
      return "sprite";
    case DrawnWindow::Form::popup:
      return "popup";
    default:
      return "window";
  }
}

void WindowRenderer::draw_window(Raster& surface, const ProjectDocument& doc, const UiWindowRecord& window,
                                 double x, double y, double s, const WindowDrawOptions& options) {
  // Written as !(s > 0) so that NaN is refused along with zero and negative scales.
  if (!(s > 0) || !std::isfinite(s) || !std::isfinite(x) || !std::isfinite(y)) return;
  // The initial values are worked out only when the caller gave none; `initial` is a named local
  // so that the reference below stays valid for the whole call.
  const VarValues initial = options.variables ? VarValues{} : initial_variables(doc);
  const VarValues& vars = options.variables ? *options.variables : initial;
  const CellSize size = window_size(window);
  const bool hud = window.kind == "hud";
  const std::string& raw = options.text ? *options.text : window.text;

  if (hud && options.sprite_mode) {
    // 8 cells per row, at most two rows, each a sprite: colour 1 behind a plain glyph in colour 3.
    const Colours spr = spr_colours(doc, window.pal);
    // Cut after conversion to UTF-32, so the limit of 16 counts code points and a multi-byte
    // character takes one cell.
    const std::u32string cells = js::to_u32(status_bar_text(raw, vars)).substr(0, 16);
    const double cell = 8 * s;
    const PixelRect bar{px(x), px(y), px(x + 8 * cell) - px(x), px(y + 2 * cell) - px(y)};
    const Canvas canvas{surface, intersect(bar, {0, 0, surface.width(), surface.height()})};
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Index 10 lands in column 2 of row 1. Cells past the end of the text are not filled, so the
      // surface stays visible there.
      const double cx = x + double(i % 8) * cell, cy = y + double(i / 8) * cell;
      canvas.fill(cx, cy, cell, cell, colour_or(spr, 1, kDark));
      if (cells[i] != U' ')
        canvas.glyph_at(cells[i], GlyphStyle::plain, cx, cy, s, colour_or(spr, 3, kWhite));
    }
    return;
  }

  const Colours colours = bg_colours(doc, window.pal);
  const double W = size.w * 8 * s, H = size.h * 8 * s;
  // One window pixel in whole surface pixels, at least 1: scale 2.5 gives 3 and scale 0.4 still
  // gives 1. It serves as both the inset and the shadow offset of "text" windows.
  const double M = std::max(1.0, js::round_half(s));
  const PixelRect rect{px(x), px(y), px(x + W) - px(x), px(y + H) - px(y)};
  const Canvas canvas{surface, intersect(rect, {0, 0, surface.width(), surface.height()})};
  const WindowKindInfo* kind = find_window_kind(window.kind);
  const bool framed = kind ? kind->framed : true;  // an unknown kind is read as a dialogue box

  // The text area, in surface pixels.
  double ax = x, ay = y, aw = W, ah = H;
  if (hud) {
    canvas.fill(x, y, W, H, colour_or(colours, 1, kDark));
  } else if (window.kind == "text") {
    // No background is painted for this kind. The inset on the far sides leaves room for the
    // shadow pass, which is shifted right and down by M.
    ax = x + M, ay = y + M, aw = W - 2 * M, ah = H - 2 * M;
  } else if (framed) {
    PixelRect inner;
    if (rect.w >= 8 && rect.h >= 8) {
      inner = draw_window_box(surface, rect, colours, "box", 4);
    } else {
      // The frame's fixed 2-pixel bands and 4-pixel corners would reach past a tiny window:
      // draw it on its own and copy what lies inside.
      Raster box(rect.w, rect.h, 0);
      inner = draw_window_box(box, {0, 0, rect.w, rect.h}, colours, "box", 4);
      // The box was drawn at the origin of its own raster, so its inner area has to be moved to
      // the window's place.
      inner.x += rect.x, inner.y += rect.y;
      // Walking the clip, which lies inside both the window and the surface, keeps the reads
      // within `box` and the writes within `surface`.
      for (int yy = canvas.clip.y; yy < canvas.clip.y + canvas.clip.h; ++yy)
        for (int xx = canvas.clip.x; xx < canvas.clip.x + canvas.clip.w; ++xx)
          surface.set_pixel(xx, yy, box.pixel(xx - rect.x, yy - rect.y));
    }
    ax = inner.x, ay = inner.y, aw = inner.w, ah = inner.h;
  }

  // Replacement text only has its fields substituted, even in a status bar; status_bar_text is for
  // the bar's own text.
  std::string text = options.text || !hud ? substitute(raw, vars) : status_bar_text(raw, vars);
  text = js::trim(text);

  Argb colour = colour_or(colours, 3, kWhite);
  // Colour 3 could vanish on a light colour 1, so above 0.55 the text switches to colour 0. An
  // unset colour 1 counts as kDark, about 0.13, and keeps colour 3.
  if (framed && luminance(colour_or(colours, 1, kDark)) > 0.55) colour = colour_or(colours, 0, kBlack);
  const bool centred = window.kind == "title" || window.kind == "menu";
  const double centre = x + W / 2;
  // Limited to the area's height, so a large push_down leaves a fit height of 0 instead of a
  // negative one.
  const double push = hud ? std::clamp(options.push_down, 0.0, std::max(0.0, ah)) : 0;
  const double fit_h = ah - push;

  // One painting of all the lines, shifted by (dx, dy) in colour c.
  struct Pass {
    double dx, dy;
    Argb c;
  };
  std::vector<Pass> passes;
  // The shadow must be pushed before the main pass, or it would cover the letters.
  if (window.kind == "text") passes.push_back({M, M, colour_or(colours, 0, kBlack)});
  passes.push_back({0, 0, colour});

  // Both conditions matter: a dot-matrix window whose text has characters those glyphs can't draw
  // falls through to the system font.
  if (is_dot_matrix_font(window.font) && dot_matrix_drawable(text)) {
    const auto layout = fits_.dot_matrix(text, aw, fit_h, s, window.font);
    if (layout->lines.empty()) return;
    // A status bar's lines start at the top, below the push; other windows centre the block: 32
    // pixels of text in an area of 64 starts 16 down.
    const double top = hud ? ay + push : ay + (ah - layout->h) / 2;
    const GlyphStyle style = glyph_style(window.font);
    for (const Pass& p : passes)
      for (std::size_t i = 0; i < layout->lines.size(); ++i) {
        const auto& line = layout->lines[i];
        const double lx = centred ? centre - double(line.size()) * layout->cell / 2 : ax;
        canvas.text_at(line, style, lx + p.dx, top + double(i) * layout->cell + p.dy, layout->dot, p.c);
      }
    return;
  }

  // The background is already painted by now, so without a font the window appears with no text.
  if (!font_) return;
  // The same flag goes to fitting, measuring and painting, so that the widths used for centring
  // match what is painted.
  const bool cjk = has_cjk(text);
  const auto layout = fits_.system_font(*font_, text, aw, fit_h, s, cjk);
  if (layout->lines.empty()) return;
  const double top = ay + push + (fit_h - layout->height) / 2;
  for (const Pass& p : passes)
    for (std::size_t i = 0; i < layout->lines.size(); ++i) {
      const std::string& line = layout->lines[i];
      const double lx = centred ? centre - font_->measure(line, layout->px, cjk) / 2 : ax;
      // Spare line height is split above and below: a line height of 20 with 16-pixel text starts
      // 2 pixels down.
      const double ly = top + double(i) * layout->line_height + (layout->line_height - layout->px) / 2;
      // This painting bypasses Canvas, so the clip has to be passed along.
      font_->paint(surface, line, lx + p.dx, ly + p.dy, layout->px, cjk, p.c, canvas.clip);
    }
}

void WindowRenderer::draw_popup_dialog(Raster& surface, const ProjectDocument& doc,
                                       const UiWindowRecord& window, const std::string& text,
                                       const VarValues& vars, int selection, double s, double ox, double oy) {
  if (!(s > 0) || !std::isfinite(s) || !std::isfinite(ox) || !std::isfinite(oy)) return;
  const double cell = 8 * s;
  const PixelRect screen{px(ox), px(oy), px(ox + 32 * cell) - px(ox), px(oy + 30 * cell) - px(oy)};
  const Canvas canvas{surface, intersect(screen, {0, 0, surface.width(), surface.height()})};
  canvas.fill(ox, oy, 32 * cell, 30 * cell, kBlack);

  // The brightest of colours 1 to 3 (the first of equals).
  const Colours colours = bg_colours(doc, window.pal);
  Argb bright = kWhite;
  // Starting below 0 lets even a black entry (luminance 0) win; white remains only if all three
  // colours are unset.
  double best = -1;
  for (int k = 1; k <= 3; ++k)
    if (colours[std::size_t(k)] && luminance(*colours[std::size_t(k)]) > best) {
      best = luminance(*colours[std::size_t(k)]);
      bright = *colours[std::size_t(k)];
    }
  // A border one cell thick on rows 0 and 29 and columns 0 and 31; the "text" kind goes without.
  if (window.kind != "text") {
    canvas.fill(ox, oy, 32 * cell, cell, bright);
    canvas.fill(ox, oy + 29 * cell, 32 * cell, cell, bright);
    canvas.fill(ox, oy, cell, 30 * cell, bright);
    canvas.fill(ox + 31 * cell, oy, cell, 30 * cell, bright);
  }

  const auto choices = popup_choices(window);
  // Fields are substituted before the layout, since a value can be longer or shorter than its
  // field and the layout limits line length.
  const PopupLayout layout = popup_layout(substitute(text, vars), choices);
  const GlyphStyle style = glyph_style(window.font);
  auto line_at = [&](const std::string& line, int col, int row) {
    canvas.text_at(js::to_u32(line), style, ox + col * cell, oy + row * cell, s, bright);
  };
  for (std::size_t i = 0; i < layout.body.size(); ++i)
    line_at(layout.body[i], layout.text_col, layout.body_row + int(i));
  for (std::size_t i = 0; i < layout.choices.size(); ++i)
    line_at(layout.choices[i], layout.text_col, layout.choice_row + int(i));
  // With no choices the upper bound below would be -1, which std::clamp doesn't allow. With two
  // choices, a selection of 5 marks the second.
  if (!layout.choices.empty()) {
    const int sel = std::clamp(selection, 0, int(layout.choices.size()) - 1);
    line_at(">", layout.cursor_col, layout.choice_row + sel);
  }
}

// The list is in paint order, so a later entry may cover an earlier one.
std::vector<DrawnWindow> WindowRenderer::draw_scene_windows(Raster& surface, const ProjectDocument& doc,
                                                            const SceneRecord& scene,
                                                            const SceneWindowsOptions& o) {
  std::vector<DrawnWindow> drawn;
  const double s = o.scale;
  if (!(s > 0) || !std::isfinite(s)) return drawn;
  // Resolved once here and passed on through wo.variables, which spares draw_window from
  // rebuilding the values for each window.
  const VarValues initial = o.variables ? VarValues{} : initial_variables(doc);
  const VarValues& vars = o.variables ? *o.variables : initial;
  const bool top_bar = o.top_bar_allowed && scene.cols <= 32 && scene.rows <= 30;
  const double cell = 8 * s;

  for (const SceneWindow& sw : scene_windows(doc, scene)) {
    const UiWindowRecord& w = *sw.window;
    if (o.play && w.popup) continue;
    WindowDrawOptions wo;
    wo.variables = &vars;
    // Only a bar at least 32 cells wide in column 0 of row 0 or 1 counts as the top bar. It is
    // painted from the screen's top edge even for row 1, with its text one cell lower.
    if (w.kind == "hud" && top_bar && sw.slot.c == 0 && (sw.slot.r == 0 || sw.slot.r == 1) &&
        sw.size.w >= 32) {
      wo.push_down = cell;
      draw_window(surface, doc, w, o.ox, o.oy, s, wo);
      drawn.push_back({w.id, DrawnWindow::Form::bar, o.ox, o.oy});
    } else if (w.kind == "hud") {
      // Any other status bar becomes a sprite strip at the screen's top left, whatever its slot
      // says.
      wo.sprite_mode = true;
      const double y = o.oy + (o.hearts ? cell : 0);
      draw_window(surface, doc, w, o.ox, y, s, wo);
      drawn.push_back({w.id, DrawnWindow::Form::sprite, o.ox, y});
    } else {
      const double x = o.ox + sw.slot.c * cell, y = o.oy + sw.slot.r * cell;
      draw_window(surface, doc, w, x, y, s, wo);
      drawn.push_back({w.id, DrawnWindow::Form::window, x, y});
    }
  }
  // The open pop-up fills the screen whether or not the scene holds a slot for it.
  if (o.play && o.popup)
    if (const UiWindowRecord* w = find_ui_window(doc, o.popup->window)) {
      draw_popup_dialog(surface, doc, *w, o.popup->text.empty() ? w->text : o.popup->text, vars,
                        o.popup->selection, s, o.ox, o.oy);
      // Added last because it was painted over everything else.
      drawn.push_back({w->id, DrawnWindow::Form::popup, o.ox, o.oy});
    }
  return drawn;
}

WindowRenderer& default_window_renderer() {
  // One renderer per thread keeps the fit cache unshared, so it needs no lock.
  thread_local WindowRenderer renderer;
  // Set again on each call so that a changed default reaches threads whose renderer already
  // exists; it also replaces a font set directly on this renderer.
  renderer.set_system_font(g_default_font.load());
  return renderer;
}

// A replaced font must outlive any drawing that already picked it up, as renderers hold a bare
// pointer.
void set_default_system_font(SystemFont* font) {
  g_default_font.store(font);
}

void draw_window(Raster& surface, const ProjectDocument& doc, const UiWindowRecord& window, double x,
                 double y, double scale, const WindowDrawOptions& options) {
  default_window_renderer().draw_window(surface, doc, window, x, y, scale, options);
}

std::vector<DrawnWindow> draw_scene_windows(Raster& surface, const ProjectDocument& doc,
                                            const SceneRecord& scene, const SceneWindowsOptions& options) {
  return default_window_renderer().draw_scene_windows(surface, doc, scene, options);
}
}  // namespace tw
