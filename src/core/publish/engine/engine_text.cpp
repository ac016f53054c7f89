/*
 * Collects the assembler source in one growing string and works out the numbers its fragments
 * share. The writer methods only append to text_, so the program's order is the order of the
 * calls, and take() moves the result out at the end. layout_of has to run before the fragments
 * that receive its Layout.
 */
#include "core/publish/engine/engine_text.h"

#include <algorithm>

#include "core/publish/db_lines.h"
#include "core/publish/engine/actor_constants.h"

namespace tw::engine {

void EngineText::code(std::string_view block) {
  // A raw string usually opens with a line break after its bracket; dropping one avoids a blank
  // line.
  if (!block.empty() && block.front() == '\n') block.remove_prefix(1);
  text_.append(block);
  if (!block.empty() && block.back() != '\n') text_ += '\n';
}

void EngineText::line(std::string_view text) {
  text_.append(text);
  text_ += '\n';
}

void EngineText::constant(std::string_view name, int value, bool wide, std::string_view comment) {
  text_.append(name);
  text_ += " = ";
  text_ += (wide || value > 255) ? hex4(value & 0xFFFF) : hex2(value);
  if (!comment.empty()) {
    text_ += "  ; ";
    text_.append(comment);
  }
  text_ += '\n';
}

void EngineText::table(std::string_view label, const std::vector<std::uint8_t>& bytes) {
  text_.append(label);
  text_ += ":\n";
  for (const std::string& l : db_lines(bytes)) line(l);
}

void EngineText::stand_in(std::string_view label, std::string_view comment) {
  text_.append(label);
  text_ += ":  ; ";
  text_.append(comment);
  text_ += "\n  rts\n";
}

std::string mptr_step(int n, std::string_view label) {
  // Adding 256 changes only the high byte, so no carry test is needed and the label is not
  // written; code elsewhere must not jump to it.
  if (n >= 256) return "  inc mptrH\n";
  std::string s = "  lda mptr\n  clc\n  adc #" + hex2(n) + "\n  sta mptr\n  bcc ";
  s.append(label);
  s += "\n  inc mptrH\n";
  s.append(label);
  s += ":\n";
  return s;
}

Layout layout_of(const EngineParams& p) {
  Layout l;
  l.vars = std::clamp(p.varCount, 0, 20);
  l.anims = std::clamp(p.animCount, 0, 8);
  l.actions = std::clamp(p.actionCount, 0, 32);
  l.heartsPerPlayer = std::clamp(p.lives, 0, 8);
  l.hearts = p.hearts.has_value() && l.heartsPerPlayer > 0;
  l.popups = std::clamp(p.popups.count, 0, 4);
  l.bullets = !p.shooters.records.empty() || p.pshoot.has_value();
  l.audio = p.audio.hasAudio;
  l.hudBg = p.hud && p.hud->form == "bg";
  l.hudSpr = p.hud && p.hud->form != "bg";
  l.hudLive = p.hud && p.hud->variable >= 0;
  l.vertical = p.scrollMode == "y";
  l.platformer = p.mode == "platformer";
  l.playerSlots = player_slots(p);
  l.heartOwners = heart_owners(p);
  // Each sprite takes 4 bytes, and the areas follow one another: hearts, status bar, players,
  // entities. Two owners with 3 hearts put oamHud at 24.
  l.oamHud = l.hearts ? l.heartsPerPlayer * l.heartOwners * 4 : 0;
  l.oamHero = l.oamHud + (l.hudSpr ? p.hud->spriteSlots * 4 : 0);
  l.oamEntity = l.oamHero + l.playerSlots * 4;
  l.p2x = std::min(std::max(0, p.cols * 8 - 8), p.spawnX + 12);
  return l;
}

}  // namespace tw::engine
