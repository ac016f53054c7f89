#pragma once
// The compiled step grid that the preview, the play-test and the ROM all play.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {
struct AudioRecord;

struct CompiledSong {
  std::string kind = "bgm";  // "bgm" or "sfx"
  int steps = 1;             // rows in the grid: the length clamped to 1..step limit
  int asked = 0;             // the length as written
  bool truncated = false;    // asked > step limit
  // One row per step: music rows are p1, p2, tri, drum; effect rows are p1, drum.
  std::vector<std::vector<std::uint8_t>> rows;
  double tempo = 8;  // frames per step (an effect's speed is kept as stored, 1..20)
  bool loop = true;
  int duty1 = 2, duty2 = 1, vol1 = 10, vol2 = 7;
};

CompiledSong compile_song(const AudioRecord& record);
}  // namespace tw
