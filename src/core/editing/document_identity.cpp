#include "core/editing/document_identity.h"

namespace tw {
namespace {
template <class T>
bool same_list(const std::vector<Cow<T>>& a, const std::vector<Cow<T>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].same(b[i])) return false;
  return true;
}
}  // namespace

bool same_document(const ProjectDocument& a, const ProjectDocument& b) {
  return a.format == b.format && a.version == b.version && a.id == b.id &&
         a.activeSceneId == b.activeSceneId && a.meta.same(b.meta) && a.palettes.same(b.palettes) &&
         same_list(a.assets.images, b.assets.images) && same_list(a.assets.animations, b.assets.animations) &&
         same_list(a.assets.sprites, b.assets.sprites) && same_list(a.assets.ui, b.assets.ui) &&
         same_list(a.assets.audio, b.assets.audio) && same_list(a.scenes, b.scenes);
}
}  // namespace tw
