// The cartridge reader on pixels it did not write. The input is hidden as if it were a container
// (so the reader sees it unscrambled) into a picture, or, for short inputs, decides the picture's
// size: the reader must refuse with a user message or give back a ROM whose CRC-32 holds.
// The PNG header reader gets the raw bytes too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/publish/cartridge_data.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)tw::png_size(std::string(reinterpret_cast<const char*>(data), size));

  static std::vector<std::uint8_t> picture(std::size_t(tw::kCartWidth) * tw::kCartHeight * 4, 0x80);
  std::fill(picture.begin(), picture.end(), 0x80);
  int width = tw::kCartWidth, height = tw::kCartHeight;
  if (size >= 1 && data[0] == 0xFF && size >= 5) {  // a picture of another size
    width = data[1] | (data[2] << 8);
    height = data[3] | (data[4] << 8);
    if (std::size_t(width) * height * 4 > picture.size()) return 0;
  }
  const std::vector<std::uint8_t> container(data, data + std::min<std::size_t>(size, 1 << 16));
  try {
    tw::hide_container(picture, container);
  } catch (const tw::UserError&) {
    return 0;
  }
  try {
    const tw::UnpackedCartridge cart = tw::read_cartridge(picture.data(), width, height);
    if (cart.rom.empty() || tw::crc32(cart.rom.data(), cart.rom.size()) != cart.crc) std::abort();
  } catch (const tw::UserError&) {
  }
  return 0;
}
