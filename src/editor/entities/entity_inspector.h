#pragma once
// The property form of the "实体" tab ("实体属性"), for one entity of the current scene: its
// thirteen parts from the name to "应用于同类型实体". Every change goes through the editor context
// (an undo snapshot first, except while typing the name or the script).
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QScrollArea;

namespace tw::editor {

class EditorContext;
class EntityEditing;
class InspectorSection;
class EffectsSection;
class ScriptSection;
class ApplySection;

class EntityInspector : public QWidget {
  Q_OBJECT
 public:
  explicit EntityInspector(EditorContext& ctx, QWidget* parent = nullptr);
  ~EntityInspector() override;

  // The entity with that id in the current scene; empty shows nothing.
  void setEntity(const std::string& entityId);
  const std::string& entityId() const;
  void refresh();

  EffectsSection* effects() const { return effects_; }
  ScriptSection* script() const { return script_; }
  ApplySection* applier() const { return apply_; }

 private:
  EditorContext& ctx_;
  std::unique_ptr<EntityEditing> editing_;
  QLabel* header_ = nullptr;
  QLabel* empty_ = nullptr;
  QScrollArea* area_ = nullptr;
  std::vector<InspectorSection*> sections_;
  EffectsSection* effects_ = nullptr;
  ScriptSection* script_ = nullptr;
  ApplySection* apply_ = nullptr;
};

}  // namespace tw::editor
