#include "editor/entities/entity_editing.h"

#include "core/model/project_io.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
bool sameMeta(const ProjectMeta& a, const ProjectMeta& b) {
  return meta_to_json(a) == meta_to_json(b);
}
}  // namespace

const ProjectDocument& EntityEditing::doc() const {
  return ctx_.document();
}

void EntityEditing::select(const std::string& sceneId, const std::string& entityId) {
  sceneId_ = sceneId;
  entityId_ = entityId;
}

const SceneRecord* EntityEditing::scene() const {
  for (const auto& s : doc().scenes)
    if (s->id == sceneId_) return &*s;
  return nullptr;
}

const EntityRecord* EntityEditing::entity() const {
  const SceneRecord* s = scene();
  if (!s || entityId_.empty()) return nullptr;
  for (const EntityRecord& e : s->entities)
    if (e.id == entityId_) return &e;
  return nullptr;
}

const SpriteRecord* EntityEditing::findSprite(const std::string& id) const {
  for (const auto& s : doc().assets.sprites)
    if (s->id == id) return &*s;
  return nullptr;
}

const SpriteRecord* EntityEditing::sprite() const {
  const EntityRecord* e = entity();
  return e ? findSprite(e->spriteId) : nullptr;
}

void EntityEditing::change(const std::function<void(EntityRecord&)>& edit, bool snapshot) {
  changeWithDocument([&](ProjectDocument&, EntityRecord& e) { edit(e); }, snapshot);
}

void EntityEditing::changeWithDocument(const std::function<void(ProjectDocument&, EntityRecord&)>& edit,
                                       bool snapshot) {
  const EntityRecord* current = entity();
  if (!current) return;
  ProjectDocument next = doc();
  EntityRecord changed = *current;
  edit(next, changed);
  bool entitySame = entity_to_json(changed) == entity_to_json(*current);
  bool metaSame = next.meta.same(doc().meta) || sameMeta(*next.meta, *doc().meta);
  if (entitySame && metaSame) return;  // an edit that changes nothing takes no undo step
  for (auto& s : next.scenes) {
    if (s->id != sceneId_) continue;
    for (EntityRecord& e : s.edit().entities)
      if (e.id == entityId_) e = changed;
  }
  if (snapshot) ctx_.pushUndo();
  ctx_.replaceDocument(std::move(next));
}

void EntityEditing::changeScene(const std::function<void(SceneRecord&)>& edit) {
  if (!scene()) return;
  ctx_.pushUndo();
  ctx_.replaceScene(sceneId_, edit);
}

}  // namespace tw::editor
