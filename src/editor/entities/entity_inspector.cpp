/*
 * Builds the scrolling entity form from section widgets that share one EntityEditing, which holds
 * the selection. setEntity stores the current scene and the given id there, tells the sections
 * when the selection moved, then calls refresh; a replaced document goes straight to refresh. The
 * sections read and write the record through EntityEditing, so this widget keeps no copy of it.
 */
#include "editor/entities/entity_inspector.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "editor/entities/apply_section.h"
#include "editor/entities/effects_section.h"
#include "editor/entities/entity_editing.h"
#include "editor/entities/gun_section.h"
#include "editor/entities/look_section.h"
#include "editor/entities/motion_section.h"
#include "editor/entities/place_section.h"
#include "editor/entities/script_section.h"
#include "editor/entities/vanish_section.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

EntityInspector::EntityInspector(EditorContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), editing_(std::make_unique<EntityEditing>(ctx)) {
  setObjectName(QStringLiteral("entityInspector"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  header_ = titleLabel(QString(), this);
  header_->setObjectName(QStringLiteral("inspectorHeader"));
  header_->setContentsMargins(10, 8, 10, 0);
  outer->addWidget(header_);
  empty_ = hintLabel(this);
  empty_->setText(QStringLiteral("先在上面选一只实体"));
  empty_->setContentsMargins(10, 4, 10, 0);
  outer->addWidget(empty_);

  area_ = new QScrollArea(this);
  area_->setWidgetResizable(true);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(area_);
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(10, 4, 10, 10);
  v->setSpacing(10);
  auto add = [&](InspectorSection* s) {
    sections_.push_back(s);
    v->addWidget(s);
    return s;
  };
  add(new LookSection(*editing_, content));
  add(new PlaceSection(*editing_, content));
  add(new MotionSection(*editing_, content));
  add(new GunSection(*editing_, content));
  effects_ = static_cast<EffectsSection*>(add(new EffectsSection(*editing_, content)));
  add(new VanishSection(*editing_, content));
  script_ = static_cast<ScriptSection*>(add(new ScriptSection(*editing_, content)));
  apply_ = static_cast<ApplySection*>(add(new ApplySection(*editing_, content)));
  v->addStretch(1);
  area_->setWidget(content);
  outer->addWidget(area_, 1);

  connect(&ctx_, &EditorContext::documentReplaced, this, [this] { refresh(); });
  // The selection pairs a scene with an entity, so a scene change clears it instead of looking for
  // the same id in the new scene.
  connect(&ctx_, &EditorContext::currentSceneChanged, this, [this] { setEntity(std::string()); });
  refresh();
}

// Defined here because unique_ptr needs the complete EntityEditing to delete it, and the header
// only declares that class.
EntityInspector::~EntityInspector() = default;

const std::string& EntityInspector::entityId() const {
  return editing_->entityId();
}

void EntityInspector::setEntity(const std::string& entityId) {
  // Compared before select overwrites the old pair. The same id in another scene counts as another
  // entity; selecting the same one again refreshes but keeps the transient texts of the sections.
  bool other = entityId != editing_->entityId() || ctx_.currentSceneId() != editing_->sceneId();
  editing_->select(ctx_.currentSceneId(), entityId);
  if (other)
    for (InspectorSection* s : sections_) s->entitySelected();
  refresh();
}

void EntityInspector::refresh() {
  const EntityRecord* e = editing_->entity();
  header_->setText(e ? QStringLiteral("实体属性 · %1").arg(QString::fromStdString(e->id))
                     : QStringLiteral("实体属性"));
  empty_->setVisible(!e);
  area_->setVisible(e != nullptr);
  // The sections keep their old contents while area_ is hidden and are refreshed once an entity
  // resolves again.
  if (!e) return;
  for (InspectorSection* s : sections_) s->refresh();
}

}  // namespace tw::editor
