// Writing the project file. The object is built record by record; the tile arrays, by far the
// largest part, are streamed straight from the scenes' rows.
#include <cstdint>
#include <cstring>

#include "core/model/json_text.h"
#include "core/model/project_io.h"
#include "core/util/clock.h"

namespace tw {
namespace {
// Spaces per nesting level. append_tiles builds its separators from it too, so the streamed cells
// line up with the text append_json writes.
constexpr int kIndent = 2;

Json assets_json(const Assets& a) {
  Json j = Json::object();
  Json images = Json::array(), animations = Json::array(), sprites = Json::array(), ui = Json::array(),
       audio = Json::array();
  for (const auto& r : a.images) images.push_back(image_to_json(*r));
  for (const auto& r : a.animations) animations.push_back(animation_to_json(*r));
  for (const auto& r : a.sprites) sprites.push_back(sprite_to_json(*r));
  for (const auto& r : a.ui) ui.push_back(ui_window_to_json(*r));
  for (const auto& r : a.audio) audio.push_back(audio_to_json(*r));
  j["images"] = std::move(images);
  j["animations"] = std::move(animations);
  j["sprites"] = std::move(sprites);
  j["ui"] = std::move(ui);
  j["audio"] = std::move(audio);
  return j;
}

// Puts the save time into the JSON only; the document's own meta stays as it was. Two saves of an
// unchanged document can therefore differ in updatedAt.
Json saved_meta(const ProjectMeta& meta) {
  Json j = meta_to_json(meta);
  j["updatedAt"] = iso8601_utc(app_clock().now_ms());
  return j;
}

// Bytes that need escaping or checking in a JSON string: quote, backslash, control characters
// and everything outside ASCII; tested a word at a time (a flag for any such byte is enough).
template <class Word>
bool plain_word(Word w) {
  // For eight bytes, ones is 0x01 and highs 0x80 in every byte. Taking 0x20 off a smaller byte
  // borrows: 0x1F becomes 0xFF and shows its high bit, while 0x20 becomes 0 and does not. A borrow
  // can also flag the next byte up, but only after a lower byte was a real hit, so the yes or no
  // answer stays right.
  constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF, highs = ones * 0x80;
  // Non-zero when some byte of v is zero. XOR with a repeated quote or backslash turns exactly
  // that character into a zero byte.
  auto zero = [&](Word v) { return static_cast<Word>((v - ones) & ~v & highs); };
  return ((w & highs) | static_cast<Word>((w - ones * 0x20) & ~w & highs) | zero(w ^ (ones * '"')) |
          zero(w ^ (ones * '\\'))) == 0;
}

bool plain_text(const std::string& s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 8) {
    // Whole words, the last one overlapping the one before.
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      std::uint64_t w;
      // memcpy reads the word at any alignment. Byte order does not matter, as only the presence
      // of a flag counts.
      std::memcpy(&w, p + i, 8);
      if (!plain_word(w)) return false;
    }
    // With 11 bytes the loop tests 0 to 7 and this word tests 3 to 10; testing a byte twice does
    // no harm.
    std::uint64_t w;
    std::memcpy(&w, p + n - 8, 8);
    return plain_word(w);
  }
  // Four to seven bytes are covered by two overlapping halves: 5 bytes are read as 0 to 3 and 1 to
  // 4.
  if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return plain_word(a) && plain_word(b);
  }
  unsigned bad = 0;
  for (std::size_t i = 0; i < n; ++i) {
    auto ch = static_cast<unsigned char>(p[i]);
    bad |= (ch < 0x20) | (ch >= 0x80) | (ch == '"') | (ch == '\\');
  }
  return bad == 0;
}

// Writes all rows as one flat array, so a reader needs the scene's size to split it into rows
// again.
void append_tiles(std::string& out, const TileGrid& tiles, int level) {
  if (tiles.size() == 0) {
    out += "[]";
    return;
  }
  // Each entry is a line break, the indentation and a short quoted id.
  const std::string first = "\n" + std::string(static_cast<std::size_t>(kIndent) * (level + 1), ' ');
  const std::string next = "," + first;
  // Only the first cell of the whole grid goes without a comma, so this pointer carries over from
  // row to row.
  const std::string* separator = &first;
  out += '[';
  for (int r = 0; r < tiles.rows(); ++r) {
    const auto& row = tiles.row(r);
    // Plain ids (the usual case) are copied into the text in one sized step per row.
    std::size_t need = 0;
    bool plain = true;
    for (const auto& id : row) {
      // Counts the longer separator for every cell. At level 3 that is 10 bytes, so "sky" takes 10
      // + 3 + 2 = 15. The grid's first cell needs one byte less.
      need += next.size() + id.size() + 2;
      // An empty id is written as null without quotes, so its row has to take the slower path.
      plain = plain && !id.empty() && plain_text(id);
    }
    if (!plain) {
      for (const auto& id : row) {
        out += *separator;
        separator = &next;
        if (id.empty()) out += "null";  // an empty cell
        else append_json_string(out, id);
      }
      continue;
    }
    std::size_t at = out.size();
    // Growing may move the text, so dst is taken afterwards, and nothing may be appended to out
    // until the row is copied.
    out.resize(at + need);
    char* dst = out.data() + at;
    for (const auto& id : row) {
      std::memcpy(dst, separator->data(), separator->size());
      dst += separator->size();
      separator = &next;
      *dst++ = '"';
      std::memcpy(dst, id.data(), id.size());
      dst += id.size();
      *dst++ = '"';
    }
    // Trims the spare byte left when this row held the first separator.
    out.resize(static_cast<std::size_t>(dst - out.data()));
  }
  append_json_break(out, kIndent, level);
  out += ']';
}

void append_scene(std::string& out, const SceneRecord& scene, int level) {
  Json head = scene_to_json_without_tiles(scene);
  out += '{';
  bool first = true;
  // The "tiles" key in head only marks where the cells go; its value is ignored. Without that key
  // no cells would be written.
  for (auto it = head.begin(); it != head.end(); ++it) {
    if (!first) out += ',';
    first = false;
    append_json_break(out, kIndent, level + 1);
    append_json_string(out, it.key());
    out += ": ";
    if (it.key() == "tiles")
      append_tiles(out, scene.tiles, level + 1);
    else
      append_json(out, it.value(), kIndent, level + 1);
  }
  append_json_break(out, kIndent, level);
  out += '}';
}

void append_member(std::string& out, const char* key, bool first) {
  if (!first) out += ',';
  append_json_break(out, kIndent, 1);
  append_json_string(out, key);
  out += ": ";
}
}  // namespace

// Builds the whole tree in memory, tiles included. serialize_project writes the same eight members
// by hand, so a change to one belongs in the other.
Json project_to_json(const ProjectDocument& doc) {
  Json j = Json::object();
  j["format"] = "tilwick/project";
  j["version"] = 6;
  j["id"] = doc.id;
  j["meta"] = saved_meta(*doc.meta);
  j["palettes"] = palettes_to_json(*doc.palettes);
  j["assets"] = assets_json(doc.assets);
  Json scenes = Json::array();
  for (const auto& s : doc.scenes) scenes.push_back(scene_to_json(*s));
  j["scenes"] = std::move(scenes);
  j["activeSceneId"] = doc.activeSceneId;
  return j;
}

std::string serialize_project(const ProjectDocument& doc) {
  std::size_t cells = 0;
  for (const auto& s : doc.scenes) cells += s->tiles.size();
  std::string out;
  // Twenty bytes cover a cell with an id of up to 8 bytes (10 + 2 + 8); the extra 1 MiB is for the
  // rest. A low estimate only costs a reallocation.
  out.reserve(cells * 20 + (1 << 20));
  out += '{';
  append_member(out, "format", true);
  append_json_string(out, "tilwick/project");
  append_member(out, "version", false);
  // Must equal the version number in project_to_json.
  out += '6';
  append_member(out, "id", false);
  append_json_string(out, doc.id);
  append_member(out, "meta", false);
  append_json(out, saved_meta(*doc.meta), kIndent, 1);
  append_member(out, "palettes", false);
  append_json(out, palettes_to_json(*doc.palettes), kIndent, 1);
  append_member(out, "assets", false);
  append_json(out, assets_json(doc.assets), kIndent, 1);
  append_member(out, "scenes", false);
  if (doc.scenes.empty()) {
    out += "[]";
  } else {
    out += '[';
    for (std::size_t i = 0; i < doc.scenes.size(); ++i) {
      if (i) out += ',';
      append_json_break(out, kIndent, 2);
      append_scene(out, *doc.scenes[i], 2);
    }
    append_json_break(out, kIndent, 1);
    out += ']';
  }
  append_member(out, "activeSceneId", false);
  append_json_string(out, doc.activeSceneId);
  append_json_break(out, kIndent, 0);
  out += '}';
  return out;
}
}  // namespace tw
