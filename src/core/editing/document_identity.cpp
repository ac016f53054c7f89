#include "core/editing/document_identity.h"

#include "core/model/project_io.h"

namespace tw {
namespace {

bool same_slots(const std::vector<UiSlot>& a, const std::vector<UiSlot>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].uiId != b[i].uiId || a[i].c != b[i].c || a[i].r != b[i].r) return false;
  return true;
}

bool same_entities(const std::vector<EntityRecord>& a, const std::vector<EntityRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (entity_to_json(a[i]) != entity_to_json(b[i])) return false;
  return true;
}

bool same_value(const SceneRecord& a, const SceneRecord& b) {
  return a.id == b.id && a.name == b.name && a.view == b.view && a.cols == b.cols && a.rows == b.rows &&
         a.spawn == b.spawn && a.bgm == b.bgm && a.scroll.dir == b.scroll.dir &&
         a.scroll.speed == b.scroll.speed && a.tiles == b.tiles && same_slots(a.ui, b.ui) &&
         same_entities(a.entities, b.entities);
}
bool same_value(const ImageRecord& a, const ImageRecord& b) {
  return image_to_json(a) == image_to_json(b);
}
bool same_value(const AnimationRecord& a, const AnimationRecord& b) {
  return animation_to_json(a) == animation_to_json(b);
}
bool same_value(const SpriteRecord& a, const SpriteRecord& b) {
  return sprite_to_json(a) == sprite_to_json(b);
}
bool same_value(const UiWindowRecord& a, const UiWindowRecord& b) {
  return ui_window_to_json(a) == ui_window_to_json(b);
}
bool same_value(const AudioRecord& a, const AudioRecord& b) {
  return audio_to_json(a) == audio_to_json(b);
}

// Records are first compared by identity; a record that was copied is compared by value.
template <class T>
bool same_list(const std::vector<Cow<T>>& a, const std::vector<Cow<T>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].same(b[i]) && !same_value(*a[i], *b[i])) return false;
  return true;
}
}  // namespace

bool same_document(const ProjectDocument& a, const ProjectDocument& b) {
  return a.format == b.format && a.version == b.version && a.id == b.id &&
         a.activeSceneId == b.activeSceneId && a.meta.same(b.meta) &&
         (a.palettes.same(b.palettes) ||
          (a.palettes->bg == b.palettes->bg && a.palettes->spr == b.palettes->spr)) &&
         same_list(a.assets.images, b.assets.images) && same_list(a.assets.animations, b.assets.animations) &&
         same_list(a.assets.sprites, b.assets.sprites) && same_list(a.assets.ui, b.assets.ui) &&
         same_list(a.assets.audio, b.assets.audio) && same_list(a.scenes, b.scenes);
}
}  // namespace tw
