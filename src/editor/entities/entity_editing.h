#pragma once
// What the sections of the entity inspector share: the selected entity and the one way to change
// it, through the edit path (one labelled undo step, none when nothing changes; a field that is
// typed into groups its focus session into one step with groupFocusEdits).
#include <QString>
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

  // Changes the selected entity.
  void change(const std::function<void(EntityRecord&)>& edit,
              const QString& label = QStringLiteral("修改实体"));
  // Changes the entity and the rest of the document in one step (e.g. declaring a variable).
  void changeWithDocument(const std::function<void(ProjectDocument&, EntityRecord&)>& edit,
                          const QString& label = QStringLiteral("修改实体"));
  // Changes the scene of the entity in one step.
  void changeScene(const std::function<void(SceneRecord&)>& edit,
                   const QString& label = QStringLiteral("修改实体"));

 private:
  EditorContext& ctx_;
  std::string sceneId_, entityId_;
};

}  // namespace tw::editor
