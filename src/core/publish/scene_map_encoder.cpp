/*
 * Turns a scene's grid of tile ids into the byte tables the engine reads. The ids are first
 * resolved to tile number, palette and solidity per cell; the attribute tables, the collision
 * bitmap and the column dictionary are then derived from those per-cell arrays, so that step has
 * to come first. Ids that match no image or animation become empty, non-solid cells with palette
 * 255. Negative scene sizes are treated as 0 and give empty tables.
 */
#include "core/publish/scene_map_encoder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/model/drawing.h"

namespace tw {
namespace {

// The defaults describe an unknown id, and encode_scene_map uses a default-built one for exactly
// that.
struct CellInfo {
  std::uint8_t tile = 0;
  std::uint8_t pal = 255;
  bool solid = false;
};

using InfoMap = std::unordered_map<std::string_view, CellInfo>;

// The keys are views of the ids inside the image and animation records, so the map must not
// outlive them. emplace keeps the first entry when an id repeats.
InfoMap cell_infos(const ProjectDocument& project, const std::vector<Cow<ImageRecord>>& images,
                   const std::map<std::string, int>& animation_tiles) {
  InfoMap infos;
  std::unordered_map<std::string_view, std::uint8_t> image_pal;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const ImageRecord& img = *images[i];
    image_pal.emplace(img.id, static_cast<std::uint8_t>(img.pal & 3));
    // Only the first 255 images have a pattern; tile 0 (empty) for any beyond.
    infos.emplace(img.id, CellInfo{static_cast<std::uint8_t>(i < 255 ? i + 1 : 0),
                                   static_cast<std::uint8_t>(img.pal & 3), img.solid});
  }
  for (const auto& cow : project.assets.animations) {
    const AnimationRecord& anim = *cow;
    // An id already taken by an image or an earlier animation keeps that entry.
    if (infos.count(anim.id)) continue;
    CellInfo info;
    auto t = animation_tiles.find(anim.id);
    info.tile = static_cast<std::uint8_t>(
        t != animation_tiles.end() && t->second >= 0 && t->second <= 255 ? t->second : 0);
    info.pal = 0;
    // An animation has no palette of its own here: it takes that of its first frame found in the
    // image list, or 0 when no frame is found.
    for (const std::string& frame : anim.frames) {
      auto it = image_pal.find(frame);
      if (it != image_pal.end()) {
        info.pal = it->second;
        break;
      }
    }
    info.solid = anim.solid;
    infos.emplace(anim.id, info);
  }
  return infos;
}

// Packs the palettes of four 2x2-cell areas into one byte: top left in bits 0-1, top right in 2-3,
// bottom left in 4-5, bottom right in 6-7. Palettes 1, 2, 0, 3 give 1 + 8 + 0 + 192 = $C9.
std::uint8_t attribute_byte(const std::vector<std::uint8_t>& pal, int cols, int rows, int c0, int r0,
                            int* conflicts) {
  std::uint8_t byte = 0;
  const int offsets[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  for (int k = 0; k < 4; ++k) {
    // c0 and r0 are even: the block's areas are whole attribute areas.
    AttributeArea area =
        attribute_of_area(pal, cols, rows, (c0 + offsets[k][0]) / 2, (r0 + offsets[k][1]) / 2);
    byte = static_cast<std::uint8_t>(byte | (area.pal << (2 * k)));
    if (conflicts && area.mixed) ++*conflicts;
  }
  return byte;
}

}  // namespace

SceneMapData encode_scene_map(const ProjectDocument& project, const std::vector<Cow<ImageRecord>>& images,
                              const SceneRecord& scene, const std::map<std::string, int>& animation_tiles) {
  SceneMapData m;
  const int cols = std::max(0, scene.cols), rows = std::max(0, scene.rows);
  m.cols = cols;
  m.rows = rows;
  const std::size_t cells = static_cast<std::size_t>(cols) * rows;
  m.tiles.assign(cells, 0);
  m.palettes.assign(cells, 255);
  std::vector<std::uint8_t> solid_cells(cells, 0);

  // 1. Tile numbers, palettes and solidity of every cell.
  const InfoMap infos = cell_infos(project, images, animation_tiles);
  const CellInfo unknown;
  for (int r = 0; r < rows; ++r) {
    const std::string* last_id = nullptr;
    const CellInfo* info = &unknown;
    const bool have_row = r < scene.tiles.rows();
    for (int c = 0; c < cols; ++c) {
      // The scene's size may exceed its stored grid; cells outside the grid count as unknown.
      if (!have_row || c >= scene.tiles.cols()) {
        info = &unknown;
        last_id = nullptr;
      } else {
        const std::string& id = scene.tiles.at(c, r);
        // Runs of the same id along a row reuse the previous lookup, so the map is searched again
        // only when the id changes.
        if (!last_id || id != *last_id) {
          auto it = infos.find(id);
          info = it == infos.end() ? &unknown : &it->second;
          last_id = &id;
        }
      }
      const std::size_t i = static_cast<std::size_t>(r) * cols + c;
      m.tiles[i] = info->tile;
      m.palettes[i] = info->pal;
      solid_cells[i] = info->solid;
    }
  }

  // 2. Attribute grid, one byte per 4x4-cell block.
  m.attrCols = (cols + 3) / 4;
  m.attrRows = (rows + 3) / 4;
  m.attributes.resize(static_cast<std::size_t>(m.attrCols) * m.attrRows);
  for (int by = 0; by < m.attrRows; ++by)
    for (int bx = 0; bx < m.attrCols; ++bx)
      m.attributes[static_cast<std::size_t>(by) * m.attrCols + bx] =
          attribute_byte(m.palettes, cols, rows, 4 * bx, 4 * by, &m.conflicts);

  // 3. Attribute tables per screen of 30 rows (for vertical scrolling).
  m.pages = std::min(2, (rows + 29) / 30);
  // A screen is 30 rows but an attribute block is 4, so the second screen starts at row 30, inside
  // the grid's block of rows 28 to 31. Its bytes are therefore packed afresh rather than copied
  // from the grid. Passing nullptr keeps mixed areas from being counted twice.
  m.pageAttributes.resize(static_cast<std::size_t>(m.pages) * 8 * m.attrCols);
  for (int p = 0; p < m.pages; ++p)
    for (int d = 0; d < 8; ++d)
      for (int bx = 0; bx < m.attrCols; ++bx)
        m.pageAttributes[static_cast<std::size_t>(8 * p + d) * m.attrCols + bx] =
            attribute_byte(m.palettes, cols, rows, 4 * bx, 30 * p + 4 * d, nullptr);

  // 4. Collision bitmap, rows padded to whole bytes.
  m.solidBpr = (cols + 7) / 8;
  m.solid.assign(static_cast<std::size_t>(m.solidBpr) * rows, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (solid_cells[static_cast<std::size_t>(r) * cols + c]) {
        // The leftmost cell is the highest bit: column 10 is byte 1, bit $20.
        m.solid[static_cast<std::size_t>(r) * m.solidBpr + (c >> 3)] |=
            static_cast<std::uint8_t>(0x80 >> (c & 7));
        ++m.solidCount;
      }

  // 5. Column dictionary: each distinct column of tile numbers once, in order of appearance.
  std::unordered_map<std::string, int> seen;
  std::vector<std::string> entries;
  m.colIndex.resize(static_cast<std::size_t>(cols));
  std::string column(static_cast<std::size_t>(rows), '\0');
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r)
      column[r] = static_cast<char>(m.tiles[static_cast<std::size_t>(r) * cols + c]);
    // emplace hands back the existing number for a column seen before. Columns A, B, A give the
    // indexes 0, 1, 0 and two entries.
    auto [it, inserted] = seen.emplace(column, static_cast<int>(entries.size()));
    if (inserted) entries.push_back(column);
    m.colIndex[c] = static_cast<std::uint8_t>(it->second);
  }
  m.dictCols = static_cast<int>(entries.size());
  // Stored row by row across the entries, so the tile at (c, r) is mapData[cols + r * dictCols +
  // colIndex[c]]. With 3 columns, 2 entries and index 0, row 1 is read at 3 + 2 + 0 = 5.
  m.dict.resize(static_cast<std::size_t>(rows) * m.dictCols);
  for (int k = 0; k < m.dictCols; ++k)
    for (int r = 0; r < rows; ++r)
      m.dict[static_cast<std::size_t>(r) * m.dictCols + k] = static_cast<std::uint8_t>(entries[k][r]);
  m.mapData = m.colIndex;
  m.mapData.insert(m.mapData.end(), m.dict.begin(), m.dict.end());
  m.mapLen = cols + rows * m.dictCols;

  // The first row of the map the camera starts on.
  m.rowBase = map_row_base(scene);
  return m;
}

int map_row_base(const SceneRecord& scene) {
  // With the spawn on row 40 of 60, 40 - 15 = 25 lies within 0 to 30 and is rounded down to 24.
  // Maps of 30 rows or fewer give 0. A multiple of 4 starts on a whole row of the attribute grid.
  int base = std::clamp(scene.spawn.r - 15, 0, std::max(0, scene.rows - 30));
  return base - base % 4;
}

}  // namespace tw
