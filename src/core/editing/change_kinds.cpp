/*
 * Compares two documents part by part and sets one bit for each kind that differs, using record
 * identity for the records and plain values for the top-level fields.
 */
#include "core/editing/change_kinds.h"

namespace tw {
namespace {
template <class T>
bool differs(const std::vector<Cow<T>>& a, const std::vector<Cow<T>>& b) {
  if (a.size() != b.size()) return true;
  // Records are matched by position, so swapping two scenes marks the scenes as changed even
  // though both records are still shared.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].same(b[i])) return true;
  return false;
}
}  // namespace

ChangeKinds changed_kinds(const ProjectDocument& a, const ProjectDocument& b) {
  std::uint16_t bits = 0;
  if (!a.meta.same(b.meta)) bits |= ChangeKinds::Meta;
  if (!a.palettes.same(b.palettes)) bits |= ChangeKinds::Palettes;
  if (differs(a.assets.images, b.assets.images)) bits |= ChangeKinds::Images;
  if (differs(a.assets.animations, b.assets.animations)) bits |= ChangeKinds::Animations;
  if (differs(a.assets.sprites, b.assets.sprites)) bits |= ChangeKinds::Sprites;
  if (differs(a.assets.ui, b.assets.ui)) bits |= ChangeKinds::Windows;
  if (differs(a.assets.audio, b.assets.audio)) bits |= ChangeKinds::Audio;
  if (differs(a.scenes, b.scenes)) bits |= ChangeKinds::Scenes;
  // The storage location is not compared, so moving a project sets no bit.
  if (a.id != b.id || a.activeSceneId != b.activeSceneId || a.format != b.format || a.version != b.version)
    bits |= ChangeKinds::Document;
  return {bits};
}
}  // namespace tw
