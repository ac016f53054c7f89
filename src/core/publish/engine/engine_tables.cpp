// Tables at the end of the program: the collision bitmap's row offsets (the hot cell test reads
// them instead of multiplying), bit masks and the players' start columns. The map and the
// attribute grid are walked row by row from one multiplication (rowptr, attrptr), so they
// need no tables here.
#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

void word_tables(EngineText& out, const char* lo, const char* hi, int count, int base, int step) {
  std::vector<std::uint8_t> low, high;
  low.reserve(static_cast<std::size_t>(count));
  high.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    int v = base + r * step;
    low.push_back(static_cast<std::uint8_t>(v & 0xFF));
    high.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  out.table(lo, low);
  out.table(hi, high);
}

}  // namespace

void emit_tables(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 表 ============");
  out.line("; 每个世界行的实心位在 PRG 里的地址（$c400 + 行 × solidBpr）");
  word_tables(out, "srowLo", "srowHi", p.rows, 0xC400, p.solidBpr);
  out.table("masktab", {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01});
  out.line("; 两个玩家的出生 x");
  out.table("plx0L", {static_cast<std::uint8_t>(p.spawnX & 0xFF), static_cast<std::uint8_t>(l.p2x & 0xFF)});
  out.table("plx0H", {static_cast<std::uint8_t>(p.spawnX >> 8), static_cast<std::uint8_t>(l.p2x >> 8)});
}

}  // namespace tw::engine
