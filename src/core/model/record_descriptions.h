/*
 * Ties each stored JSON name to a struct member and to a rule that turns the raw value into an
 * acceptable one. Every function returns one tuple, built on its first call and shared afterwards;
 * larger records take in the tuples of the parts they contain. A rule sees the raw object of its
 * own record, so whatever depends on the rest of the project is marked ByLoader or checked by the
 * loader later. Renaming a stored name here changes the file format, while renaming a member does
 * not.
 */
#pragma once
// The descriptions of the records that are written and read field by field (record_fields.h):
// the only place that names their stored fields. Internal to core/model.
#include <tuple>
#include <type_traits>

#include "core/model/audio_record.h"
#include "core/model/document.h"
#include "core/model/record_fields.h"

namespace tw::fields {

// amount and spawn are rounded and held in range, and a missing one becomes 1, so an effect
// without a stored amount still counts as one. once is true unless stored otherwise.
inline const auto& trigger_effect_fields() {
  static const auto d = std::make_tuple(
      field("type", &TriggerEffect::type, one_of("none", "var", "popup", "sfx", "spawn")),
      field("var", &TriggerEffect::var, VariableName{}),
      field("amount", &TriggerEffect::amount, RoundClamp{-99999, 999999, 1}),
      field("uiId", &TriggerEffect::uiId, Text{}), field("audioId", &TriggerEffect::audioId, Text{}),
      field("text", &TriggerEffect::text, Text{}), field("spawn", &TriggerEffect::spawn, RoundClamp{0, 9, 1}),
      field("sceneId", &TriggerEffect::sceneId, Text{}), field("once", &TriggerEffect::once, BoolOr{true}));
  return d;
}

// Columns 0 to 31 and rows 0 to 29 are the cells of one 32 × 30 screen. Only the corner is bounded
// here; the window's size plays no part.
inline const auto& ui_slot_fields() {
  static const auto d =
      std::make_tuple(field("id", &UiSlot::id, IdOrNew{"su"}), field("uiId", &UiSlot::uiId, Text{}),
                      field("c", &UiSlot::c, IntClamp{0, 31, 0}), field("r", &UiSlot::r, IntClamp{0, 29, 0}));
  return d;
}

// amount shares its range and default with the trigger effect's amount; keep the two alike.
inline const auto& choice_action_fields() {
  static const auto d =
      std::make_tuple(field("type", &ChoiceAction::type, one_of("none", "var", "players")),
                      field("var", &ChoiceAction::var, VariableName{}),
                      field("amount", &ChoiceAction::amount, RoundClamp{-99999, 999999, 1}),
                      field("value", &ChoiceAction::value, RoundClampOr{-99999, 999999, 2, 2}));
  return d;
}

// The action is an object of its own inside the choice, read with the tuple above.
inline const auto& choice_fields() {
  static const auto d =
      std::make_tuple(field("text", &ChoiceRecord::text, TextCut{16}),
                      field("action", &ChoiceRecord::action, Nested{choice_action_fields()}));
  return d;
}

// pal is 0 to 3 because a palette set has four palettes; a missing one becomes 0. The same rule
// serves sprites and windows.
inline const auto& image_fields() {
  static const auto d = std::make_tuple(
      field("id", &ImageRecord::id, Text{}), field("key", &ImageRecord::key, Text{}),
      field("name", &ImageRecord::name, Text{}),  // empty: the id (the loader)
      field("pal", &ImageRecord::pal, IntClamp{0, 3, 0}), field("solid", &ImageRecord::solid, Truthy{}),
      field("builtin", &ImageRecord::builtin, Truthy{}), field("pixels", &ImageRecord::pixels, Grid{}));
  return d;
}

// Read as stored; the action normalisation sizes the frames (normalise_sprite_actions).
inline const auto& sprite_action_fields() {
  // A missing or zero fps becomes 6 and 45 becomes 30, so playback does not have to divide by
  // zero.
  static const auto d =
      std::make_tuple(field("id", &SpriteAction::id, IdText{}), field("name", &SpriteAction::name, Text{}),
                      field("fps", &SpriteAction::fps, NonzeroIntClamp{1, 30, 6}),
                      field("frames", &SpriteAction::frames, RawGridList{8}));
  return d;
}

// The picture and the actions are settled by the action normalisation after reading.
inline const auto& sprite_fields() {
  // behavior, speed and range use the same rules and limits as in entity_fields, so a sprite's
  // motion stays valid when an entity takes it over. Change both together. actionId is left to the
  // loader because it depends on the actions, which are not settled yet at this point.
  static const auto d = std::make_tuple(
      field("id", &SpriteRecord::id, IdOrNew{"sp"}), field("key", &SpriteRecord::key, Text{}),
      field("name", &SpriteRecord::name, TextOr{"精灵"}), field("pal", &SpriteRecord::pal, IntClamp{0, 3, 0}),
      field("solid", &SpriteRecord::solid, BoolOr{true}),
      field("behavior", &SpriteRecord::behavior, MotionType{}),
      field("speed", &SpriteRecord::speed, MotionNumber{0.1, 4, false}),
      field("range", &SpriteRecord::range, MotionNumber{0, 12, true}),
      field("builtin", &SpriteRecord::builtin, Truthy{}), field("pixels", &SpriteRecord::pixels, RawGrid{}),
      field("actions", &SpriteRecord::actions, ListOf{sprite_action_fields(), 8}),
      field("actionId", &SpriteRecord::actionId, ByLoader{}));
  return d;
}

// frames cannot be read by a field rule: it sees only this animation, not the list of images the
// ids have to exist in. A missing or zero fps becomes 4 here, not 6 as for a sprite action.
inline const auto& animation_fields() {
  static const auto d = std::make_tuple(
      field("id", &AnimationRecord::id, IdOrNew{"an"}), field("name", &AnimationRecord::name, TextOr{"动画"}),
      field("frames", &AnimationRecord::frames, ByLoader{}),  // ids of existing images
      field("fps", &AnimationRecord::fps, NonzeroIntClamp{1, 30, 4}),
      field("solid", &AnimationRecord::solid, Truthy{}));
  return d;
}

// The defaults of 16 × 4 match those in window_size. A width up to 40 is kept as stored, but
// window_size limits it to 32 for placing, so a 40 wide window is laid out as 32.
inline const auto& ui_window_fields() {
  static const auto d = std::make_tuple(
      field("id", &UiWindowRecord::id, IdOrNew{"ui"}), field("name", &UiWindowRecord::name, TextOr{"界面"}),
      field("kind", &UiWindowRecord::kind, one_of("textbox", "hud", "menu", "title", "text")),
      field("w", &UiWindowRecord::w, NonzeroIntClamp{4, 40, 16}),
      field("h", &UiWindowRecord::h, NonzeroIntClamp{2, 30, 4}),
      field("pal", &UiWindowRecord::pal, IntClamp{0, 3, 0}),
      field("font", &UiWindowRecord::font, one_of("pixel", "bold", "slant", "system")),
      field("text", &UiWindowRecord::text, Text{}), field("popup", &UiWindowRecord::popup, Truthy{}),
      field("choices", &UiWindowRecord::choices, ListOf{choice_fields(), 3}));
  return d;
}

// Audio rules: defaults follow the record's kind (music or effect).
struct AudioName {  // empty gives the kind's new name; cut to 24 units
  // Takes the kind from the raw object, not from the record, because the name comes before the
  // kind in audio_fields. The cut comes last and so applies to the default name as well.
  std::string read(const Json& raw, const char* key) const {
    std::string s = load::text(raw, key);
    if (s.empty()) s = is_sfx(load::text(raw, "kind")) ? "新音效" : "新音乐";
    return js::utf16_cut(s, 24);
  }
};
// Needs r.kind to be set already. A stored 500 becomes 300 and a stored 10 becomes 40, but 0
// counts as missing and gives the kind's own tempo.
struct AudioTempo {  // missing, 0 or not a number: the kind's tempo; clamped as is
  double read(const Json& raw, const char* key, const AudioRecord& r) const {
    return NonzeroClamp{40, 300, audio_defaults(r.kind).bpm}.read(raw, key);
  }
};
// Only a real boolean false stops music from looping; null, 0 or the text "false" leave it
// looping.
struct AudioLoop {  // an effect never loops; music loops unless stored as false
  bool read(const Json& raw, const char* key, const AudioRecord& r) const {
    const Json& v = load::field(raw, key);
    return !is_sfx(r.kind) && !(v.is_boolean() && !v.get<bool>());
  }
};
// value points to a member of AudioDefaults, so one rule serves both duties and both volumes. Zero
// is a real setting here, unlike for the tempo: a volume of 0 stays 0, and 20 becomes 15.
struct AudioSetting {  // absent or null: the kind's value; else truncated and clamped
  int lo, hi;
  int AudioDefaults::*value;
  int read(const Json& raw, const char* key, const AudioRecord& r) const {
    const Json& v = load::field(raw, key);
    const int fallback = audio_defaults(r.kind).*value;
    return v.is_null() || v.is_discarded() ? fallback : js::int_clamp_field(raw, key, lo, hi, fallback);
  }
};

// The four tracks are kept as plain text; their notes are not checked here.
inline const auto& audio_track_fields() {
  static const auto d =
      std::make_tuple(field("p1", &AudioTracks::p1, Text{}), field("p2", &AudioTracks::p2, Text{}),
                      field("tri", &AudioTracks::tri, Text{}), field("drum", &AudioTracks::drum, Text{}));
  return d;
}

// kind has to stay ahead of bpm, loop, the duties and the volumes, because their rules look at the
// kind of the record being filled. speed does not depend on the kind: missing or 0 gives 3 for
// both.
inline const auto& audio_fields() {
  static const auto d = std::make_tuple(
      field("id", &AudioRecord::id, Text{}), field("name", &AudioRecord::name, AudioName{}),
      field("kind", &AudioRecord::kind, one_of("bgm", "sfx")), field("bpm", &AudioRecord::bpm, AudioTempo{}),
      field("speed", &AudioRecord::speed, NonzeroClamp{1, 20, 3}),
      field("loop", &AudioRecord::loop, AudioLoop{}),
      field("duty1", &AudioRecord::duty1, AudioSetting{0, 3, &AudioDefaults::duty1}),
      field("duty2", &AudioRecord::duty2, AudioSetting{0, 3, &AudioDefaults::duty2}),
      field("vol1", &AudioRecord::vol1, AudioSetting{0, 15, &AudioDefaults::vol1}),
      field("vol2", &AudioRecord::vol2, AudioSetting{0, 15, &AudioDefaults::vol2}),
      field("tracks", &AudioRecord::tracks, Nested{audio_track_fields()}));
  return d;
}

// The defaults come from a default-constructed PhysicsSettings, so changing an initialiser there
// also changes how a file without that field is read. airControl, jumpCut, coyote and jumpBuffer
// may be 0, which is why they use Clamp and not the rule that treats 0 as missing. A gravity of 5
// becomes 1.2.
inline const auto& physics_fields() {
  static const PhysicsSettings n;  // the defaults
  static const auto d =
      std::make_tuple(field("gravity", &PhysicsSettings::gravity, Clamp{0.05, 1.2, n.gravity}),
                      field("jumpPower", &PhysicsSettings::jumpPower, Clamp{1, 10, n.jumpPower}),
                      field("runSpeed", &PhysicsSettings::runSpeed, Clamp{0.2, 4, n.runSpeed}),
                      field("walkSpeed", &PhysicsSettings::walkSpeed, Clamp{0.2, 4, n.walkSpeed}),
                      field("maxFall", &PhysicsSettings::maxFall, Clamp{1, 16, n.maxFall}),
                      field("airControl", &PhysicsSettings::airControl, Clamp{0, 1, n.airControl}),
                      field("jumpCut", &PhysicsSettings::jumpCut, Clamp{0, 1, n.jumpCut}),
                      field("coyote", &PhysicsSettings::coyote, Clamp{0, 20, n.coyote}),
                      field("jumpBuffer", &PhysicsSettings::jumpBuffer, Clamp{0, 20, n.jumpBuffer}),
                      field("fallRespawn", &PhysicsSettings::fallRespawn, BoolOr{n.fallRespawn}),
                      field("autoRun", &PhysicsSettings::autoRun, BoolOr{n.autoRun}));
  return d;
}

// Missing numbers take the entity defaults, also for the players' shooting. The art is checked
// against the project's records by the loader.
inline const auto& shoot_fields() {
  // n has to come before d, which copies numbers out of it. A stored interval of 5 becomes 15, the
  // shortest allowed, and speed goes in steps of 0.5 from 0.5 to 4. hurt is true when missing,
  // while the other switches are off.
  static const ShootSettings n = ShootSettings::entity_defaults();
  static const auto d = std::make_tuple(
      field("on", &ShootSettings::on, Truthy{}),
      field("artKind", &ShootSettings::artKind, one_of("sprite", "image")),
      field("artId", &ShootSettings::artId, Text{}),
      field("mode", &ShootSettings::mode, one_of("aim", "facing", "left", "right", "up", "down")),
      field("followMove", &ShootSettings::followMove, Truthy{}),
      field("interval", &ShootSettings::interval, RoundClamp{15, 255, n.interval}),
      field("burst", &ShootSettings::burst, RoundClamp{1, 3, n.burst}),
      field("speed", &ShootSettings::speed, StepClamp{0.5, 0.5, 4, n.speed}),
      field("life", &ShootSettings::life, RoundClamp{10, 600, n.life}),
      field("dx", &ShootSettings::dx, RoundClamp{0, 15, n.dx}),
      field("dy", &ShootSettings::dy, RoundClamp{0, 15, n.dy}),
      field("gravity", &ShootSettings::gravity, Truthy{}), field("hurt", &ShootSettings::hurt, BoolOr{true}),
      field("sfxId", &ShootSettings::sfxId, Text{}));
  return d;
}
using TriggerEffectFields = std::decay_t<decltype(trigger_effect_fields())>;
using ShootFields = std::decay_t<decltype(shoot_fields())>;

// Cells are clamped to the scene, effects and shooting checked against the project, by the loader.
inline const auto& entity_fields() {
  // c and r wait for the loader because their limits are the size of the scene, which this object
  // does not hold. A missing or zero hp becomes 1, so an entity has at least one point. spawn has
  // the same range as the spawn of a trigger effect but starts at 0, not 1. effects and shoot
  // spell out their types because the compiler cannot deduce them through the nested braces; the
  // two aliases above exist for that.
  static const auto d = std::make_tuple(
      field("id", &EntityRecord::id, IdOrNew{"en"}), field("name", &EntityRecord::name, TextOr{"实体"}),
      field("spriteId", &EntityRecord::spriteId, Text{}), field("c", &EntityRecord::c, ByLoader{}),
      field("r", &EntityRecord::r, ByLoader{}), field("behavior", &EntityRecord::behavior, MotionType{}),
      field("speed", &EntityRecord::speed, MotionNumber{0.1, 4, false}),
      field("range", &EntityRecord::range, MotionNumber{0, 12, true}),
      field("solid", &EntityRecord::solid, BoolOr{true}),
      field("spawn", &EntityRecord::spawn, IntClamp{0, 9, 0}),
      field("actionId", &EntityRecord::actionId, Text{}),
      field("moveActionId", &EntityRecord::moveActionId, Text{}),
      field("moveSec", &EntityRecord::moveSec, Clamp{0, 25.5, 0}),
      field("restSec", &EntityRecord::restSec, Clamp{0, 25.5, 0}),
      field("danger", &EntityRecord::danger, Truthy{}), field("hp", &EntityRecord::hp, NonzeroClamp{1, 9, 1}),
      field("vanish", &EntityRecord::vanish, one_of("none", "now", "action")),
      field("vanishActionId", &EntityRecord::vanishActionId, Text{}),
      field("script", &EntityRecord::script, ScriptText{}),
      field("effects", &EntityRecord::effects,
            Written<ListOf<TriggerEffectFields>>{{trigger_effect_fields(), 4}}),
      field("shoot", &EntityRecord::shoot, Written<Nested<ShootFields>>{{shoot_fields()}}));
  return d;
}

}  // namespace tw::fields
