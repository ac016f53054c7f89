// The key-name rule, key display names and the fixed player tables, and the loader's use of them.
#include "core/model/player_tables.h"

#include <gtest/gtest.h>

#include "core/model/key_codes.h"
#include "core/model/project_io.h"

namespace tw {
namespace {
// Case is folded, so "UP" and "shiftleft" work, and words, arrows and single characters lead to
// the same codes. Text that names no key gives an empty string. Spaces are not trimmed: a lone " "
// is the Space key, but "  b" is unknown. Numbers have limits too: F1 to F12, and one digit after
// Numpad.
TEST(KeyNames, TextToCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"b", "KeyB"},
      {"B", "KeyB"},
      {"左", "ArrowLeft"},
      {"→", "ArrowRight"},
      {"UP", "ArrowUp"},
      {"space", "Space"},
      {" ", "Space"},
      {"空", "Space"},
      {"空格", "Space"},
      {"<", "Comma"},
      {"逗号", "Comma"},
      {"大于", "Period"},
      {"回车", "Enter"},
      {"ENTER", "Enter"},
      {"Esc", "Escape"},
      {"escape", "Escape"},
      {"7", "Digit7"},
      {"digit3", "Digit3"},
      {"numpad0", "Numpad0"},
      {"NumpadEnter", "NumpadEnter"},
      {"keyq", "KeyQ"},
      {"KeyQ", "KeyQ"},
      {"f12", "F12"},
      {"F1", "F1"},
      {"shiftleft", "ShiftLeft"},
      {"Backquote", "Backquote"},
      {"", ""},
      {"f13", ""},
      {"f0", ""},
      {"jump", ""},
      {"keyab", ""},
      {"Numpad10", ""},
      {"  b", ""},
      {"é", ""},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(key_from_name(text), code) << text;
}

// Codes already in stored form must pass through unchanged, or a project's keys would shift when
// they are normalised again.
TEST(KeyNames, EveryExactCodeMapsToItself) {
  for (const char* code : {"ArrowLeft", "Space", "Enter", "Escape", "Tab", "Backspace", "ControlRight",
                           "MetaLeft", "NumpadDecimal", "Slash", "Quote", "BracketRight", "Backslash",
                           "Minus", "Equal", "KeyZ", "Digit0", "Numpad9", "F10"}) {
    ASSERT_TRUE(is_known_key_code(code));
    EXPECT_EQ(key_from_name(code), code);
  }
}

// A key without a short label shows its own code, as MetaLeft does, and an empty code shows a
// dash. Numpad keys carry 小, so that Numpad5 and Digit5 can be told apart.
TEST(KeyNames, DisplayNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"ArrowLeft", "←"},
      {"Space", "空格"},
      {"ShiftLeft", "左Shift"},
      {"NumpadEnter", "小回车"},
      {"Comma", "<"},
      {"Period", ">"},
      {"Backslash", "\\"},
      {"KeyJ", "J"},
      {"Digit4", "4"},
      {"Numpad5", "小5"},
      {"F3", "F3"},
      {"MetaLeft", "MetaLeft"},
      {"", "—"},
  };
  for (const auto& [code, shown] : cases) EXPECT_EQ(key_display_name(code), shown) << code;
  // The order is left, right, up, down, then jump and action, which is why WASD reads A D W S.
  EXPECT_EQ(key_summary(find_key_preset("wasd")->keys), "A D W S · 跳跃 J · 动作 K");
  EXPECT_EQ(key_summary(find_key_preset("arrows")->keys), "← → ↑ ↓ · 跳跃 < · 动作 >");
}

TEST(PlayerTables, ActionsPresetsPhysicsRespawn) {
  ASSERT_EQ(player_actions().size(), 6u);
  // Rows are read by position, so the order of the table is part of what is checked.
  EXPECT_EQ(player_actions()[4].glyph, "A");
  EXPECT_FALSE(player_actions()[2].platformer);
  EXPECT_FALSE(player_actions()[4].topdown);
  const std::pair<const char*, const char*> aliases[] = {
      {"LEFT", "left"}, {"右", "right"}, {"跳", "jump"}, {"A", "jump"}, {"攻击", "action"}, {"b", "action"}};
  for (const auto& [text, id] : aliases)
    EXPECT_EQ(resolve_player_action(text), std::optional<std::string_view>(id));
  EXPECT_EQ(resolve_player_action("c"), std::nullopt);

  ASSERT_EQ(key_presets().size(), 5u);
  EXPECT_EQ(find_key_preset("numpad")->keys.action, "NumpadEnter");
  EXPECT_EQ(find_key_preset("arrows-z")->hint, "单人首选");
  EXPECT_EQ(find_key_preset("wasd")->keys.left, PlayerRecord::defaults(0).keys.left);

  ASSERT_EQ(physics_rows().size(), 11u);
  PhysicsSettings defaults;
  // Each row's fallback and the struct's own default are two copies of one number; changing one
  // without the other fails here.
  for (const auto& row : physics_rows()) EXPECT_EQ(physics_value(defaults, row.id), row.fallback) << row.id;
  EXPECT_EQ(find_physics_row("coyote")->unit, "帧");
  PhysicsSettings p;
  // True does not mean the number was stored as given: 5 is cut to 1.2, the most gravity allows.
  EXPECT_TRUE(set_physics_value(p, "gravity", 5));
  EXPECT_EQ(p.gravity, 1.2);
  EXPECT_TRUE(set_physics_value(p, "autoRun", 1));
  EXPECT_TRUE(p.autoRun);
  EXPECT_FALSE(set_physics_value(p, "speed", 1));

  ASSERT_EQ(respawn_modes().size(), 2u);
  EXPECT_EQ(respawn_modes()[1].label, "当前位置");
}

TEST(PlayerTables, LoaderNormalisesStoredKeys) {
  // Each bad key falls back by itself, to the preset of its own player slot, and the good keys
  // beside it are kept. In the first entry "左", "d", "space" and "b" become codes, while "what"
  // and "" take the 1P keys.
  ProjectDocument doc =
      load_project(R"({"format":"tilwick/project","version":6,"meta":{"playerSetup":{"list":[
      {"keys":{"left":"左","right":"d","jump":"space","action":"b","up":"what","down":""}},
      {"keys":{"left":"KeyH","jump":7}}]}},"scenes":[{"id":"sc_a"}]})");
  const PlayerKeys& k1 = doc.meta->playerSetup.list[0].keys;
  EXPECT_EQ(k1.left, "ArrowLeft");
  EXPECT_EQ(k1.right, "KeyD");
  EXPECT_EQ(k1.jump, "Space");
  EXPECT_EQ(k1.action, "KeyB");
  EXPECT_EQ(k1.up, "KeyW");    // unknown: the 1P preset
  EXPECT_EQ(k1.down, "KeyS");  // empty: the 1P preset
  const PlayerKeys& k2 = doc.meta->playerSetup.list[1].keys;
  EXPECT_EQ(k2.left, "KeyH");
  EXPECT_EQ(k2.jump, "Comma");  // not text: the 2P preset
}
}  // namespace
}  // namespace tw
