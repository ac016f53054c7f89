// Draws every scene of an arbitrary loaded project, and window frames and pictures, at offsets
// and scales taken from the input, onto a small surface so that clipping is exercised.
// Input: 4 control bytes, then the project text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/model/drawing.h"
#include "core/model/project_io.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int scale = 1 + data[0] % 4;
  const int x = int(std::int8_t(data[1])) * 8, y = int(std::int8_t(data[2])) * 8;
  const double padding = data[3] / 8.0;
  std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  tw::ProjectDocument doc;
  try {
    doc = tw::load_project(text);
  } catch (const tw::UserError&) {
    return 0;
  }
  tw::Raster surface(64, 48, 0);
  for (const auto& scene : doc.scenes) {
    tw::SceneColours colours = tw::scene_colours(*scene, doc);
    if (colours.cell_pals.size() != scene->tiles.size()) std::abort();
    tw::draw_scene(surface, *scene, doc, x, y, scale);
    tw::draw_scene(surface, *scene, doc, -x, -y, scale, std::nullopt);
  }
  for (const auto& image : doc.assets.images) {
    tw::Raster picture = tw::grid_picture(image->pixels, tw::bg_colours(doc, image->pal), scale);
    tw::draw_grid(surface, image->pixels, tw::spr_colours(doc, image->pal), x, y, scale, true);
    (void)picture;
  }
  tw::draw_window_box(surface, {x / 4, y / 4, 40 + x / 8, 30 + y / 8}, tw::bg_colours(doc, 2), "box",
                      padding);
  return 0;
}
