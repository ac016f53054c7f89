// Any window text, choice text and variable value must encode into the ROM's status bar and
// pop-up tables without crashing and within their areas. The first byte picks the form, the
// pop-up count and the variable's value; the rest is split at NUL bytes into the texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/model/builders.h"
#include "core/publish/popup_encoder.h"
#include "core/publish/scene_map_encoder.h"
#include "core/publish/status_bar_encoder.h"

namespace {
// Stops with the broken rule's text on stderr.
void check(bool ok, const char* rule) {
  if (ok) return;
  // The rule goes out before the trap, since the trap ends the process at once.
  std::fprintf(stderr, "broken: %s\n", rule);
  __builtin_trap();
}

const tw::ProjectDocument& base() {
  // Built once, on the first call; each input then works on its own copy.
  static const tw::ProjectDocument doc = tw::create_project({});
  return doc;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The bits overlap: bit 0 sets the bar's height, bit 2 its slot and bit 3 a bar option, while
  // bits 1 to 7 also feed the pop-up count.
  const std::uint8_t flags = data[0];
  // Starting with one empty text keeps texts[0] and the modulo indexing below valid even when the
  // input is the flag byte alone.
  std::vector<std::string> texts(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0)
      texts.emplace_back();
    else
      texts.back() += static_cast<char>(data[i]);
  }
  tw::ProjectDocument doc = base();
  // Bit 5 makes hp negative: flags 0x20 gives -31264, flags 0x10 gives 15632.
  doc.meta.edit().vars = {{"hp", (flags & 0x20 ? -1 : 1) * (flags * 977)}, {"A", flags}};
  tw::UiWindowRecord hud;
  hud.id = "ui_bar";
  hud.kind = "hud";
  hud.w = 32;
  hud.h = 1 + (flags & 1);
  hud.text = texts[0];
  doc.assets.ui = {tw::Cow<tw::UiWindowRecord>(hud)};
  // Gives 1 to 6 pop-ups, so the input can exceed the 4 that the encoding may hold: flags 0x0B
  // gives 1 + 5 % 6 = 6.
  const int popups = 1 + (flags >> 1) % 6;
  for (int i = 0; i < popups; ++i) {
    tw::UiWindowRecord w;
    w.id = "ui_p" + std::to_string(i);
    w.popup = true;
    w.kind = i % 2 ? "text" : "menu";
    w.text = texts[static_cast<std::size_t>(i + 1) % texts.size()];
    for (std::size_t k = 0; k < 4; ++k) {
      tw::ChoiceRecord c;
      // Indexes wrap, so a few texts serve all windows and choices; with a single text, everything
      // shows that one.
      c.text = texts[(i + k + 2) % texts.size()];
      c.action.type = k % 3 == 0 ? "var" : k % 3 == 1 ? "players" : "none";
      // Choices 0 and 3 both change a variable, but only choice 0 names one that exists.
      c.action.var = k == 0 ? "hp" : "nope";
      c.action.amount = flags - 128;
      w.choices.push_back(c);
    }
    doc.assets.ui.push_back(tw::Cow<tw::UiWindowRecord>(w));
  }
  tw::SceneRecord& scene = doc.scenes[0].edit();
  scene.ui = {tw::UiSlot{"su", "ui_bar", 0, flags & 4 ? 1 : 0}};

  const auto hud_enc = tw::encode_status_bar(doc, scene, tw::HudOptions{(flags & 8) != 0, 1});
  // Must come before the first dereference of hud_enc.
  check(!(!hud_enc), "!hud_enc");
  const std::size_t max = hud_enc->form == "bg" ? 32u * 2u : 16u;
  check(!(hud_enc->slots.size() > max || hud_enc->glyphs.size() < 11),
        "hud_enc->slots.size() > max || hud_enc->glyphs.size() < 11");
  for (const tw::HudSlot& s : hud_enc->slots)
    check(!(s.c < 0 || s.c >= hud_enc->columns || s.r < 0 || s.r > 2 || s.digit > 2),
          "s.c < 0 || s.c >= hud_enc->columns || s.r < 0 || s.r > 2 || s.digit > 2");
  if (hud_enc->form == "bg") {
    const tw::SceneMapData map = tw::encode_scene_map(doc, doc.assets.images, scene, {});
    const tw::StatusStrip strip = tw::encode_status_strip(*hud_enc, map, scene.cols, scene.rows);
    check(!(strip.tiles.size() != static_cast<std::size_t>(32 * strip.rows) || strip.attributes.size() != 8),
          "strip.tiles.size() != static_cast<std::size_t>(32 * strip.rows) || strip.attributes.size() != 8");
  }

  const tw::PopupEncoding p = tw::encode_popups(doc);
  check(!(p.bytes.size() > 1920 || p.count > 4 || p.items.size() != static_cast<std::size_t>(p.count)),
        "p.bytes.size() > 1920 || p.count > 4 || p.items.size() != static_cast<std::size_t>(p.count)");
  for (int i = 0; i < p.count; ++i) {
    const std::size_t h = 16 * static_cast<std::size_t>(i);
    // Each pop-up has a 16-byte header holding low-byte-first addresses, where 0xC880 stands for
    // p.bytes[0]. Bytes C0 C8 make 0xC8C0, offset 64: the lowest text address allowed, just past
    // four headers.
    const int text = p.bytes[h + 6] | p.bytes[h + 7] << 8;
    const int records = p.bytes[h + 8] | p.bytes[h + 9] << 8;
    const int end = records + 32 * p.bytes[h + 2];
    // Checked before the loop below, which turns these addresses into indexes.
    check(!(text < 0xC880 + 64 || records < text || end > 0xC880 + 1920 || p.bytes[h + 2] > 3),
          "text < 0xC880 + 64 || records < text || end > 0xC880 + 1920 || p.bytes[h + 2] > 3");
    // Texts hold only the font's characters (32..95), line feeds and the closing 0.
    for (int at = text - 0xC880; at < records - 0xC880; ++at) {
      const int c = p.bytes[static_cast<std::size_t>(at)];
      check(c == 0 || c == 10 || (c >= 32 && c <= 95), "a text byte outside the font");
    }
  }
  return 0;
}
