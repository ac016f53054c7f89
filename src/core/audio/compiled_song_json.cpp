/*
 * Copies a compiled song into a JSON object, each grid row becoming an inner array of its bytes
 * widened to int; the tempo, being a double, goes through json_number, unlike the integer fields.
 */
#include "core/audio/compiled_song_json.h"

#include "core/model/json_text.h"

namespace tw {
Json compiled_song_to_json(const CompiledSong& song) {
  Json rows = Json::array();
  for (const auto& row : song.rows) {
    Json r = Json::array();
    for (std::uint8_t b : row) r.push_back(static_cast<int>(b));
    rows.push_back(std::move(r));
  }
  Json j = Json::object();
  j["kind"] = song.kind;
  j["steps"] = song.steps;
  j["asked"] = song.asked;
  j["truncated"] = song.truncated;
  j["rows"] = std::move(rows);
  j["tempo"] = json_number(song.tempo);
  j["loop"] = song.loop;
  j["duty1"] = song.duty1;
  j["duty2"] = song.duty2;
  j["vol1"] = song.vol1;
  j["vol2"] = song.vol2;
  return j;
}
}  // namespace tw
