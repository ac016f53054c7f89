#include "core/model/project_reader.h"

#include "core/util/jsnum.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "core/util/user_error.h"

namespace tw::load {
namespace {
struct SyntaxError {};

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
// Bit 7 of each byte of v that is zero (exact for the lowest such byte).
constexpr std::uint64_t zero_bytes(std::uint64_t v) {
  return (v - kOnes) & ~v & kHighs;
}
// Lowest byte of the eight at p that ends a plain text run: a quote, a backslash or a control
// character; 8 when there is none.
inline unsigned plain_run(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  std::uint64_t stop =
      zero_bytes(v ^ (kOnes * '"')) | zero_bytes(v ^ (kOnes * '\\')) | ((v - kOnes * 0x20) & ~v & kHighs);
  return stop ? static_cast<unsigned>(std::countr_zero(stop)) / 8 : 8;
}

constexpr char kSpaces[64] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Where a value sits, so the reader knows which arrays are scene tiles.
enum class Place { Other, Root, Scenes, Scene, Tiles };

class Reader {
 public:
  Reader(std::string_view text, ParsedProject& out)
      : p_(text.data()), end_(text.data() + text.size()), out_(out) {}

  void read_document() {
    skip_space();
    read_value(out_.root, Place::Root);
    skip_space();
    if (p_ != end_) throw SyntaxError{};
  }

 private:
  const char* begin_;
  const char* p_;
  const char* end_;
  ParsedProject& out_;
  int depth_ = 0;
  // Open-addressing table of the distinct tile texts: slot -> index + 1 (0 = empty).
  std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(256, 0);
  std::vector<std::uint32_t> hashes_;
  std::string scratch_;

  static bool all_spaces(const char* p, std::size_t n) {
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      if (v != kOnes * ' ') return false;
    }
    for (; n; ++p, --n)
      if (*p != ' ') return false;
    return true;
  }

  void skip_space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  char peek() const {
    if (p_ == end_) throw SyntaxError{};
    return *p_;
  }
  void expect(char ch) {
    if (p_ == end_ || *p_ != ch) throw SyntaxError{};
    ++p_;
  }
  void enter() {
    if (++depth_ > kMaxJsonDepth) throw SyntaxError{};
  }

  void read_value(Json& out, Place place) {
    switch (peek()) {
      case '{':
        read_object(out, place);
        return;
      case '[':
        read_array(out, place);
        return;
      case '"': {
        std::string s;
        read_string(s);
        out = std::move(s);
        return;
      }
      case 't':
        literal("true"), out = true;
        return;
      case 'f':
        literal("false"), out = false;
        return;
      case 'n':
        literal("null"), out = nullptr;
        return;
      default:
        read_number(out);
        return;
    }
  }

  void literal(const char* word) {
    std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) throw SyntaxError{};
    p_ += n;
  }

  void read_object(Json& out, Place place) {
    enter();
    ++p_;
    std::vector<std::pair<std::string, Json>> members;
    std::unordered_map<std::string, std::size_t> index;  // only for large objects
    skip_space();
    if (peek() == '}') {
      ++p_;
    } else {
      for (;;) {
        skip_space();
        if (peek() != '"') throw SyntaxError{};
        std::string key;
        read_string(key);
        skip_space();
        expect(':');
        skip_space();
        Place inner = Place::Other;
        if (place == Place::Root && key == "scenes") inner = Place::Scenes;
        if (place == Place::Scene && key == "tiles") inner = Place::Tiles;
        Json value;
        read_value(value, inner);
        // A repeated key keeps its first place and takes the last value.
        std::size_t found = members.size();
        if (members.size() < 16) {
          for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].first == key) found = i;
        } else {
          if (index.empty())
            for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
          auto [it, fresh] = index.emplace(key, members.size());
          if (!fresh) found = it->second;
        }
        if (found < members.size())
          members[found].second = std::move(value);
        else
          members.emplace_back(std::move(key), std::move(value));
        skip_space();
        if (peek() == ',') {
          ++p_;
          continue;
        }
        expect('}');
        break;
      }
    }
    out = Json(Json::value_t::object);
    auto& map = out.get_ref<Json::object_t&>();
    auto& items = static_cast<std::vector<Json::object_t::value_type>&>(map);
    items.reserve(members.size());
    for (auto& [k, v] : members) items.emplace_back(std::move(k), std::move(v));
    --depth_;
  }

  void read_array(Json& out, Place place) {
    enter();
    ++p_;
    if (place == Place::Tiles) {
      read_tiles(out);
      --depth_;
      return;
    }
    const Place inner = place == Place::Scenes ? Place::Scene : Place::Other;
    out = Json(Json::value_t::array);
    auto& items = out.get_ref<Json::array_t&>();
    skip_space();
    if (peek() == ']') {
      ++p_;
    } else {
      for (;;) {
        skip_space();
        items.emplace_back();
        read_value(items.back(), inner);
        skip_space();
        if (peek() == ',') {
          ++p_;
          continue;
        }
        expect(']');
        break;
      }
    }
    --depth_;
  }

  // Tile texts are compared as two 64-bit words plus their length when they fit in 16 bytes.
  struct Key {
    std::uint64_t a = 0, b = 0;
    std::size_t size = 0;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys_;

  Key key_of(std::string_view text) const {
    Key k;
    k.size = text.size();
    if (std::endian::native == std::endian::little && text.data() >= begin_ && text.data() <= end_ &&
        end_ - text.data() >= 16) {
      // Texts inside the file: load whole words and keep only the text's own bytes.
      std::memcpy(&k.a, text.data(), 8);
      std::memcpy(&k.b, text.data() + 8, 8);
      if (k.size < 8) {
        k.a &= (std::uint64_t{1} << (8 * k.size)) - 1;
        k.b = 0;
      } else if (k.size < 16) {
        k.b &= (std::uint64_t{1} << (8 * (k.size - 8))) - 1;
      }
      return k;
    }
    char buf[16] = {};
    std::memcpy(buf, text.data(), text.size() < 16 ? text.size() : 16);
    std::memcpy(&k.a, buf, 8);
    std::memcpy(&k.b, buf + 8, 8);
    return k;
  }
  static std::uint32_t hash_key(const Key& k) {
    std::uint64_t h = k.a ^ (k.b * 0xC2B2AE3D27D4EB4Full) ^ k.size;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
  }

  std::uint32_t intern(std::string_view text) {
    const Key key = key_of(text);
    const bool short_text = text.size() <= 16;
    const std::uint32_t h = hash_key(key);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      std::uint32_t slot = slots_[i];
      if (slot == 0) break;
      if (keys_[slot - 1] == key && (short_text || out_.tile_names[slot - 1] == text)) return slot - 1;
    }
    auto id = static_cast<std::uint32_t>(out_.tile_names.size());
    out_.tile_names.emplace_back(text);
    keys_.push_back(key);
    hashes_.push_back(h);
    if (hashes_.size() * 2 > slots_.size()) {
      slots_.assign(slots_.size() * 2, 0);
      mask = slots_.size() - 1;
      for (std::uint32_t k = 0; k < hashes_.size(); ++k) {
        std::size_t i = hashes_[k] & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = k + 1;
      }
    } else {
      std::size_t i = h & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = id + 1;
    }
    return id;
  }

  // A scene's tile array: mostly short plain strings, read without building JSON values.
  void read_tiles(Json& out) {
    std::vector<std::uint32_t> cells;
    skip_space();
    if (peek() == ']') {
      ++p_;
    } else {
      std::size_t indent = 0;  // spaces after the line break before the previous entry
      for (;;) {
        // Entries usually sit on lines of equal indentation: check that run in one go.
        if (indent && static_cast<std::size_t>(end_ - p_) > indent + 1 && p_[0] == '\n' &&
            all_spaces(p_ + 1, indent) && p_[indent + 1] != ' ') {
          p_ += indent + 1;
        } else {
          const char* line = p_;
          skip_space();
          const char* nl =
              static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(p_ - line)));
          std::size_t run = nl ? static_cast<std::size_t>(p_ - nl - 1) : 0;
          indent = nl && run <= sizeof kSpaces && std::all_of(nl + 1, p_, [](char c) { return c == ' '; })
                       ? run
                       : 0;
        }
        if (peek() == '"') {
          const char* start = p_ + 1;
          const char* q = start;
          if constexpr (std::endian::native == std::endian::little) {
            while (end_ - q >= 8) {
              unsigned n = plain_run(q);
              q += n;
              if (n < 8) break;
            }
          }
          while (q != end_ && *q != '"' && *q != '\\' && static_cast<unsigned char>(*q) >= 0x20) ++q;
          if (q != end_ && *q == '"') {
            cells.push_back(intern(std::string_view(start, static_cast<std::size_t>(q - start))));
            p_ = q + 1;
          } else {
            read_string(scratch_);
            cells.push_back(intern(scratch_));
          }
        } else {
          Json ignored;
          read_value(ignored, Place::Other);
          cells.push_back(kNotText);
        }
        skip_space();
        if (peek() == ',') {
          ++p_;
          continue;
        }
        expect(']');
        break;
      }
    }
    out = Json::binary(Json::binary_t::container_type{}, static_cast<std::uint64_t>(out_.tile_arrays.size()));
    out_.tile_arrays.push_back(std::move(cells));
  }

  static int hex(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw SyntaxError{};
  }
  unsigned read_hex4() {
    if (end_ - p_ < 4) throw SyntaxError{};
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v = v * 16 + static_cast<unsigned>(hex(p_[i]));
    p_ += 4;
    return v;
  }
  static void append_utf8(std::string& out, unsigned cp) { js::append_utf8(out, char32_t(cp)); }

  void read_string(std::string& out) {
    out.clear();
    ++p_;  // opening quote
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
      out.append(run, static_cast<std::size_t>(p_ - run));
      if (p_ == end_) throw SyntaxError{};
      char ch = *p_++;
      if (ch == '"') return;
      if (ch != '\\') throw SyntaxError{};  // raw control character
      if (p_ == end_) throw SyntaxError{};
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = read_hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate counts only with the low one right after it.
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
              const char* save = p_;
              p_ += 2;
              unsigned low = read_hex4();
              if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
              } else {
                p_ = save;
                cp = 0xFFFD;
              }
            } else {
              cp = 0xFFFD;
            }
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
          }
          append_utf8(out, cp);
          break;
        }
        default:
          throw SyntaxError{};
      }
    }
  }

  static bool digit(char ch) { return ch >= '0' && ch <= '9'; }

  void read_number(Json& out) {
    const char* start = p_;
    bool negative = false;
    if (p_ != end_ && *p_ == '-') ++p_, negative = true;
    if (p_ == end_ || !digit(*p_)) throw SyntaxError{};
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !digit(*p_)) throw SyntaxError{};
      while (p_ != end_ && digit(*p_)) ++p_;
      integral = false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) throw SyntaxError{};
      while (p_ != end_ && digit(*p_)) ++p_;
      integral = false;
    }
    if (integral) {
      if (negative) {
        std::int64_t v = 0;
        auto res = std::from_chars(start, p_, v);
        if (res.ec == std::errc() && res.ptr == p_) {
          out = v;
          return;
        }
      } else {
        std::uint64_t v = 0;
        auto res = std::from_chars(start, p_, v);
        if (res.ec == std::errc() && res.ptr == p_) {
          out = v;
          return;
        }
      }
    }
    double d = 0;
    auto res = std::from_chars(start, p_, d);
    if (res.ec == std::errc::result_out_of_range) {
      // Too large becomes an infinity, too small zero (strtod's answer for both).
      std::string copy(start, p_);
      d = std::strtod(copy.c_str(), nullptr);
    } else if (res.ec != std::errc() || res.ptr != p_) {
      throw SyntaxError{};
    }
    out = d;
  }
};
}  // namespace

ParsedProject read_project_text(std::string_view text) {
  ParsedProject parsed;
  try {
    Reader(text, parsed).read_document();
  } catch (const SyntaxError&) {
    throw UserError("文件不是合法的 JSON，无法解析");
  }
  return parsed;
}

std::optional<std::size_t> captured_tiles(const Json& value) {
  if (!value.is_binary()) return std::nullopt;
  const auto& bin = value.get_binary();
  if (!bin.has_subtype()) return std::nullopt;
  return static_cast<std::size_t>(bin.subtype());
}
}  // namespace tw::load
