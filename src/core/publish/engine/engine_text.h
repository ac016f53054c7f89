#pragma once
// The writer the engine's template fragments share, and the fragments themselves (one file
// per area of the program).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/publish/engine_params.h"

namespace tw::engine {

class EngineText {
 public:
  // Appends lines as they stand (a raw block of the template).
  void code(std::string_view block);
  void line(std::string_view text);
  // "name = $XX" (or "$XXXX" when wide or above 255), with an optional comment.
  void constant(std::string_view name, int value, bool wide = false, std::string_view comment = {});
  // The label alone on its line, then db_lines of the bytes.
  void table(std::string_view label, const std::vector<std::uint8_t>& bytes);
  // A routine that only returns (its area is filled in elsewhere).
  void stand_in(std::string_view label, std::string_view comment);
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Derived numbers several fragments need.
struct Layout {
  int vars = 0, anims = 0, actions = 0, heartsPerPlayer = 0, popups = 0;
  bool hearts = false, bullets = false, audio = false, hudBg = false, hudSpr = false, hudLive = false;
  bool vertical = false, platformer = false;
  int oamHud = 0, oamHero = 0, oamEntity = 0;
  int p2x = 0;
  // Player sprites and rows of hearts in the sprite page: the configured players, or two when a
  // one-player project's pop-up can bring player 2 in.
  int playerSlots = 1, heartOwners = 1;
};
Layout layout_of(const EngineParams& p);

// Code that moves the map pointer mptr on by n bytes (1..256); `label` names the skip of the
// high byte's increment.
std::string mptr_step(int n, std::string_view label);

void emit_banner(EngineText& out, const EngineParams& p, const Layout& l);
void emit_symbols(EngineText& out, const EngineParams& p, const Layout& l);
void emit_reset(EngineText& out, const EngineParams& p, const Layout& l);
void emit_frame(EngineText& out, const EngineParams& p, const Layout& l);
void emit_screen(EngineText& out, const EngineParams& p, const Layout& l);
void emit_streaming(EngineText& out, const EngineParams& p, const Layout& l);
void emit_camera(EngineText& out, const EngineParams& p, const Layout& l);
void emit_animation(EngineText& out, const EngineParams& p, const Layout& l);
void emit_players(EngineText& out, const EngineParams& p, const Layout& l);
// The hop's per-frame moves (jdtab) and the heights they add up to by the count left.
std::vector<int> jdtab_values();
std::vector<std::uint8_t> hop_heights();
void emit_bullets(EngineText& out, const EngineParams& p, const Layout& l);
void emit_popups(EngineText& out, const EngineParams& p, const Layout& l);
void emit_actors(EngineText& out, const EngineParams& p, const Layout& l);
// Entities (entities.cpp): the flyer's bob and the orbit's per-frame steps; whether the
// entity routines are written out (the players' moves then test solid entities too).
std::vector<int> sintab_values();
struct OrbitTables {
  std::vector<int> dx, dy;
};
OrbitTables orbit_tables();
bool emits_entities(const EngineParams& p);
void emit_entities(EngineText& out, const EngineParams& p, const Layout& l);
void emit_windows(EngineText& out, const EngineParams& p, const Layout& l);
void emit_status_bar(EngineText& out, const EngineParams& p, const Layout& l);
void emit_sound(EngineText& out, const EngineParams& p, const Layout& l);
void emit_tables(EngineText& out, const EngineParams& p, const Layout& l);

}  // namespace tw::engine
