#pragma once
// The game hidden in a cartridge picture: a small container (magic "FCG3", version 5, length,
// CRC-32, title, the .nes file) scrambled by a fixed key stream and spread over the three low
// bits of red, green and blue of every pixel outside two reserved rectangles. Readers outside
// this program use the same constants, so they are the format and never change.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

inline constexpr int kCartWidth = 1600, kCartHeight = 1140;
inline constexpr int kCartHeaderSize = 78;
inline constexpr int kCartVersion = 5;
inline constexpr int kCartTitleMax = 64;

// The key stream: state = state * multiplier + increment (mod 2^32), stepped before each byte;
// the key byte is bits 16-23 of the new state.
inline constexpr std::uint32_t kCartKeySeed = 0x7C3A9E15u;
inline constexpr std::uint32_t kCartKeyMultiplier = 1664525u;
inline constexpr std::uint32_t kCartKeyIncrement = 1013904223u;

struct CartRect {
  int x, y, w, h;
};
// No data is hidden inside these (the screen and the QR code).
inline constexpr CartRect kCartReserved[2] = {{541, 243, 518, 486}, {1193, 797, 238, 238}};

// Usable pixels (1 515 608) and the payload capacity in bytes (1 704 981).
std::size_t cartridge_usable_pixels();
std::size_t cartridge_capacity();

// The common reflected CRC-32 (zlib, PNG).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

// "{ceil(n / 1024)} KB" below 1 MiB, else "{n / 1 MiB, one decimal} MB".
std::string cart_size_text(std::size_t n);

// The container of a ROM with its title (cut to 64 bytes). Throws UserError
// "没有可编码的游戏数据" or "游戏包约 {n} KB，超过卡带图容量上限（1.6 MB）".
std::vector<std::uint8_t> cartridge_container(const std::vector<std::uint8_t>& rom, const std::string& title);

// Scrambles the container and writes its bits into an RGBA buffer of 1600 x 1140 (4 bytes per
// pixel). Throws UserError "数据超出卡带图容量" when it does not fit.
void hide_container(std::vector<std::uint8_t>& rgba, const std::vector<std::uint8_t>& container);

struct UnpackedCartridge {
  std::string title;  // valid UTF-8 (an incomplete tail dropped)
  std::vector<std::uint8_t> rom;
  std::uint32_t crc = 0;
};

// Reads the game back from the pixels. Throws UserError with the reason: the size, the missing
// magic, an unknown version, a bad length or CRC.
UnpackedCartridge read_cartridge(const std::uint8_t* rgba, int width, int height);

// Width and height from a PNG's header, without decoding; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> png_size(const std::string& bytes);

// "不是卡带图：图片尺寸 {w}×{h}，卡带图是 1600×1140"
std::string not_a_cartridge_size(int width, int height);

}  // namespace tw
