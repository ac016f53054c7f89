#include "core/publish/status_bar_encoder.h"

#include "core/publish/scene_map_encoder.h"
#include "core/util/user_error.h"

namespace tw {

std::optional<HudEncoding> encode_status_bar(const ProjectDocument&, const SceneRecord&, const HudOptions&) {
  // Filled in with the shared window text rules.
  return std::nullopt;
}

StatusStrip encode_status_strip(const HudEncoding& hud, const SceneMapData& map, int cols, int rows) {
  StatusStrip s;
  s.address = 0xA000 + map.mapLen;
  s.rows = hud.rows;
  const int size = 32 * s.rows + 8;
  if (s.address + size > 0xC000)
    throw UserError("状态栏数据放不进地图段之后的空间（地图 " + std::to_string(cols) + "×" + std::to_string(rows) +
                    " 太大）");
  auto glyph = [&](const std::string& ch) {
    auto it = hud.glyphOf.find(ch);
    return it == hud.glyphOf.end() ? 0 : it->second;
  };
  s.tiles.assign(static_cast<std::size_t>(32 * s.rows), static_cast<std::uint8_t>(hud.tileBase + glyph(" ")));
  for (const HudSlot& slot : hud.slots) {
    if (slot.c < 0 || slot.c >= 32 || slot.r < 0 || slot.r >= s.rows) continue;
    // Digit slots use the digit glyphs, which always follow the text's own glyphs.
    const int g = slot.digit >= 0 && !slot.ch.empty() ? hud.digitBase + (slot.ch[0] - '0') : glyph(slot.ch);
    s.tiles[static_cast<std::size_t>(slot.r * 32 + slot.c)] = static_cast<std::uint8_t>(hud.tileBase + g);
    if (slot.digit >= 0) s.digitOffsets.push_back(slot.r * 32 + slot.c);
  }
  const int pal = hud.palette & 3;
  for (int v = 0; v < 8; ++v) {
    // Past the map's attribute row the map contributes nothing.
    const int map_byte = v < map.attrCols ? map.attributes[static_cast<std::size_t>(v)] : 0;
    s.attributes.push_back(static_cast<std::uint8_t>((map_byte & 0xF0) | pal | (pal << 2)));
  }
  return s;
}

}  // namespace tw
