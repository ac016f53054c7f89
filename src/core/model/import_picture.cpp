/*
 * Reduces an RGBA picture to an 8 x 8 pattern of values 0 to 3 and picks the palette that fits
 * best. The steps feed each other: the border yields a background colour if one dominates, that
 * colour limits the box around the subject, and the box is then quantised for each of four
 * palettes, the lowest cost winning. Single stray cells are removed before the result is written
 * as text rows.
 */
#include "core/model/import_picture.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "core/model/palette.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
using namespace import_rules;

struct Colour {
  double r = 0, g = 0, b = 0;
};

double distance2(const Colour& a, const Colour& b) {
  double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Holds a reference, so the picture must outlive the view. at() does no bounds check;
// import_picture verifies the size before making one.
class PictureView {
 public:
  explicit PictureView(const RgbaPicture& p) : p_(p) {}
  int width() const { return p_.width; }
  int height() const { return p_.height; }
  const std::uint8_t* at(int x, int y) const { return &p_.rgba[(std::size_t(y) * p_.width + x) * 4]; }
  static Colour colour(const std::uint8_t* px) { return {double(px[0]), double(px[1]), double(px[2])}; }
  static bool transparent(const std::uint8_t* px) { return px[3] < kTransparentAlpha; }

 private:
  const RgbaPicture& p_;
};

struct Background {
  bool present = false;
  Colour colour;
  bool is_background(const std::uint8_t* px) const {
    if (PictureView::transparent(px)) return true;
    return present && distance2(PictureView::colour(px), colour) <= kBackgroundTolerance;
  }
};

// The border's dominant colour, or none when the border is mostly transparent.
Background border_background(const PictureView& pic) {
  struct Group {
    int count = 0;
    double r = 0, g = 0, b = 0;
  };
  std::vector<Group> groups;
  std::unordered_map<int, std::size_t> index;
  int samples = 0, transparent = 0;
  auto sample = [&](int x, int y) {
    const std::uint8_t* px = pic.at(x, y);
    ++samples;
    if (PictureView::transparent(px)) {
      ++transparent;
      return;
    }
    // The top four bits of each channel form the key, so near shades share a group: (250, 130, 16)
    // gives 0xF81. The group still sums the full values for its average.
    int key = ((px[0] >> 4) << 8) | ((px[1] >> 4) << 4) | (px[2] >> 4);
    auto [it, fresh] = index.emplace(key, groups.size());
    if (fresh) groups.emplace_back();
    Group& g = groups[it->second];
    ++g.count;
    g.r += px[0];
    g.g += px[1];
    g.b += px[2];
  };
  // Corners are sampled by both loops and so weigh double.
  for (int x = 0; x < pic.width(); ++x) {
    sample(x, 0);
    sample(x, pic.height() - 1);
  }
  for (int y = 0; y < pic.height(); ++y) {
    sample(0, y);
    sample(pic.width() - 1, y);
  }
  Background bg;
  if (samples == 0 || transparent > 0.6 * samples || groups.empty()) return bg;
  const Group* best = &groups.front();
  // Groups stand in order of first appearance and the comparison is strict, so the earlier one
  // wins a tie.
  for (const Group& g : groups)
    if (g.count > best->count) best = &g;
  bg.present = true;
  bg.colour = {best->r / best->count, best->g / best->count, best->b / best->count};
  return bg;
}

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

Box subject_box(const PictureView& pic, const Background& bg) {
  int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = -1, y1 = -1;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const std::uint8_t* px = pic.at(x, y);
      bool subject = bg.present ? !bg.is_background(px) : !PictureView::transparent(px);
      if (!subject) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  if (x1 < 0) return {0, 0, pic.width(), pic.height()};
  // A subject in columns 10 to 19 of a wide picture becomes 9 to 20, one pixel of margin, never
  // beyond the picture.
  if (bg.present) {
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(pic.width() - 1, x1 + 1);
    y1 = std::min(pic.height() - 1, y1 + 1);
  }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct Quantised {
  std::array<int, 64> cells{};
  double cost = 0;
};

Quantised quantise(const PictureView& pic, const Box& box, const Background& bg,
                   const std::array<Colour, 4>& c, double cut, double background_weight) {
  struct Cell {
    int count = 0;
    double r = 0, g = 0, b = 0;
    double coverage = 0, error = 0;
    std::array<double, 4> votes{};
  };
  std::array<Cell, 64> cells{};
  for (int y = box.top; y < box.top + box.height; ++y) {
    // Scales the offset to 0..7 in 64 bits, so the product cannot overflow: offset 5 of 20 lands
    // in row 2. A box under 8 pixels high leaves some rows without pixels.
    int row = std::min(7, int((long long)(y - box.top) * 8 / box.height));
    for (int x = box.left; x < box.left + box.width; ++x) {
      int col = std::min(7, int((long long)(x - box.left) * 8 / box.width));
      Cell& cell = cells[row * 8 + col];
      const std::uint8_t* px = pic.at(x, y);
      ++cell.count;
      cell.r += px[0];
      cell.g += px[1];
      cell.b += px[2];
      // The colour sums above include background pixels, because an uncovered cell is compared by
      // its whole average; votes and error count only the subject.
      if (bg.is_background(px)) continue;
      double weight = px[3] / 255.0;
      cell.coverage += weight;
      Colour colour = PictureView::colour(px);
      int nearest = 1;
      double nearest_d = distance2(colour, c[1]);
      for (int k = 2; k <= 3; ++k) {
        double d = distance2(colour, c[k]);
        if (d < nearest_d) nearest = k, nearest_d = d;
      }
      cell.votes[nearest] += weight;
      cell.error += nearest_d * weight;
    }
  }
  Quantised out;
  for (int i = 0; i < 64; ++i) {
    const Cell& cell = cells[i];
    // Coverage is the alpha-weighted share of subject pixels: 3 opaque ones of 10 give 0.3, below
    // a cut of 0.4, so the cell is 0. The max keeps an empty cell from dividing by zero.
    if (cell.coverage / std::max(1, cell.count) < cut) {
      out.cells[i] = 0;
      // A cell that received no pixel has no average colour and adds nothing.
      if (background_weight != 0 && cell.count > 0) {
        Colour avg{cell.r / cell.count, cell.g / cell.count, cell.b / cell.count};
        out.cost += distance2(avg, c[0]) * background_weight;
      }
      continue;
    }
    // Ties go to the lower value.
    int best = 1;
    for (int k = 2; k <= 3; ++k)
      if (cell.votes[k] > cell.votes[best]) best = k;
    out.cells[i] = best;
    out.cost += cell.error;
  }
  return out;
}

std::array<Colour, 4> palette_colours(const std::array<int, 4>& pal) {
  std::array<Colour, 4> out;
  for (int i = 0; i < 4; ++i) {
    Rgb rgb = colour_rgb(pal[i]);
    out[i] = {double(rgb.r), double(rgb.g), double(rgb.b)};
  }
  return out;
}

void remove_speckles(std::array<int, 64>& cells) {
  int coloured = int(std::count_if(cells.begin(), cells.end(), [](int v) { return v != 0; }));
  if (coloured < kSpeckleMinimum) return;
  // Neighbours are judged on the copy, so one removal cannot cause another. Diagonal contact does
  // not count.
  const std::array<int, 64> before = cells;
  auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < 8 && y < 8 && before[y * 8 + x] != 0; };
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (before[y * 8 + x] != 0 && !on(x - 1, y) && !on(x + 1, y) && !on(x, y - 1) && !on(x, y + 1))
        cells[y * 8 + x] = 0;
}
}  // namespace

ImportedPicture import_picture(const RgbaPicture& picture, std::string_view file_name,
                               const Palettes& palettes, std::string_view kind) {
  // The product is taken in size_t, since int could overflow for large sides.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < std::size_t(picture.width) * std::size_t(picture.height) * 4)
    throw UserError("读不出图片尺寸");
  PictureView pic(picture);
  Background bg = border_background(pic);
  Box box = subject_box(pic, bg);

  const auto& list = kind == "bg" ? palettes.bg : palettes.spr;
  double weight = kind == "bg" ? kTileBackgroundWeight : 0.0;
  std::array<int, 4> fallback = list.empty() ? std::array<int, 4>{15, 0, 16, 32} : list.front();

  int best_pal = 0;
  Quantised best;
  for (int p = 0; p < 4; ++p) {
    // A palette number the list lacks uses the first palette's colours, so its cost equals that of
    // palette 0 and the strict comparison never selects it.
    auto colours = palette_colours(p < int(list.size()) ? list[p] : fallback);
    Quantised q = quantise(pic, box, bg, colours, kCoverageCut, weight);
    if (p == 0 || q.cost < best.cost) best_pal = p, best = q;
  }
  // With a cut of 0.0 no cell falls below it, so each one takes a value from 1 to 3 and the
  // pattern cannot stay empty.
  if (std::all_of(best.cells.begin(), best.cells.end(), [](int v) { return v == 0; })) {
    auto colours = palette_colours(best_pal < int(list.size()) ? list[best_pal] : fallback);
    best = quantise(pic, box, bg, colours, 0.0, weight);
  }
  remove_speckles(best.cells);

  ImportedPicture out;
  out.pal = best_pal;
  out.name = picture_name(file_name);
  for (int y = 0; y < 8; ++y) {
    std::string row(8, '.');
    for (int x = 0; x < 8; ++x)
      if (int v = best.cells[y * 8 + x]) row[x] = char('0' + v);
    out.pixels.push_back(row);
  }
  return out;
}

}  // namespace tw
