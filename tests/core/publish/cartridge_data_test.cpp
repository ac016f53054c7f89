// The game hidden in a cartridge picture: the container, its key stream (pinned: readers
// elsewhere use the same constants), the bits around the reserved rectangles and the reader's
// refusals.
#include "core/publish/cartridge_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/util/user_error.h"

namespace tw {
namespace {

// Repeatable test data. The i / 251 term breaks the 256-byte cycle that i * 37 alone would have:
// byte 0 is 0 but byte 256 is 1, so data shifted by a whole page is noticed.
std::vector<std::uint8_t> some_rom(std::size_t n) {
  std::vector<std::uint8_t> rom(n);
  for (std::size_t i = 0; i < n; ++i) rom[i] = static_cast<std::uint8_t>((i * 37 + i / 251) & 0xFF);
  return rom;
}

// A drawn picture: every channel some value, alpha opaque.
std::vector<std::uint8_t> canvas() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kCartWidth) * kCartHeight * 4);
  for (std::size_t i = 0; i < px.size(); ++i)
    px[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>((i * 7) & 0xFF);
  return px;
}

// Returns the refusal's text, or an empty string if fn was accepted. Exceptions of another type
// pass through and fail the test.
std::string message_of(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

TEST(CartridgeData, CapacityCrcAndSizeText) {
  EXPECT_EQ(cartridge_usable_pixels(), 1515608u);
  // Nine bits fit in a usable pixel: 1515608 × 9 / 8 = 1705059 bytes, less 78 for 14 fixed bytes
  // and a title of up to 64.
  EXPECT_EQ(cartridge_capacity(), 1704981u);
  const auto rom = some_rom(32784);
  // The standard check value of the zlib / PNG CRC-32.
  const std::string check = "123456789";
  EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  EXPECT_EQ(crc32(rom.data(), 0), 0u);
  // Kilobytes round up: 32784 / 1024 is just over 32 and shows as 33.
  EXPECT_EQ(cart_size_text(32784), "33 KB");
  EXPECT_EQ(cart_size_text(cartridge_capacity()), "1.6 MB");
  EXPECT_EQ(cart_size_text(1024), "1 KB");
  // One byte more than the capacity, the smallest ROM that must be refused.
  EXPECT_EQ(message_of([] { cartridge_container(some_rom(1704982), "x"); }),
            "游戏包约 1666 KB，超过卡带图容量上限（1.6 MB）");
  EXPECT_EQ(message_of([] { cartridge_container({}, "x"); }), "没有可编码的游戏数据");
}

TEST(CartridgeData, ContainerLayoutAndTitles) {
  const auto rom = some_rom(100);
  const auto c = cartridge_container(rom, std::string(70, 'A'));
  // 14 fixed bytes, the title cut from 70 to 64, then 100 bytes of ROM. The fixed part is the
  // marker (0–3), version (4), length (5–8), CRC (9–12) and title length (13), with numbers stored
  // low byte first.
  ASSERT_EQ(c.size(), 178u);
  EXPECT_EQ(std::string(c.begin(), c.begin() + 4), "FCG3");
  EXPECT_EQ(c[4], 5);
  EXPECT_EQ(c[5], 100);
  EXPECT_EQ(c[13], 64);
  EXPECT_EQ(std::vector<std::uint8_t>(c.begin() + 78, c.end()), rom);
  const std::uint32_t crc = crc32(rom.data(), rom.size());
  // The top byte is cast before the shift, because as an int it could run into the sign bit.
  EXPECT_EQ(c[9] | (c[10] << 8) | (c[11] << 16) | (static_cast<std::uint32_t>(c[12]) << 24), crc);
}

TEST(CartridgeData, KeyStreamIsPinned) {
  // The first hidden bits of a zero container are the key stream itself: a change of the
  // seed, multiplier or increment breaks every picture already made.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kCartWidth) * kCartHeight * 4, 0);
  hide_container(px, std::vector<std::uint8_t>(4, 0));
  std::uint32_t state = 0x7C3A9E15u;
  std::vector<int> bits;
  for (int i = 0; i < 4; ++i) {
    // The key byte is bits 16–23 of the state after the step, so the seed itself is never used as
    // a key. Its bits are hidden highest first.
    state = state * 1664525u + 1013904223u;
    const int key = (state >> 16) & 0xFF;
    for (int b = 7; b >= 0; --b) bits.push_back((key >> b) & 1);
  }
  for (std::size_t k = 0; k < bits.size(); ++k) {
    // A pixel carries three bits in each of red, green and blue, lowest bit first. Bit 10 lands in
    // pixel 1, red, bit 1. Dividing k directly works because these 32 bits use pixels 0 to 3,
    // which lie outside the reserved rectangles.
    const std::size_t pixel = k / 9, h = k % 9;
    EXPECT_EQ((px[pixel * 4 + h / 3] >> (h % 3)) & 1, bits[k]) << k;
  }
  EXPECT_EQ(kCartKeySeed, 0x7C3A9E15u);
  EXPECT_EQ(kCartKeyMultiplier, 1664525u);
  EXPECT_EQ(kCartKeyIncrement, 1013904223u);
}

TEST(CartridgeData, RoundTripKeepsReservedPixelsAndAlpha) {
  const auto drawn = canvas();
  auto px = drawn;
  const auto rom = some_rom(32784);
  hide_container(px, cartridge_container(rom, "我的游戏.nes"));
  for (std::size_t i = 0; i < px.size(); ++i) {
    const std::size_t pixel = i / 4;
    const int x = static_cast<int>(pixel % kCartWidth), y = static_cast<int>(pixel / kCartWidth);
    bool reserved = false;
    for (const CartRect& r : kCartReserved)
      reserved = reserved || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
    // ASSERT rather than EXPECT: the loop covers over seven million bytes, and one mistake could
    // otherwise print a message for a great many of them.
    if (reserved || i % 4 == 3) {
      ASSERT_EQ(px[i], drawn[i]) << x << "," << y;
    } else {
      ASSERT_EQ(px[i] & 0xF8, drawn[i] & 0xF8);  // only the three low bits change
    }
  }
  const UnpackedCartridge back = read_cartridge(px.data(), kCartWidth, kCartHeight);
  EXPECT_EQ(back.rom, rom);
  EXPECT_EQ(back.title, "我的游戏.nes");
}

TEST(CartridgeData, ChineseTitleCutInsideACharacter) {
  std::string title;
  for (int i = 0; i < 30; ++i) title += "游";  // 90 bytes: cut at 64 = 21 characters + 1 byte
  auto px = canvas();
  const auto c = cartridge_container(some_rom(10), title);
  // The container keeps the dangling byte and counts it; it is the reader that drops the
  // incomplete character.
  EXPECT_EQ(c[13], 64);
  hide_container(px, c);
  std::string want;
  for (int i = 0; i < 21; ++i) want += "游";
  EXPECT_EQ(read_cartridge(px.data(), kCartWidth, kCartHeight).title, want);
}

TEST(CartridgeData, DamagedPicturesAreRefused) {
  const auto rom = some_rom(500);
  const auto good = cartridge_container(rom, "t");
  // Damage is done to the container before hiding, so the reader meets it after undoing the key
  // stream and each case reaches the check it is meant for.
  auto hidden = [&](std::vector<std::uint8_t> container) {
    auto px = canvas();
    hide_container(px, container);
    return px;
  };
  auto read = [](const std::vector<std::uint8_t>& px) {
    return message_of([&] { read_cartridge(px.data(), kCartWidth, kCartHeight); });
  };
  EXPECT_EQ(message_of([] {
              std::vector<std::uint8_t> px(40);
              read_cartridge(px.data(), 10, 1);
            }),
            "不是卡带图：图片尺寸 10×1，卡带图是 1600×1140");
  EXPECT_EQ(read(canvas()), "不是卡带图：没有 FCG3 标记");
  auto v = good;
  v[4] = 4;
  EXPECT_EQ(read(hidden(v)), "卡带图版本 4 不支持（只认版本 5）");
  // No data, one byte over the capacity, and the largest 32-bit value, which would wrap around if
  // a header size were added in 32 bits.
  for (std::uint32_t length : {0u, 1704982u, 0xFFFFFFFFu}) {
    v = good;
    for (int i = 0; i < 4; ++i)
      v[5 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    EXPECT_EQ(read(hidden(v)), "卡带图数据损坏：长度不对") << length;
  }
  v = good;
  v[13] = 65;
  EXPECT_EQ(read(hidden(v)), "卡带图数据损坏：长度不对");
  v = good;
  // The title is one byte, so byte 100 lies in the ROM data. The header stays valid and the
  // checksum alone can reveal the change.
  v[100] ^= 1;
  EXPECT_EQ(read(hidden(v)), "卡带图数据损坏：CRC32 不符");
}

}  // namespace
}  // namespace tw
