#pragma once
// The program's one PNG writer (libspng): 8-bit RGBA or indexed colour, no gamma or colour-space
// chunk, written at a fast deflate level (pictures here are flat art or carry noisy data bits,
// where higher levels cost several times the time for a few per cent of size).
#include <cstdint>
#include <string>
#include <vector>

namespace tw::platform {

// rgba: height rows of width * 4 bytes, straight (non-premultiplied) alpha.
// Throws UserError "PNG 编码失败" when the encoder fails.
std::string png_rgba(const std::uint8_t* rgba, int width, int height);

// indices: height rows of width bytes into palette (at most 256 colours, 0xRRGGBB, opaque).
std::string png_indexed(const std::uint8_t* indices, int width, int height,
                        const std::vector<std::uint32_t>& palette);

}  // namespace tw::platform
