#pragma once
// QR codes (ISO/IEC 18004) through libqrencode: byte mode, error correction level M, the
// smallest version that holds the text.
#include <string>
#include <vector>

namespace tw::platform {

struct QrMatrix {
  int size = 0;            // modules per side, without the quiet zone
  std::vector<bool> dark;  // size * size, row by row
  bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * size + x]; }
};

// Throws UserError "二维码生成失败" when the text does not fit any version.
QrMatrix qr_encode(const std::string& text);

}  // namespace tw::platform
