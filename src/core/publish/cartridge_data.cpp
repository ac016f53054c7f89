/*
 * Hides a ROM in the low bits of a cartridge picture and reads it back. cartridge_container wraps
 * the ROM in a header with length, CRC and title; hide_container scrambles those bytes and spreads
 * them over the pixels outside the reserved rectangles, and read_cartridge reverses both steps.
 * Writer and reader must agree on pixel order, bit order and key stream, so for_usable_pixels and
 * KeyStream serve both. A change to any of these, or to the reserved rectangles, makes existing
 * pictures unreadable.
 */
#include "core/publish/cartridge_data.h"

#include <array>
#include <cmath>

#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kCartWidth) * kCartHeight;

// The usable stretches of one row: [x0, x1) pieces around the reserved rectangles.
struct Span {
  int x0, x1;
};

// Starts with the full row and cuts out each rectangle that crosses it. A rectangle at x 100 and
// 50 wide turns [0, 1600) into [0, 100) and [150, 1600). One that lies wholly beside a piece
// leaves that piece whole, and a covered piece vanishes.
std::vector<Span> row_spans(int y) {
  std::vector<Span> spans{{0, kCartWidth}};
  for (const CartRect& r : kCartReserved) {
    if (y < r.y || y >= r.y + r.h) continue;
    std::vector<Span> next;
    for (const Span& s : spans) {
      if (r.x > s.x0) next.push_back({s.x0, std::min(s.x1, r.x)});
      if (r.x + r.w < s.x1) next.push_back({std::max(s.x0, r.x + r.w), s.x1});
    }
    spans = std::move(next);
  }
  return spans;
}

// Every row's spans, computed once.
const std::vector<std::vector<Span>>& all_spans() {
  // Initialised on first use, which C++ makes thread-safe, and shared by all later calls.
  static const std::vector<std::vector<Span>> rows = [] {
    std::vector<std::vector<Span>> out;
    out.reserve(kCartHeight);
    for (int y = 0; y < kCartHeight; ++y) out.push_back(row_spans(y));
    return out;
  }();
  return rows;
}

// Visits usable pixels in order, giving each one's byte offset, until fn returns false.
template <class Fn>
void for_usable_pixels(Fn&& fn) {
  const auto& rows = all_spans();
  for (int y = 0; y < kCartHeight; ++y)
    for (const Span& s : rows[static_cast<std::size_t>(y)])
      for (int x = s.x0; x < s.x1; ++x)
        if (!fn((static_cast<std::size_t>(y) * kCartWidth + static_cast<std::size_t>(x)) * 4)) return;
}

// A linear congruential generator whose state wraps at 32 bits. Bits 16-23 are used because the
// low bits of such a generator repeat quickly. Each container byte takes exactly one value, so
// reader and writer stay in step only if no byte is skipped.
class KeyStream {
 public:
  std::uint8_t next() {
    state_ = state_ * kCartKeyMultiplier + kCartKeyIncrement;
    return static_cast<std::uint8_t>((state_ >> 16) & 0xFF);
  }

 private:
  std::uint32_t state_ = kCartKeySeed;
};

// Table for the reflected CRC-32 with polynomial 0xEDB88320, as used by PNG and ZIP.
const std::array<std::uint32_t, 256>& crc_table() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Little-endian, matching get32: 0x8010 is stored as 10 80 00 00.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + static_cast<std::size_t>(i)];
  return v;
}

// Reads `count` scrambled bytes starting at container byte `first` (bytes before it are
// skipped but still step the key).
class BitReader {
 public:
  explicit BitReader(const std::uint8_t* rgba) : rgba_(rgba) {}
  std::vector<std::uint8_t> read(std::size_t count) {
    // Successive calls continue where the last one stopped, since key_, k_ and pixel_ persist.
    // count must be at least 1, because the end is tested only after a byte has been stored.
    std::vector<std::uint8_t> out(count, 0);
    std::size_t done = 0;
    std::uint8_t acc = 0;
    int bits = 0;
    std::size_t pixel = 0;
    for_usable_pixels([&](std::size_t at) {
      // Walks past pixels that earlier reads used up; the visitor always starts from the top of
      // the picture.
      if (pixel++ < pixel_) return true;
      // Resumes inside a pixel when the last byte ended there: after 2 bytes k_ is 16, so reading
      // goes on in pixel 1 at h = 7. Later pixels begin at 0, as k_ is then a multiple of 9.
      for (int h = static_cast<int>(k_ % 9); h < 9; ++h) {
        const int bit = (rgba_[at + static_cast<std::size_t>(h / 3)] >> (h % 3)) & 1;
        acc = static_cast<std::uint8_t>((acc << 1) | bit);
        ++k_;
        if (++bits == 8) {
          out[done++] = acc ^ key_.next();
          acc = 0;
          bits = 0;
          if (done == count) {
            pixel_ = k_ / 9;
            return false;
          }
        }
      }
      return true;
    });
    return out;
  }

 private:
  const std::uint8_t* rgba_;
  KeyStream key_;
  std::size_t k_ = 0;      // next bit
  std::size_t pixel_ = 0;  // pixel holding the next bit
};

[[noreturn]] void damaged(const char* what) {
  throw UserError(std::string("卡带图数据损坏：") + what);
}

}  // namespace

// Subtracting whole areas is right only while the reserved rectangles lie inside the picture and
// do not overlap; otherwise this count and the spans would differ.
std::size_t cartridge_usable_pixels() {
  std::size_t n = kPixels;
  for (const CartRect& r : kCartReserved) n -= static_cast<std::size_t>(r.w) * r.h;
  return n;
}

// Each usable pixel carries 9 bits, three in each of red, green and blue. The result is the
// largest ROM in bytes, with the header already taken off.
std::size_t cartridge_capacity() {
  return cartridge_usable_pixels() * 9 / 8 - kCartHeaderSize;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  const auto& t = crc_table();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Below 1 MiB the size is rounded up to whole KB, so 1025 bytes read "2 KB"; above it one decimal
// is shown, so 1572864 bytes read "1.5 MB".
std::string cart_size_text(std::size_t n) {
  if (n < 1048576) return std::to_string((n + 1023) / 1024) + " KB";
  return js::to_fixed(static_cast<double>(n) / 1048576.0, 1) + " MB";
}

std::vector<std::uint8_t> cartridge_container(const std::vector<std::uint8_t>& rom,
                                              const std::string& title) {
  if (rom.empty()) throw UserError("没有可编码的游戏数据");
  if (rom.size() > cartridge_capacity())
    throw UserError("游戏包约 " + std::to_string((rom.size() + 1023) / 1024) + " KB，超过卡带图容量上限（" +
                    cart_size_text(cartridge_capacity()) + "）");
  std::vector<std::uint8_t> out(kCartHeaderSize + rom.size(), 0);
  out[0] = 'F';
  out[1] = 'C';
  out[2] = 'G';
  out[3] = '3';
  out[4] = kCartVersion;
  put32(out, 5, static_cast<std::uint32_t>(rom.size()));
  // Covers the ROM alone; neither the title nor the rest of the header is checked by it.
  put32(out, 9, crc32(rom.data(), rom.size()));
  // The cut is by bytes and may split a UTF-8 character, which read_cartridge removes again.
  const std::size_t length = std::min<std::size_t>(title.size(), kCartTitleMax);
  out[13] = static_cast<std::uint8_t>(length);
  std::copy(title.begin(), title.begin() + static_cast<std::ptrdiff_t>(length), out.begin() + 14);
  std::copy(rom.begin(), rom.end(), out.begin() + kCartHeaderSize);
  return out;
}

// Changes rgba in place. The buffer must be exactly the cartridge picture at 4 bytes a pixel;
// alpha is never written, and pixels after the last container bit keep their colours.
void hide_container(std::vector<std::uint8_t>& rgba, const std::vector<std::uint8_t>& container) {
  if (rgba.size() != kPixels * 4) throw UserError("数据超出卡带图容量");
  if (container.size() * 8 > cartridge_usable_pixels() * 9) throw UserError("数据超出卡带图容量");
  KeyStream key;
  std::size_t byte = 0;
  int bit = 7;  // most significant first
  std::uint8_t current = container.empty() ? 0 : container[0] ^ key.next();
  for_usable_pixels([&](std::size_t at) {
    for (int h = 0; h < 9; ++h) {
      if (byte == container.size()) return false;
      const int value = (current >> bit) & 1;
      // h / 3 picks the channel and h % 3 the bit in it: h = 4 is bit 1 of green.
      std::uint8_t& channel = rgba[at + static_cast<std::size_t>(h / 3)];
      const int shift = h % 3;
      channel = static_cast<std::uint8_t>((channel & ~(1 << shift)) | (value << shift));
      if (--bit < 0) {
        bit = 7;
        // The key advances only when a further byte exists, one step per byte as in BitReader.
        if (++byte < container.size()) current = container[byte] ^ key.next();
      }
    }
    return byte < container.size();
  });
}

std::string not_a_cartridge_size(int width, int height) {
  return "不是卡带图：图片尺寸 " + std::to_string(width) + "×" + std::to_string(height) +
         "，卡带图是 1600×1140";
}

// rgba must hold width × height pixels of 4 bytes, since only the dimensions can be checked. Size,
// marker and version are tested first, so an ordinary picture gets a specific message before
// anything is called damaged.
UnpackedCartridge read_cartridge(const std::uint8_t* rgba, int width, int height) {
  if (width != kCartWidth || height != kCartHeight) throw UserError(not_a_cartridge_size(width, height));
  // One reader serves both reads: the ROM starts at the bit and key step where the header ended.
  BitReader reader(rgba);
  const std::vector<std::uint8_t> head = reader.read(kCartHeaderSize);
  if (head[0] != 'F' || head[1] != 'C' || head[2] != 'G' || head[3] != '3')
    throw UserError("不是卡带图：没有 FCG3 标记");
  if (head[4] != kCartVersion)
    throw UserError("卡带图版本 " + std::to_string(head[4]) + " 不支持（只认版本 " +
                    std::to_string(kCartVersion) + "）");
  const std::uint32_t length = get32(head, 5);
  const std::uint32_t crc = get32(head, 9);
  const int title_length = head[13];
  // The length is checked before anything is sized by it.
  if (length == 0 || length > cartridge_capacity() || title_length > kCartTitleMax) damaged("长度不对");
  UnpackedCartridge out;
  out.rom = reader.read(length);
  out.crc = crc32(out.rom.data(), out.rom.size());
  if (out.crc != crc) damaged("CRC32 不符");
  std::string title(head.begin() + 14, head.begin() + 14 + title_length);
  // Drop a character cut at the 64th byte, then anything still invalid.
  std::size_t end = title.size();
  // Steps back over continuation bytes so that title[lead - 1] is the last character's first byte.
  // For a title ending in E4 B8, E4 needs 3 bytes but only 2 remain, so both are dropped.
  std::size_t lead = end;
  while (lead > 0 && end - lead < 4 && (static_cast<unsigned char>(title[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0) {
    const auto c = static_cast<unsigned char>(title[lead - 1]);
    const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (need > 1 && end - (lead - 1) < need) title.resize(lead - 1);
  }
  out.title = js::sanitize_utf8(title);
  return out;
}

// Reads the dimensions from the first 24 bytes without decoding: an 8-byte signature, chunk
// length, "IHDR", then big-endian width at 16 and height at 20. Values that do not fit a signed
// int give nullopt; zero is passed on.
std::optional<std::pair<int, int>> png_size(const std::string& bytes) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) != sig[i]) return std::nullopt;
  if (bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
  auto be = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  const std::uint32_t w = be(16), h = be(20);
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace tw
