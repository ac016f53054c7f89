#pragma once
// The touch effects of an entity ("碰到时"): the four types with labels and hover texts, the
// normalisation of stored effects and the summary text shown in the inspector.
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.h"

namespace tw {
struct EntityRecord;
struct TriggerEffect;
}  // namespace tw

namespace tw::game {

struct EffectType {
  std::string id, label, description;
};
// none, var, popup, sfx, spawn, in this order.
const std::vector<EffectType>& effect_types();
const EffectType* find_effect_type(std::string_view id);

inline constexpr std::size_t kMaxEffects = 4;

// A variable name with surrounding white space and leading "$" removed, or empty when invalid.
std::string normalise_effect_var(std::string_view name);
// One stored effect; an unknown type gives type "none".
TriggerEffect normalise_effect(const Json& value);
// The list of a stored entity: "effects", or the legacy "effect" when that is absent or null;
// a single object counts as one entry; "none" and repeated types are skipped; at most 4.
std::vector<TriggerEffect> effects_from_json(const Json& entity);
// The same rules applied to an effect list already in memory.
std::vector<TriggerEffect> normalise_effects(const std::vector<TriggerEffect>& effects);
std::vector<TriggerEffect> effects_of(const EntityRecord& entity);

// A variable effect with "once" is picked up: the entity is used up after the first touch
// ("捡走消失"). Other once-only effects fire once and the entity stays.
bool effect_uses_up_entity(const TriggerEffect& effect);

// One effect's text ("A +1 · 捡走消失", "弹出界面 · 只弹一次" ...).
std::string effect_text(const TriggerEffect& effect);
// All effects joined by " + ", or "不触发".
std::string effect_summary(const std::vector<TriggerEffect>& effects);
std::string effect_summary(const EntityRecord& entity);

}  // namespace tw::game
