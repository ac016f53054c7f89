/*
 * Paints a play-test frame in layers, each over the one before, turning world pixels into surface
 * pixels by subtracting the rounded camera position. The resolved map cells and scene colours are
 * kept between frames, because resolving them is needed again only after the scene, the palettes
 * or the asset lists change. Live things such as entities, players and bullets are read from the
 * play-test on each draw. The play-test itself is only read.
 */
#include "core/game/play_draw.h"

#include <algorithm>
#include <cmath>

#include "core/game/entity_action.h"
#include "core/game/play_test.h"
#include "core/model/library.h"
#include "core/model/queries.h"
#include "core/model/window_drawing.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
// Clamps to one million either way before the cast, since converting a double outside the int
// range is undefined.
int px(double v) {
  double r = js::round_half(v);
  return r > 1e6 ? 1000000 : r < -1e6 ? -1000000 : static_cast<int>(r);
}

// The top-left 8 × 8 pixels of a picture, opaque, in the cell's colours.
void draw_cell(Raster& s, const PixelGrid& grid, const Colours& colours, int x, int y) {
  // Both loops also stop at the picture's own size, so a smaller picture leaves the rest of the
  // cell as it was.
  for (int r = 0; r < 8 && r < static_cast<int>(grid.size()); ++r) {
    const std::string& row = grid[static_cast<std::size_t>(r)];
    for (int c = 0; c < 8 && c < static_cast<int>(row.size()); ++c) {
      char ch = row[static_cast<std::size_t>(c)];
      // '1' to '3' give colours 1 to 3 and any other character gives 0. Colour 0 is painted too
      // when it is set, which is what makes tiles opaque.
      int v = ch >= '1' && ch <= '3' ? ch - '0' : 0;
      if (colours[v]) s.set_pixel(x + c, y + r, *colours[v]);
    }
  }
}

// The list is built once and never changed, so the returned pointers stay valid. Null means no
// built-in has this id.
const SpriteRecord* builtin_sprite(const std::string& id) {
  static const std::vector<SpriteRecord> sprites = library_sprites();
  for (const SpriteRecord& s : sprites)
    if (s.id == id) return &s;
  return nullptr;
}

// The document's own sprite wins over a built-in one with the same id.
const SpriteRecord* sprite_or_builtin(const ProjectDocument& doc, const std::string& id) {
  if (const SpriteRecord* s = find_sprite(doc, id)) return s;
  return builtin_sprite(id);
}
}  // namespace

// The keys record what the derived fields below them were built from; a mismatch in one of them
// rebuilds all the derived fields together.
struct PlayPainter::Cache {
  Cow<SceneRecord> scene_key;
  Cow<Palettes> palettes_key;
  std::vector<Cow<ImageRecord>> images_key;
  std::vector<Cow<AnimationRecord>> animations_key;
  bool valid = false;
  SceneColours colours;
  TileResolver resolve;
  std::vector<std::optional<ResolvedTile>> cells;  // per map cell
};

PlayPainter::PlayPainter() : cache_(std::make_unique<Cache>()) {}
PlayPainter::~PlayPainter() = default;

void PlayPainter::draw(Raster& s, const PlayTest& t) {
  if (s.width() != kScreenW || s.height() != kScreenH) s = Raster(kScreenW, kScreenH);
  const ProjectDocument& doc = t.document();
  const SceneRecord& scene = t.scene();
  Cache& c = *cache_;
  // Compares position by position, so a reordered list counts as changed as well.
  auto same_list = [](const auto& a, const auto& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!a[i].same(b[i])) return false;
    return true;
  };
  if (!c.valid || !c.scene_key.same(t.scene_record()) || !c.palettes_key.same(doc.palettes) ||
      !same_list(c.images_key, doc.assets.images) || !same_list(c.animations_key, doc.assets.animations)) {
    c.valid = true;
    c.scene_key = t.scene_record();
    c.palettes_key = doc.palettes;
    c.images_key = doc.assets.images;
    c.animations_key = doc.assets.animations;
    c.colours = scene_colours(scene, doc);
    c.resolve = resolve_tile(doc);
    const TileGrid& g = scene.tiles;
    c.cells.assign(g.size(), std::nullopt);
    // Resolves each distinct tile id once per rebuild, however many cells use it; ids that resolve
    // to nothing are remembered too.
    std::unordered_map<std::string, std::optional<ResolvedTile>> seen;
    for (int r = 0; r < g.rows(); ++r)
      for (int col = 0; col < g.cols(); ++col) {
        const std::string& id = g.at(col, r);
        auto it = seen.find(id);
        if (it == seen.end()) it = seen.emplace(id, c.resolve(id)).first;
        c.cells[static_cast<std::size_t>(r) * g.cols() + col] = it->second;
      }
  }

  // 1. Backdrop, 2. the cells in view.
  std::fill(s.data(), s.data() + std::size_t(kScreenW) * kScreenH, c.colours.backdrop);
  const int cx = px(t.camera_x()), cy = px(t.camera_y());
  const TileGrid& g = scene.tiles;
  // The range of cells that touch the screen. With the camera at x = 12, c0 is floor(1.5) = 1 and
  // c1 is floor(267 / 8) = 33. The limits to the map matter when it is smaller than the screen: a
  // map 128 wide puts the camera at -64, and column 0 is then drawn at x = 64.
  const int c0 = std::max(0, static_cast<int>(std::floor(cx / 8.0)));
  const int r0 = std::max(0, static_cast<int>(std::floor(cy / 8.0)));
  const int c1 = std::min(g.cols() - 1, static_cast<int>(std::floor((cx + kScreenW - 1) / 8.0)));
  const int r1 = std::min(g.rows() - 1, static_cast<int>(std::floor((cy + kScreenH - 1) / 8.0)));
  const long long tick = t.global_tick();
  for (int r = r0; r <= r1; ++r)
    for (int col = c0; col <= c1; ++col) {
      const auto& tile = c.cells[static_cast<std::size_t>(r) * g.cols() + col];
      if (!tile) continue;
      const PixelGrid* pixels = tile->pixels;
      if (!tile->frames.empty()) {
        // Frames advance by the global tick at 60 ticks a second. At 4 fps a frame lasts 15 ticks:
        // tick 50 gives 200 / 60 = 3, which in a tile of 2 frames is frame 1.
        long long fps = tile->fps > 0 ? tile->fps : 4;
        pixels = tile->frames[static_cast<std::size_t>(tick * fps / 60 %
                                                       static_cast<long long>(tile->frames.size()))]
                     .pixels;
      }
      if (pixels) draw_cell(s, *pixels, c.colours.colours_at(col, r), col * 8 - cx, r * 8 - cy);
    }

  // 3. Entities.
  for (const LiveEntity& e : t.entities()) {
    if (e.st.used_up || !e.sprite) continue;
    const SpriteAction* a = nullptr;
    int frame = 0;
    // A vanishing entity runs its vanish action on its own counter, so that action starts from its
    // beginning whatever act_tick says.
    if (e.st.vanishing) {
      a = sprite_action_or_first(*e.sprite, e.st.vanish_action);
      if (a) frame = action_frame(*a, e.st.vanish_tick);
    } else {
      a = action_shown(*e.sprite, e.rec, e.st.resting);
      if (a) frame = action_frame(*a, e.st.act_tick);
    }
    // The frame number is used only when the action has frames; otherwise the sprite's own picture
    // stands in.
    const PixelGrid* grid =
        a && !a->frames.empty() ? &a->frames[static_cast<std::size_t>(frame)] : &e.sprite->pixels;
    draw_grid(s, *grid, spr_colours(doc, e.sprite->pal), px(e.st.x) - cx, px(e.st.y) - cy, 1, true);
  }

  // 4. Players.
  const bool two = t.players().size() == 2;
  for (const PlayerState& p : t.players()) {
    // Blinks in blocks of 4 frames as hurt counts: 8 to 11 hides the player, 4 to 7 shows it, 1 to
    // 3 hides it again.
    if (p.hurt > 0 && (p.hurt / 4) % 2 == 0) continue;
    const int x = px(p.x) - cx, y = px(p.y) - cy;
    if (p.sprite && !p.sprite->actions.empty()) {
      const SpriteAction& a = p.sprite->actions.front();
      if (!a.frames.empty())
        draw_grid(s, a.frames[static_cast<std::size_t>(action_frame(a, p.anim))],
                  spr_colours(doc, p.sprite->pal), x, y, 1, true);
    } else if (p.sprite) {
      draw_grid(s, p.sprite->pixels, spr_colours(doc, p.sprite->pal), x, y, 1, true);
    }
    if (two && p.mark.size() == 7) {
      // The mark is a leading character and six hex digits: "#ff8000" becomes 255, 128, 0.
      unsigned v = static_cast<unsigned>(std::stoul(p.mark.substr(1), nullptr, 16));
      s.fill_rect(x + 2, y - 4, 3, 2, argb((v >> 16) & 255, (v >> 8) & 255, v & 255));
    }
  }

  // 5. Bullets.
  for (const Bullet& b : t.bullets()) {
    if (!b.active) continue;
    const PixelGrid* grid = nullptr;
    int pal = 2;
    if (b.look_kind == "image") {
      if (const ImageRecord* img = find_image(doc, b.look_id)) {
        grid = &img->pixels;
        pal = img->pal;
      }
    }
    if (!grid) {
      // Reached for sprite looks and for images that were not found; the latter use the "bullet"
      // sprite. A sprite id found nowhere ends at the built-in bullet.
      const SpriteRecord* sp = sprite_or_builtin(doc, b.look_kind == "sprite" ? b.look_id : "bullet");
      if (!sp) sp = builtin_sprite("bullet");
      if (sp) {
        grid = &sp->pixels;
        pal = sp->pal;
      }
    }
    if (grid) draw_grid(s, *grid, spr_colours(doc, pal), px(b.x) - cx, px(b.y) - cy, 1, true);
  }

  // 6. Windows.
  const bool hearts = t.hearts_setting() > 0;
  {
    VarValues vars;
    for (const auto& [n, v] : t.variables()) vars[n] = v;
    SceneWindowsOptions o;
    // The options hold a pointer to vars, so vars must live until the windows are drawn.
    o.variables = &vars;
    o.play = true;
    o.hearts = hearts;
    if (const auto& pop = t.popup()) o.popup = tw::OpenPopup{pop->ui_id, pop->text, pop->selection};
    draw_scene_windows(s, doc, scene, o);
  }

  // 7. Hearts.
  if (!t.popup() && hearts) {
    const SpriteRecord* full = sprite_or_builtin(doc, "heart");
    const SpriteRecord* empty = sprite_or_builtin(doc, "heart_empty");
    const int count = t.hearts_setting();
    for (const PlayerState& p : t.players()) {
      // Player 0 starts at the left edge, the other is aligned to the right. With 3 hearts the
      // right row starts at 256 - 10 - 20 = 226 and its last heart at 246.
      int x = p.index == 0 ? 2 : kScreenW - 10 - 10 * (count - 1);
      for (int k = 0; k < count; ++k, x += 10) {
        const SpriteRecord* sp = k < p.hearts ? full : empty;
        if (sp) draw_grid(s, sp->pixels, spr_colours(doc, sp->pal), x, 1, 1, true);
      }
    }
  }
}
}  // namespace tw::game
