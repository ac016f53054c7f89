/*
 * Lays the encoded scene data and the assembled engine code into one 32 KB program image and wraps
 * it as a .nes file. assemble_engine turns the parameters into code and symbols; rom_image takes
 * that result together with the RomContents and copies the blocks to their CPU addresses, then
 * fills the interrupt vectors from the symbols and adds the header. Bytes that no block covers
 * stay zero. Blocks are copied in sequence, so where two overlapped the later one would win.
 */
#include "core/publish/rom_image.h"

#include <algorithm>
#include <string>

#include "core/publish/generate_engine.h"
#include "core/publish/rom_contents.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

// The CPU address of the first image byte. $C000 therefore sits at offset $4000 of the image and,
// behind the 16-byte header, at $4010 of the file.
constexpr int kPrgBase = 0x8000;

class Prg {
 public:
  Prg() : bytes_(32768, 0) {}
  // Takes CPU addresses, not offsets. The caller has to keep the block between $8000 and $FFFF, as
  // the copy has no range check of its own.
  void put(int address, const std::uint8_t* data, std::size_t size) {
    std::copy(data, data + size, bytes_.begin() + (address - kPrgBase));
  }
  template <class C>
  void put(int address, const C& data) {
    put(address, data.data(), data.size());
  }
  // Low byte first, as the 6502 reads addresses: $8123 is stored as $23, $81.
  void word(int address, int value) {
    bytes_[static_cast<std::size_t>(address - kPrgBase)] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[static_cast<std::size_t>(address - kPrgBase + 1)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

AssemblyResult assemble_engine(const EngineParams& params) {
  AssemblyResult r = assemble(generate_engine(params), kPrgBase);
  if (r.bytes.size() > 8192)
    throw UserError("引擎代码过长（" + std::to_string(r.bytes.size()) + " 字节），越过了地图数据 $A000");
  return r;
}

std::vector<std::uint8_t> rom_image(const RomContents& rc, const AssemblyResult& engine) {
  const EngineParams& p = rc.params;
  Prg prg;
  // Repeated here because the result arrives as a parameter and need not have come from
  // assemble_engine. Exactly 8192 bytes still fit, ending at $9FFF.
  if (engine.bytes.size() > 8192)
    throw UserError("引擎代码过长（" + std::to_string(engine.bytes.size()) + " 字节），越过了地图数据 $A000");
  prg.put(kPrgBase, engine.bytes);
  prg.put(0xA000, rc.map.mapData);
  if (p.hudStrip) {
    prg.put(p.hudStrip->address, p.hudStrip->tiles);
    prg.put(p.hudStrip->address + static_cast<int>(p.hudStrip->tiles.size()), p.hudStrip->attributes);
  }
  prg.put(0xC000, rc.attributes);
  prg.put(0xC400, rc.map.solid);
  prg.put(0xC800, rc.animations.table);
  // Eight records of 8 bytes fill $C840 to $C87F.
  for (std::size_t i = 0; i < p.shooters.records.size() && i < 8; ++i)
    prg.put(0xC840 + static_cast<int>(8 * i), p.shooters.records[i]);
  prg.put(kPopupBase, p.popups.bytes.data(), std::min<std::size_t>(p.popups.bytes.size(), kPopupAreaSize));
  for (int t = 0; t < kEntityTableCount; ++t) {
    const auto& table = rc.entities.tables[static_cast<std::size_t>(t)];
    prg.put(entity_table_address(t), table.data(), std::min<std::size_t>(table.size(), 64));
  }
  prg.put(0xD780, rc.varinit);
  prg.put(0xD7A0, rc.acttab);
  // The room is $FF00 - $D800 = 9984 bytes; an 8 KB pattern image ends just before $F800.
  if (0xD800 + rc.chr.size() > 0xFF00) throw UserError("图案数据越过了调色板区，PRG 布局需要调整");
  prg.put(0xD800, rc.chr);
  if (p.audio.hasAudio) {
    if (kAudioBase + p.audio.bytes.size() > kAudioEnd)
      throw UserError("音乐数据越过了调色板区，PRG 布局需要调整");
    prg.put(kAudioBase, p.audio.bytes);
  }
  prg.put(0xFF00, rc.palettes);
  // The signature: one byte per character (its code AND 255, so the middle dot is $B7).
  const std::string sign = "TILWICK WORKSHOP ";
  std::vector<std::uint8_t> signature(sign.begin(), sign.end());
  signature.push_back(0xB7);
  for (char c : std::string(" TLW01A")) signature.push_back(static_cast<std::uint8_t>(c));
  prg.put(0xFF20, signature);

  // Looks up a label's address in the assembled symbols; a missing one stops the export, since the
  // CPU would have no valid place to jump to.
  auto vector_of = [&](const char* name) {
    auto it = engine.symbols.find(name);
    if (it == engine.symbols.end()) throw UserError("引擎缺少中断向量符号（nmi / reset / irq）");
    return static_cast<int>(it->second);
  };
  const int nmi = vector_of("nmi"), reset = vector_of("reset"), irq = vector_of("irq");
  prg.word(0xFFFA, nmi);
  prg.word(0xFFFC, reset);
  prg.word(0xFFFE, irq);

  std::vector<std::uint8_t> rom(kRomSize, 0);
  rom[0] = 'N';
  rom[1] = 'E';
  rom[2] = 'S';
  rom[3] = 0x1A;
  rom[4] = 2;                            // 2 x 16 KB of PRG
  rom[5] = 0;                            // no CHR ROM: 8 KB of CHR RAM
  // Header bytes not set here stay 0, which also selects mapper 0. Bit 0 of byte 6 set means
  // vertical mirroring, giving two different screens side by side for horizontal scrolling.
  rom[6] = p.scrollMode == "y" ? 0 : 1;  // vertical scrolling mirrors horizontally
  std::copy(prg.bytes().begin(), prg.bytes().end(), rom.begin() + 16);
  return rom;
}

}  // namespace tw
