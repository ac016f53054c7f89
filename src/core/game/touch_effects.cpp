/*
 * Lists the effect types, normalises stored effects and puts them into words. All list
 * normalisation ends in the project loader's load_effects: JSON goes there directly, and effects
 * in memory are first written out as an entity's JSON. The summary of an entity normalises its
 * effects first, whereas the summary of a list words the list as given.
 */
#include "core/game/touch_effects.h"

#include "core/model/document.h"
#include "core/model/load_rules.h"
#include "core/model/project_io.h"
#include "core/util/jsnum.h"

namespace tw::game {

const std::vector<EffectType>& effect_types() {
  // Built on the first call and kept until the program ends, so pointers from find_effect_type
  // stay valid.
  static const std::vector<EffectType> types = {
      {"none", "不触发", "只是摆在那里"},
      {"var", "改变量", "玩家碰到时给变量加 / 减，界面里的 $A 立刻跟着变（金币、钥匙、血量都靠它）"},
      {"popup", "弹出界面", "玩家碰到时弹出对话框，按「动作」键关闭；界面本身要先用 ui popup 设成弹出型"},
      {"sfx", "播放音效", "玩家碰到时放一声（跳跃 / 金币 / 受伤），音效先用「配音」页建好"},
      {"spawn", "跳转位置编号",
       "玩家碰到时传送到「位置编号」相同的那只实体：目标可以在别的关卡（默认当前关卡）；先在实体页给目标实体"
       "设编号，再把编号填到这里"},
  };
  return types;
}

// Ids are compared exactly; an unknown one gives null.
const EffectType* find_effect_type(std::string_view id) {
  for (const EffectType& t : effect_types())
    if (t.id == id) return &t;
  return nullptr;
}

std::string normalise_effect_var(std::string_view name) {
  return load::variable_name(name);
}

// The loader's rules are the rules of effects everywhere: one effect is normalised as a
// one-element list.
TriggerEffect normalise_effect(const Json& j) {
  Json holder = Json::object();
  holder["effects"] = Json::array({j});
  std::vector<TriggerEffect> list = load::load_effects(holder);
  // The loader may drop the entry, for example one of type "none", and a default effect then
  // stands in for it.
  return list.empty() ? TriggerEffect() : list.front();
}

std::vector<TriggerEffect> effects_from_json(const Json& entity) {
  return load::load_effects(entity);
}

std::vector<TriggerEffect> normalise_effects(const std::vector<TriggerEffect>& effects) {
  // The entity is only a carrier: its other fields keep their defaults, and just the effects are
  // read back.
  EntityRecord holder;
  holder.effects = effects;
  return load::load_effects(entity_to_json(holder));
}

std::vector<TriggerEffect> effects_of(const EntityRecord& entity) {
  return normalise_effects(entity.effects);
}

bool effect_uses_up_entity(const TriggerEffect& e) {
  // touch_triggers tests the same two fields itself when an effect fires, so a change here has to
  // be made there too.
  return e.type == "var" && e.once;
}

std::string effect_text(const TriggerEffect& e) {
  if (e.type == "var") {
    // Negative amounts bring their own minus: A with -3 reads "A -3".
    std::string sign = e.amount >= 0 ? "+" : "";
    return e.var + " " + sign + std::to_string(e.amount) + (e.once ? " · 捡走消失" : " · 每次碰到都触发");
  }
  if (e.type == "popup") return std::string("弹出界面") + (e.once ? " · 只弹一次" : " · 每次碰到都弹");
  if (e.type == "sfx") return std::string("播放音效") + (e.once ? " · 只响一次" : " · 每次碰到都响");
  if (e.type == "spawn") {
    return "跳转到位置 #" + std::to_string(e.spawn) + (e.sceneId.empty() ? "" : "（其它关卡）") +
           (e.once ? " · 只跳一次" : " · 每次碰到都跳");
  }
  // Reached for "none" and for any type not handled above.
  return "不触发";
}

std::string effect_summary(const std::vector<TriggerEffect>& effects) {
  std::string out;
  for (const TriggerEffect& e : effects) {
    if (e.type == "none") continue;
    // Testing the output instead of the position avoids a stray separator when the first effects
    // are "none".
    if (!out.empty()) out += " + ";
    out += effect_text(e);
  }
  return out.empty() ? "不触发" : out;
}

std::string effect_summary(const EntityRecord& entity) {
  return effect_summary(effects_of(entity));
}

}  // namespace tw::game
