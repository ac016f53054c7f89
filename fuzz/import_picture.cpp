// Any pixels and any file name through the picture importer: never a crash, always an 8 x 8
// grid or a refusal.
#include "core/model/import_picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  tw::RgbaPicture pic;
  pic.width = data[0] % 40;
  pic.height = data[1] % 40;
  std::size_t name_len = data[2] % 48;
  data += 3;
  size -= 3;
  std::string name(reinterpret_cast<const char*>(data), std::min(size, name_len));
  data += name.size();
  size -= name.size();
  pic.rgba.assign(std::size_t(pic.width) * pic.height * 4, 0);
  for (std::size_t i = 0; i < pic.rgba.size() && size; ++i) pic.rgba[i] = data[i % size];
  tw::Palettes pal;
  pal.bg = {{15, 0, 16, 32}, {15, 22, 39, 48}};  // two palettes: the others fall back to palette 0
  pal.spr = {};
  try {
    for (const char* kind : {"bg", "spr"}) {
      tw::ImportedPicture out = tw::import_picture(pic, name, pal, kind);
      if (out.pixels.size() != 8 || out.name.empty()) std::abort();
      for (const auto& row : out.pixels)
        if (row.size() != 8) std::abort();
    }
  } catch (const tw::UserError&) {
    if (pic.width && pic.height) std::abort();
  }
  return 0;
}
