/*
 * Lists the current scene's entities as a grid of buttons, and places new ones or deletes the
 * selected one. The panel holds only the selected id; refresh() reads everything else from the
 * document and rebuilds the cells. Cell clicks, canvas picks and fresh placements all go through
 * selectEntity(), which stores the id, tells listeners and refreshes. Edits run through the
 * context's apply() with copied ids, while the click-to-place buttons only arm the scene editor's
 * tool. The canvas highlight follows the selection while the panel is visible.
 */
#include "editor/scene/entity_list.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/game/motion_types.h"
#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "editor/scene/flow_layout.h"
#include "editor/scene/scene_editor.h"
#include "editor/scene/tile_images.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Matches on either id or key, and gives null when the document has no such sprite. The pointer
// leads into the document's own record, so use it before the document is edited.
const SpriteRecord* blank_sprite(const ProjectDocument& doc) {
  for (const auto& s : doc.assets.sprites)
    if (s->id == "blank" || s->key == "blank") return &*s;
  return nullptr;
}

const SpriteRecord* first_non_blank(const ProjectDocument& doc) {
  for (const auto& s : doc.assets.sprites)
    if (s->id != "blank" && s->key != "blank") return &*s;
  return nullptr;
}

// The first frame of the resting action (the entity's actionId, else the first action).
const PixelGrid* resting_frame(const SpriteRecord& s, const EntityRecord& e) {
  // An action that matches but has no frames is passed over, so the lookup falls through to the
  // first action instead of taking the front of an empty list.
  for (const auto& a : s.actions)
    if (a.id == e.actionId && !a.frames.empty()) return &a.frames.front();
  if (!s.actions.empty() && !s.actions.front().frames.empty()) return &s.actions.front().frames.front();
  // Without a frame from either action the sprite's own pixels serve, so the result is never null.
  return &s.pixels;
}
}  // namespace

EntityList::EntityList(EditorContext& ctx, SceneEditor& editor, QWidget* parent)
    : QWidget(parent), ctx_(ctx), editor_(editor) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 8, 10, 6);  // the same inset as the inspector below
  noScene_ = new QLabel(QStringLiteral("先打开一个场景。"), this);
  outer->addWidget(noScene_);
  body_ = new QWidget(this);
  outer->addWidget(body_);
  auto* v = new QVBoxLayout(body_);
  v->setContentsMargins(0, 0, 0, 0);

  // Both button rows wrap in a narrow panel instead of pushing the panel wider.
  auto* bar = new FlowLayout(nullptr, 6);
  auto* beside = new QPushButton(QStringLiteral("＋ 在出生点旁放置"), body_);
  beside->setObjectName(QStringLiteral("placeBesideSpawn"));
  beside->setToolTip(QStringLiteral("在场景出生点旁边放一只当前精灵的实体"));
  auto* click = new QPushButton(QStringLiteral("画布点击放置"), body_);
  click->setObjectName(QStringLiteral("clickToPlace"));
  count_ = new QLabel(body_);
  bar->addWidget(beside);
  bar->addWidget(click);
  bar->addWidget(count_);
  v->addLayout(bar);
  connect(beside, &QPushButton::clicked, this, [this] { placeBesideSpawn(false); });
  connect(click, &QPushButton::clicked, this, &EntityList::clickToPlace);

  empty_ = new QLabel(
      QStringLiteral("当前场景没有实体。选一只精灵后点「画布点击放置」，或用上方按钮放到出生点旁。"), body_);
  empty_->setWordWrap(true);
  v->addWidget(empty_);
  grid_ = new QWidget(body_);
  gridLayout_ = new QGridLayout(grid_);
  gridLayout_->setContentsMargins(0, 0, 0, 0);
  gridLayout_->setSpacing(4);
  v->addWidget(grid_);

  auto* bottom = new FlowLayout(nullptr, 6);
  blank_ = new QPushButton(QStringLiteral("＋ 空白实体（不可见）"), body_);
  blank_->setObjectName(QStringLiteral("placeBlank"));
  blank_->setToolTip(QStringLiteral("放一个看不见的空白实体：当传送落点 / 碰撞触发区，或挂「碰到时」效果"));
  another_ = new QPushButton(QStringLiteral("再放一个"), body_);
  another_->setObjectName(QStringLiteral("placeAnother"));
  delete_ = new QPushButton(QStringLiteral("删除该实体"), body_);
  delete_->setObjectName(QStringLiteral("deleteEntity"));
  bottom->addWidget(blank_);
  bottom->addWidget(another_);
  bottom->addWidget(delete_);
  v->addLayout(bottom);
  v->addStretch(1);  // the list sits at the top; spare room goes below it
  connect(blank_, &QPushButton::clicked, this, [this] { placeBesideSpawn(true); });
  connect(another_, &QPushButton::clicked, this, &EntityList::placeAnother);
  connect(delete_, &QPushButton::clicked, this, &EntityList::deleteSelected);

  connect(&ctx_, &EditorContext::documentReplaced, this, &EntityList::refresh);
  connect(&ctx_, &EditorContext::currentSceneChanged, this, &EntityList::refresh);
  // A pick on the canvas focuses the entity here.
  connect(&editor_, &SceneEditor::resourceFocusRequested, this,
          [this](const QString& tab, const QString& id) {
            if (tab == QLatin1String("entities")) selectEntity(id.toStdString());
          });
  // Comes last because refresh() touches the labels, the grid and the bottom buttons, which must
  // all exist by then.
  refresh();
}

void EntityList::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  editor_.setHighlightedEntity(selected_);
}

// Clears only the canvas highlight. selected_ is kept, so showEvent() can restore the same
// highlight.
void EntityList::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  editor_.setHighlightedEntity("");
}

// The early return stops repeated signals and rebuilds for the same id. While the panel is hidden
// the id is still stored and announced, but the highlight waits for showEvent().
void EntityList::selectEntity(const std::string& id) {
  if (id == selected_) return;
  selected_ = id;
  if (isVisible()) editor_.setHighlightedEntity(id);
  emit selectionChanged(q(id));
  refresh();
}

void EntityList::refresh() {
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord* scene = find_scene(doc, ctx_.currentSceneId());
  noScene_->setVisible(!scene);
  body_->setVisible(scene != nullptr);
  // With no scene the old cells and selected_ stay as they are under the hidden body; the next
  // refresh with a scene sorts them out.
  if (!scene) return;

  // Keep the selection valid: the first entity when the selected one disappeared.
  bool present = std::any_of(scene->entities.begin(), scene->entities.end(),
                             [&](const auto& e) { return e.id == selected_; });
  if (!present) {
    std::string next = scene->entities.empty() ? std::string() : scene->entities.front().id;
    // An empty selection stays empty, so opening a scene doesn't pick an entity by itself. If "b"
    // was selected and only "a" and "c" remain, "a" takes over; in a scene without entities the
    // selection becomes empty. This runs before the cells are built so that the right one is
    // checked.
    if (next != selected_ && !selected_.empty()) {
      selected_ = next;
      if (isVisible()) editor_.setHighlightedEntity(next);
      emit selectionChanged(q(next));
    }
  }

  count_->setText(QStringLiteral("%1 个实体").arg(scene->entities.size()));
  empty_->setVisible(scene->entities.empty());
  while (QLayoutItem* item = gridLayout_->takeAt(0)) {
    // Deletion is deferred because a refresh can start from a cell's own clicked signal, and that
    // button must outlive its handler. The layout item is separate from the widget and, once taken
    // out, is ours to delete.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  const int perRow = 4;
  for (std::size_t i = 0; i < scene->entities.size(); ++i) {
    const EntityRecord& e = scene->entities[i];
    const SpriteRecord* s = find_sprite(doc, e.spriteId);
    auto* cell = new QToolButton(grid_);
    cell->setObjectName(QStringLiteral("entity_") + q(e.id));
    cell->setCheckable(true);
    cell->setChecked(e.id == selected_);
    cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cell->setIconSize(QSize(32, 32));
    cell->setMinimumWidth(70);
    QString look;
    if (!s)
      look = QStringLiteral("?");
    else if (s->id == "blank" || s->key == "blank")
      look = QStringLiteral("空");
    else
      cell->setIcon(QIcon(QPixmap::fromImage(sprite_image(doc, *s, 4, resting_frame(*s, e)))));
    // A long name is cut short so four cells still fit side by side; the tip has it whole.
    QString name = cell->fontMetrics().elidedText(q(e.name), Qt::ElideRight, 62);
    // Only cells without an icon get the leading line, "?" for a missing sprite or "空" for a blank
    // one. A blank entity named A at 3,4 with spawn 2 reads "空", "A", "3,4 #2" on three lines.
    QString text = (look.isEmpty() ? QString() : look + QLatin1Char('\n')) + name +
                   QStringLiteral("\n%1,%2").arg(e.c).arg(e.r);
    if (e.spawn > 0) text += QStringLiteral(" #%1").arg(e.spawn);
    cell->setText(text);
    const std::string& label = game::resolve_motion(e.behavior).label;
    QString tip = QStringLiteral("%1 · %2 · %3,%4").arg(q(e.name), q(label)).arg(e.c).arg(e.r);
    if (e.spawn > 0) tip += QStringLiteral(" · 位置 #%1").arg(e.spawn);
    cell->setToolTip(tip);
    // The click handler keeps its own copy of the id, since the record it came from may be gone
    // when the click arrives.
    std::string id = e.id;
    connect(cell, &QToolButton::clicked, this, [this, id] { selectEntity(id); });
    // Fills row by row: index 5 lands in row 1, column 1.
    gridLayout_->addWidget(cell, int(i) / perRow, int(i) % perRow);
  }
  blank_->setEnabled(blank_sprite(doc) != nullptr);
  const EntityRecord* sel = nullptr;
  for (const auto& e : scene->entities)
    if (e.id == selected_) sel = &e;
  another_->setVisible(sel != nullptr);
  delete_->setVisible(sel != nullptr);
  // Placing another needs the entity's sprite to still exist; deleting doesn't, so only this
  // button is disabled.
  another_->setEnabled(sel && find_sprite(doc, sel->spriteId));
}

void EntityList::placeBesideSpawn(bool blank) {
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord* scene = find_scene(doc, ctx_.currentSceneId());
  if (!scene) return;
  const SpriteRecord* sprite = blank ? blank_sprite(doc) : find_sprite(doc, editor_.activeSprite());
  // A visible placement falls back to the first non-blank sprite when none is active or the blank
  // one is. A blank placement has no fallback and ends below if the sprite is missing.
  if (!blank && (!sprite || sprite->id == "blank")) sprite = first_non_blank(doc);
  if (!sprite) return;
  // Copied so that the edit doesn't rely on pointers into the document it is changing.
  const std::string sceneId = scene->id, spriteId = sprite->id;
  std::string id;
  ctx_.apply(QStringLiteral("放置实体"),
             [&](ProjectDocument& d) { id = add_entity_beside_spawn(d, sceneId, spriteId); });
  // The id is still empty if the edit added nothing, and the selection is then left alone.
  if (!id.empty()) selectEntity(id);
}

// Applies no edit itself: it picks the sprite, switches the editor to the entity tool and notes
// which sprite will be placed.
void EntityList::clickToPlace() {
  const ProjectDocument& doc = ctx_.document();
  const SpriteRecord* sprite = find_sprite(doc, editor_.activeSprite());
  if (!sprite || sprite->id == "blank") sprite = first_non_blank(doc);
  if (!sprite) return;
  editor_.setActiveSprite(sprite->id);
  editor_.setTool("entity");
  ctx_.note(QStringLiteral("角色：%1 · 点击画布放置").arg(q(sprite->name)));
}

// Arms the tool with the selected entity's sprite rather than the active one. There is no fallback
// here, so a blank entity can be repeated as blank.
void EntityList::placeAnother() {
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord* scene = find_scene(doc, ctx_.currentSceneId());
  if (!scene) return;
  for (const auto& e : scene->entities)
    if (e.id == selected_) {
      const SpriteRecord* sprite = find_sprite(doc, e.spriteId);
      if (!sprite) return;
      editor_.setActiveSprite(sprite->id);
      editor_.setTool("entity");
      ctx_.note(QStringLiteral("角色：%1 · 点击画布放置").arg(q(sprite->name)));
      return;
    }
}

void EntityList::deleteSelected() {
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord* scene = find_scene(doc, ctx_.currentSceneId());
  if (!scene || selected_.empty()) return;
  // The name is copied first because the toast needs it after the record is gone.
  std::string name;
  for (const auto& e : scene->entities)
    if (e.id == selected_) name = e.name;
  if (name.empty()) return;
  const std::string id = selected_, sceneId = scene->id;
  // The refresh that follows selects the first entity left (or none).
  if (!ctx_.apply(QStringLiteral("删除实体"), [&](ProjectDocument& d) { delete_entity(d, sceneId, id); }))
    return;
  ctx_.toast(QStringLiteral("已删除实体「%1」").arg(q(name)), ToastKind::Ok);
  refresh();
}

}  // namespace tw::editor
