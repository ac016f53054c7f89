/*
 * Holds the selection as a scene id and an entity id and resolves both against the current
 * document on every call. The change functions check that the selection still exists, then pass
 * the edit to the context's apply(); change() is the short form of changeWithDocument().
 */
#include "editor/entities/entity_editing.h"

#include "core/model/asset_edits.h"
#include "core/model/queries.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

const ProjectDocument& EntityEditing::doc() const {
  return ctx_.document();
}

// Only stores the ids; one that matches nothing shows up later as a null scene() or entity().
void EntityEditing::select(const std::string& sceneId, const std::string& entityId) {
  sceneId_ = sceneId;
  entityId_ = entityId;
}

const SceneRecord* EntityEditing::scene() const {
  return find_scene(doc(), sceneId_);
}

// The pointer leads into the document, so fetch it again after a change instead of keeping it.
const EntityRecord* EntityEditing::entity() const {
  const SceneRecord* s = scene();
  if (!s || entityId_.empty()) return nullptr;
  for (const EntityRecord& e : s->entities)
    if (e.id == entityId_) return &e;
  return nullptr;
}

const SpriteRecord* EntityEditing::findSprite(const std::string& id) const {
  return find_sprite(doc(), id);
}

const SpriteRecord* EntityEditing::sprite() const {
  const EntityRecord* e = entity();
  return e ? findSprite(e->spriteId) : nullptr;
}

void EntityEditing::change(const std::function<void(EntityRecord&)>& edit, const QString& label) {
  changeWithDocument([&](ProjectDocument&, EntityRecord& e) { edit(e); }, label);
}

void EntityEditing::changeWithDocument(const std::function<void(ProjectDocument&, EntityRecord&)>& edit,
                                       const QString& label) {
  if (!entity()) return;
  // Copies, so the edit keeps its target even if the selection changes while it runs.
  const std::string sceneId = sceneId_, entityId = entityId_;
  ctx_.apply(label, [&](ProjectDocument& doc) { edit_entity(doc, sceneId, entityId, edit); });
}

void EntityEditing::changeScene(const std::function<void(SceneRecord&)>& edit, const QString& label) {
  // Without a scene apply() is not called at all, so no empty edit is started.
  if (!scene()) return;
  const std::string sceneId = sceneId_;
  ctx_.apply(label, [&](ProjectDocument& doc) {
    edit_scene(doc, sceneId, [&](SceneRecord& s) {
      edit(s);
      return true;
    });
  });
}

}  // namespace tw::editor
