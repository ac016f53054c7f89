/*
 * Decides whether two documents are equal, trying the cheap top-level fields first and reading
 * record contents only where the pointers differ.
 */
#include "core/editing/document_identity.h"

namespace tw {
namespace {
// Records are first compared by identity; a record that was copied is compared by value.
template <class T>
bool same_list(const std::vector<Cow<T>>& a, const std::vector<Cow<T>>& b) {
  // Equal sizes are required before b is indexed by a's positions. Order matters: the same records
  // in another order are unequal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].same(b[i]) && !(*a[i] == *b[i])) return false;
  return true;
}
template <class T>
bool same_record(const Cow<T>& a, const Cow<T>& b) {
  return a.same(b) || *a == *b;
}
}  // namespace

bool same_document(const ProjectDocument& a, const ProjectDocument& b) {
  // The location is left out, so documents that differ only there count as the same.
  return a.format == b.format && a.version == b.version && a.id == b.id &&
         a.activeSceneId == b.activeSceneId && same_record(a.meta, b.meta) &&
         same_record(a.palettes, b.palettes) && same_list(a.assets.images, b.assets.images) &&
         same_list(a.assets.animations, b.assets.animations) &&
         same_list(a.assets.sprites, b.assets.sprites) && same_list(a.assets.ui, b.assets.ui) &&
         same_list(a.assets.audio, b.assets.audio) && same_list(a.scenes, b.scenes);
}
}  // namespace tw
