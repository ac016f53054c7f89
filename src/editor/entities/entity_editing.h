#pragma once
// What the sections of the entity inspector share: the selected entity and the one way to change
// it (an undo snapshot first, unless the field says otherwise; nothing happens when nothing changes).
#include <functional>
#include <string>

#include "core/model/document.h"

namespace tw::editor {

class EditorContext;

class EntityEditing {
 public:
  explicit EntityEditing(EditorContext& ctx) : ctx_(ctx) {}

  EditorContext& context() const { return ctx_; }
  const ProjectDocument& doc() const;
  void select(const std::string& sceneId, const std::string& entityId);
  const std::string& sceneId() const { return sceneId_; }
  const std::string& entityId() const { return entityId_; }

  const SceneRecord* scene() const;
  const EntityRecord* entity() const;
  // The entity's sprite, or null when it names no sprite.
  const SpriteRecord* sprite() const;
  const SpriteRecord* findSprite(const std::string& id) const;

  // Changes the selected entity. With `snapshot` an undo snapshot is taken first.
  void change(const std::function<void(EntityRecord&)>& edit, bool snapshot = true);
  // Changes the entity and the rest of the document in one step (e.g. declaring a variable).
  void changeWithDocument(const std::function<void(ProjectDocument&, EntityRecord&)>& edit,
                          bool snapshot = true);
  // Changes the whole entity list of the scene in one step.
  void changeScene(const std::function<void(SceneRecord&)>& edit);

 private:
  EditorContext& ctx_;
  std::string sceneId_, entityId_;
};

}  // namespace tw::editor
