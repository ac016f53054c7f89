/*
 * Hosts the scene canvas with its toolbar and turns what the viewport reports into edits of the
 * current scene. Viewport signals reach the on... slots, which go through editScene() or
 * ctx_.apply(), and refresh() then shows the document again whenever the context announces a
 * replacement or another current scene. Tool, brush, selection, clipboard and display switches
 * live here and are pushed to the viewport and toolbar by their setters. Changes made during one
 * mouse stroke share the stroke_ gesture, opened by the first edit and closed by onStrokeEnded().
 * Without a current scene, a placeholder page is shown and scene edits do nothing.
 */
#include "editor/scene/scene_editor.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "editor/scene/scene_toolbar.h"
#include "editor/scene/scene_tree.h"
#include "editor/scene/scene_viewport.h"
#include "editor/scene/window_layer.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Looks among images first, then animations, and falls back to the raw id so that a message has
// something to show.
std::string tile_name(const ProjectDocument& doc, const std::string& id) {
  if (const ImageRecord* img = find_image(doc, id)) return img->name;
  if (const AnimationRecord* an = find_animation(doc, id)) return an->name;
  return id;
}
}  // namespace

// Builds both pages before the final refresh(), which uses the stack, toolbar, viewport and legend
// and would otherwise meet null pointers.
SceneEditor::SceneEditor(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  stack_ = new QStackedLayout(this);

  emptyPage_ = new QWidget(this);
  auto* emptyLayout = new QVBoxLayout(emptyPage_);
  emptyLayout->addStretch();
  auto* title = new QLabel(QStringLiteral("没有打开的场景"), emptyPage_);
  title->setAlignment(Qt::AlignCenter);
  title->setObjectName(QStringLiteral("emptyTitle"));
  QFont f = title->font();
  f.setPointSizeF(f.pointSizeF() * 1.4);
  f.setBold(true);
  title->setFont(f);
  auto* hint = new QLabel(QStringLiteral("在左侧工程结构树里双击一个场景，或新建场景。"), emptyPage_);
  hint->setAlignment(Qt::AlignCenter);
  auto* create = new QPushButton(QStringLiteral("新建场景"), emptyPage_);
  create->setObjectName(QStringLiteral("emptyNewScene"));
  connect(create, &QPushButton::clicked, this, &SceneEditor::newScene);
  emptyLayout->addWidget(title);
  emptyLayout->addWidget(hint);
  emptyLayout->addWidget(create, 0, Qt::AlignHCenter);
  emptyLayout->addStretch();

  scenePage_ = new QWidget(this);
  auto* layout = new QVBoxLayout(scenePage_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolbar_ = new SceneToolbar(this, scenePage_);
  viewport_ = new SceneViewport(scenePage_);
  // The lambda shares ownership of one WindowLayer, so the same layer object serves every paint
  // and lives as long as the painter that holds it.
  viewport_->setWindowLayerPainter(
      [layer = std::make_shared<WindowLayer>()](QPainter& p, const ProjectDocument& doc,
                                                const SceneRecord& scene) { layer->paint(p, doc, scene); });
  legend_ = new QLabel(QStringLiteral("一屏取景 · 界面层就贴在这一屏上"), scenePage_);
  legend_->setObjectName(QStringLiteral("sceneLegend"));
  legend_->setContentsMargins(8, 2, 8, 2);
  layout->addWidget(toolbar_);
  layout->addWidget(viewport_, 1);
  layout->addWidget(legend_);

  stack_->addWidget(emptyPage_);
  stack_->addWidget(scenePage_);

  connect(viewport_, &SceneViewport::strokeStarted, this, &SceneEditor::onStrokeStarted);
  connect(viewport_, &SceneViewport::painted, this, &SceneEditor::onPainted);
  connect(viewport_, &SceneViewport::strokeEnded, this, &SceneEditor::onStrokeEnded);
  connect(viewport_, &SceneViewport::picked, this, &SceneEditor::onPicked);
  connect(viewport_, &SceneViewport::blockPasteRequested, this, &SceneEditor::onBlockPaste);
  connect(viewport_, &SceneViewport::entityMoveRequested, this, &SceneEditor::onEntityMove);
  // Keeps selection_ equal to the rectangle the viewport committed; the copy, cut and delete
  // commands read this copy and not the viewport.
  connect(viewport_, &SceneViewport::selectionCommitted, this, [this](bool has, CellRect rect) {
    selection_ = has ? std::optional<CellRect>(rect) : std::nullopt;
    if (has)
      ctx_.note(QStringLiteral("框选 %1×%2 格 · Ctrl+C 复制 · Ctrl+X 剪切 · Ctrl+V 粘贴 · Delete 清空 · "
                               "按住 Shift 拖动复制、Ctrl 拖动移动")
                    .arg(rect.width())
                    .arg(rect.height()));
    emit stateChanged();  // the block commands follow the selection
  });
  connect(viewport_, &SceneViewport::hovered, this, [this](bool has, int c, int r) {
    hovered_ = has ? std::optional<CellPos>(CellPos{c, r}) : std::nullopt;
    emit hoverChanged();
  });
  connect(viewport_, &SceneViewport::contextMenuRequested, this, &SceneEditor::showCanvasMenu);
  connect(viewport_, &SceneViewport::zoomChanged, this, &SceneEditor::zoomChanged);
  connect(&ctx_, &EditorContext::documentReplaced, this, &SceneEditor::refresh);
  connect(&ctx_, &EditorContext::currentSceneChanged, this, &SceneEditor::refresh);

  // Both defaults stay empty in a project without images or a player sprite. onPainted() checks
  // for an empty brush, and placeEntity() looks for a sprite again.
  const ProjectDocument& doc = ctx_.document();
  if (!doc.assets.images.empty()) brush_ = doc.assets.images.front()->id;
  if (const SpriteRecord* s = find_player_sprite(doc)) activeSprite_ = s->id;
  refresh();
}

SceneEditor::~SceneEditor() {
  // Children are destroyed after this body; nothing they emit on the way out may reach us.
  toolbar_->detach();
  disconnect(viewport_, nullptr, this, nullptr);
  disconnect(&ctx_, nullptr, this, nullptr);
}

// Searched afresh on every call, and null when the current id matches no scene. Fetch the record
// again after an edit instead of keeping the pointer, as placeEntity() and setAutoscroll() do.
const SceneRecord* SceneEditor::scene() const {
  return find_scene(ctx_.document(), ctx_.currentSceneId());
}

// Brings the page, viewport and toolbar in line with the document. With no scene, the hovered cell
// and selection are dropped too, so no command can act on cells of a scene that is gone.
void SceneEditor::refresh() {
  const SceneRecord* s = scene();
  if (!s) {
    stack_->setCurrentWidget(emptyPage_);
    viewport_->clearScene();
    hovered_.reset();
    selection_.reset();
    toolbar_->refresh();
    return;
  }
  stack_->setCurrentWidget(scenePage_);
  std::string before = viewport_->hasScene() ? s->id : std::string();
  viewport_->setScene(ctx_.document(), *s);
  // Read back after setScene() so that the editor's copy matches whatever selection the viewport
  // holds for the new content.
  selection_ = viewport_->selection();
  legend_->setVisible(viewport_->showsScreenFrame() && windows_);
  // An undo, a deletion or a scene change can remove the highlighted entity, so a highlight whose
  // id is not in this scene is cleared.
  if (!highlighted_.empty()) {
    bool present = false;
    for (const auto& e : s->entities) present = present || e.id == highlighted_;
    if (!present) setHighlightedEntity("");
  }
  toolbar_->refresh();
}

// Unknown tool names are ignored and the current tool stays, since onPainted() selects its action
// by comparing these strings.
void SceneEditor::setTool(const std::string& tool) {
  if (tool != "pencil" && tool != "fill" && tool != "pick" && tool != "entity") return;
  tool_ = tool;
  viewport_->setTool(tool);
  toolbar_->refresh();
  emit stateChanged();
}

void SceneEditor::setBrush(const std::string& id) {
  brush_ = id;
  toolbar_->refresh();
  emit stateChanged();
}

void SceneEditor::setActiveSprite(const std::string& spriteId) {
  activeSprite_ = spriteId;
  toolbar_->refresh();
  emit stateChanged();
}

// Unlike the other setters, this one emits no stateChanged and leaves the toolbar alone.
void SceneEditor::setHighlightedEntity(const std::string& entityId) {
  highlighted_ = entityId;
  viewport_->setHighlightedEntity(entityId);
}

void SceneEditor::setGridShown(bool on) {
  grid_ = on;
  viewport_->setGridShown(on);
  toolbar_->refresh();
  emit stateChanged();
}
void SceneEditor::setWindowLayerShown(bool on) {
  windows_ = on;
  viewport_->setWindowLayerShown(on);
  // The legend needs both the screen frame and the window layer; refresh() applies the same rule,
  // so change the two together.
  legend_->setVisible(viewport_->showsScreenFrame() && on);
  toolbar_->refresh();
  emit stateChanged();
}
void SceneEditor::setAttributeGridShown(bool on) {
  attributes_ = on;
  viewport_->setAttributeGridShown(on);
  toolbar_->refresh();
  emit stateChanged();
  // Only switching the grid on counts the mixed quads and warns; switching it off stays silent.
  if (on) {
    if (const SceneRecord* s = scene()) {
      int n = count_mixed_quads(ctx_.document(), *s);
      if (n > 0)
        ctx_.toast(
            QStringLiteral("%1 个 2×2 区域混了调色板：编辑器与运行画面仍按图块原色显示；但 NES 每 16×16 "
                           "像素只能用一条调色板，"
                           "导出 ROM / Quorlin "
                           "时这些块会按多数票归一，颜色会变。点旁边的「对齐修复」可以一键整理成合法布局。")
                .arg(n));
    }
  }
}
void SceneEditor::fit() {
  viewport_->fit();
}
void SceneEditor::zoomIn() {
  viewport_->zoomIn();
}
void SceneEditor::zoomOut() {
  viewport_->zoomOut();
}

// The common path for edits to the current scene. The id is copied first, so the edit finds its
// scene by id in the document that apply() passes in and not through the pointer s. The change
// callback returns whether it altered anything, and the result of apply() goes back to the caller,
// which usually shows its note only on true.
bool SceneEditor::editScene(const QString& label, const std::function<bool(SceneRecord&)>& change) {
  const SceneRecord* s = scene();
  if (!s) return false;
  const std::string id = s->id;
  return ctx_.apply(label, [&](ProjectDocument& doc) { edit_scene(doc, id, change); });
}

// Called for each painted cell of a drag, so begin() runs repeatedly within one stroke. Outside a
// stroke this is a plain editScene().
bool SceneEditor::strokeEdit(const QString& label, const std::function<bool(SceneRecord&)>& change) {
  // The stroke's gesture opens with its first change, so it is named by what the stroke did.
  if (strokeActive_) stroke_.begin(label);
  return editScene(label, change);
}

// Arms fill and entity placement for one use each, since a drag reports many cells but should fill
// or place once.
void SceneEditor::onStrokeStarted() {
  if (!scene()) return;
  strokeActive_ = true;
  fillArmed_ = true;
  placeArmed_ = true;
}

void SceneEditor::onPainted(int c, int r) {
  const SceneRecord* s = scene();
  if (!s) return;
  if (tool_ == "pencil") {
    // The range test must come before at(). A cell that already holds the brush is skipped, so
    // dragging back over painted cells makes no further edits.
    if (brush_.empty() || !s->tiles.in_range(c, r) || s->tiles.at(c, r) == brush_) return;
    const std::string brush = brush_;
    strokeEdit(QStringLiteral("铅笔"), [&](SceneRecord& sc) { return paint_cell(sc, c, r, brush); });
  } else if (tool_ == "fill") {
    // The first cell of a stroke disarms the fill: a drag over five cells fills from the first and
    // ignores the other four. With no stroke active, each call fills.
    if (!fillArmed_ && strokeActive_) return;
    fillArmed_ = false;
    if (brush_.empty()) return;
    const std::string brush = brush_;
    int n = 0;
    if (strokeEdit(QStringLiteral("填充"),
                   [&](SceneRecord& sc) { return (n = flood_fill(sc, c, r, brush)) > 0; }))
      ctx_.note(QStringLiteral("已填充 %1 格").arg(n));
  } else if (tool_ == "entity") {
    if (!placeArmed_ && strokeActive_) return;
    placeArmed_ = false;
    placeEntity(c, r);
  }
}

// Uses the active sprite, or the player sprite if the active id no longer exists; with neither,
// nothing is placed.
void SceneEditor::placeEntity(int c, int r) {
  const SceneRecord* s = scene();
  const ProjectDocument& doc = ctx_.document();
  if (!s) return;
  std::string spriteId = activeSprite_;
  if (!find_sprite(doc, spriteId)) {
    const SpriteRecord* fallback = find_player_sprite(doc);
    if (!fallback) return;
    spriteId = fallback->id;
  }
  const std::string sceneId = s->id;
  std::string id;
  if (strokeActive_) stroke_.begin(QStringLiteral("放置实体"));
  ctx_.apply(QStringLiteral("放置实体"),
             [&](ProjectDocument& d) { id = add_entity(d, sceneId, spriteId, c, r); });
  // The scene is fetched again because s dates from before the edit. The new entity is found by
  // the id that add_entity() returned, so the note shows its stored name.
  if (const SceneRecord* now = scene())
    for (const auto& e : now->entities)
      if (e.id == id) ctx_.note(QStringLiteral("已放置「%1」@%2,%3").arg(q(e.name)).arg(c).arg(r));
}

// Runs end() even when the stroke changed nothing and begin() was never called. Clearing
// strokeActive_ lets later edits stand outside the gesture.
void SceneEditor::onStrokeEnded() {
  strokeActive_ = false;
  stroke_.end();
}

// An entity wins over the tile beneath it. The loop does not stop at a match, so with two entities
// on one cell the later one in the list is picked.
void SceneEditor::onPicked(int c, int r) {
  const SceneRecord* s = scene();
  if (!s || !s->tiles.in_range(c, r)) return;
  const EntityRecord* hit = nullptr;
  for (const auto& e : s->entities)
    if (e.c == c && e.r == r) hit = &e;
  if (hit) {
    ctx_.note(QStringLiteral("拾取实体：%1").arg(q(hit->name)));
    std::string id = hit->id;
    emit resourceFocusRequested(QStringLiteral("entities"), q(id));
    return;
  }
  const std::string& content = s->tiles.at(c, r);
  if (content.empty()) return;
  const ProjectDocument& doc = ctx_.document();
  // content refers into the scene's tiles, so the id is copied before setBrush() emits signals
  // whose handlers might change the document.
  std::string id = content;
  setBrush(id);
  ctx_.note(QStringLiteral("画笔：%1").arg(q(tile_name(doc, id))));
  emit resourceFocusRequested(
      find_animation(doc, id) ? QStringLiteral("animations") : QStringLiteral("images"), q(id));
}

// copy is inverted for block_paste(): its last argument is true for a move, which is the case
// labelled as a cut.
void SceneEditor::onBlockPaste(CellRect source, int c, int r, bool copy) {
  bool done = editScene(copy ? QStringLiteral("复制方块") : QStringLiteral("剪切方块"),
                        [&](SceneRecord& sc) { return block_paste(sc, source, c, r, !copy); });
  if (done)
    ctx_.note(copy ? QStringLiteral("已复制 %1×%2 格").arg(source.width()).arg(source.height())
                   : QStringLiteral("已剪切 %1×%2 格").arg(source.width()).arg(source.height()));
}

// Both ids are copied before the edit. Within a stroke, the move joins the gesture, so a drag
// reported as several moves shares one begin and end.
void SceneEditor::onEntityMove(const QString& id, int c, int r) {
  const SceneRecord* s = scene();
  if (!s) return;
  const std::string eid = id.toStdString(), sceneId = s->id;
  if (strokeActive_) stroke_.begin(QStringLiteral("移动实体"));
  ctx_.apply(QStringLiteral("移动实体"), [&](ProjectDocument& d) { move_entity(d, sceneId, eid, c, r); });
}

void SceneEditor::clearCurrentScene() {
  if (editScene(QStringLiteral("清空场景"), [](SceneRecord& sc) {
        // Compares the tiles before and after, so clearing a scene whose tiles do not change
        // reports false and shows no note.
        TileGrid before = sc.tiles;
        clear_scene(sc);
        return !(before == sc.tiles);
      }))
    ctx_.note(QStringLiteral("场景已清空（可撤销）"));
}

// Asks the viewport for its last hovered cell because hovered_ is emptied as soon as no cell is
// under the pointer, for instance when a menu is used. The cell may be outside the current grid,
// so it is checked again here.
std::optional<CellPos> SceneEditor::cursorCell() const {
  const SceneRecord* s = scene();
  const std::optional<ViewCell> cell = viewport_->lastHoveredCell();
  if (!s || !viewport_->hasScene() || !cell || !s->tiles.in_range(cell->c, cell->r)) return std::nullopt;
  return CellPos{cell->c, cell->r};
}

void SceneEditor::setSpawnAtCursor() {
  const std::optional<CellPos> at = cursorCell();
  if (!at) return;
  const CellPos cell = *at;
  // std::exchange stores the new cell and returns the old one, so the comparison tells whether
  // anything changed: setting (3, 4) over (3, 4) gives false and no note. The music and scroll
  // setters use the same idiom.
  if (editScene(QStringLiteral("设出生点"),
                [&](SceneRecord& sc) { return std::exchange(sc.spawn, cell) != cell; }))
    ctx_.note(QStringLiteral("出生点 → %1, %2").arg(cell.c).arg(cell.r));
}

void SceneEditor::setSelection(std::optional<CellRect> rect) {
  selection_ = rect;
  viewport_->setSelection(rect);
  emit stateChanged();
}

// An empty block leaves the previous clipboard intact. The clipboard is not tied to its source
// scene; pasteBlock() writes to whichever scene is current.
void SceneEditor::copySelection() {
  const SceneRecord* s = scene();
  if (!s || !selection_) return;
  TileBlock block = copy_block(*s, *selection_);
  if (block.empty()) return;
  clipboard_ = std::move(block);
  ctx_.note(QStringLiteral("已复制 %1×%2 格 · 把光标移到目标格按 Ctrl+V 粘贴")
                .arg(clipboard_.cols)
                .arg(clipboard_.rows));
  emit stateChanged();
}

void SceneEditor::cutSelection() {
  const SceneRecord* s = scene();
  if (!s || !selection_) return;
  TileBlock block = copy_block(*s, *selection_);
  if (block.empty()) return;
  clipboard_ = block;
  // Copied because refresh() reassigns selection_, and it can run as a result of the edit.
  const CellRect rect = *selection_;
  editScene(QStringLiteral("剪切选区"), [&](SceneRecord& sc) { return clear_block(sc, rect); });
  ctx_.note(
      QStringLiteral("已剪切 %1×%2 格 · 把光标移到目标格按 Ctrl+V 粘贴").arg(block.cols).arg(block.rows));
  emit stateChanged();
}

// Pastes at the cursor cell, else at the selection's top left corner, else at (0, 0). With no
// cursor cell and a selection starting at column 3, row 5, the block goes to (3, 5).
void SceneEditor::pasteBlock() {
  const SceneRecord* s = scene();
  if (!s || clipboard_.empty()) return;
  CellPos at{0, 0};
  if (std::optional<CellPos> cursor = cursorCell())
    at = *cursor;
  else if (selection_)
    at = {selection_->c0, selection_->r0};
  // Worked out before the edit, so a block with no valid target changes nothing. The new selection
  // and the note use this rectangle, not the clipboard's size.
  const std::optional<CellRect> target = paste_target(*s, clipboard_, at.c, at.r);
  if (!target) return;
  const TileBlock block = clipboard_;
  editScene(QStringLiteral("粘贴"), [&](SceneRecord& sc) { return paste_block(sc, block, at.c, at.r); });
  setSelection(*target);
  ctx_.note(QStringLiteral("已粘贴 %1×%2 格 @%3,%4")
                .arg(target->width())
                .arg(target->height())
                .arg(target->c0)
                .arg(target->r0));
}

void SceneEditor::deleteSelection() {
  if (!scene() || !selection_) return;
  const CellRect rect = *selection_;
  if (editScene(QStringLiteral("清空选区"), [&](SceneRecord& sc) { return clear_block(sc, rect); }))
    ctx_.note(QStringLiteral("已清空 %1×%2 格（可撤销）").arg(rect.width()).arg(rect.height()));
}

void SceneEditor::showCanvasMenu(int, int, const QPoint& globalPos) {
  // The viewport made the clicked cell the cursor cell the commands use.
  ActionRegistry* actions = ctx_.actions();
  if (!actions) return;
  // Refreshed before the menu opens, so its entries reflect the current selection, clipboard and
  // cursor cell.
  actions->refresh();
  // popup() returns at once, so the menu is allocated on the heap and deletes itself on closing.
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("canvasMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // An empty string stands for a separator; an id the registry does not know is left out.
  for (const char* id :
       {"edit.spawnAtCursor", "", "block.copy", "block.cut", "block.paste", "block.delete"}) {
    if (!*id)
      menu->addSeparator();
    else if (QAction* a = actions->action(QString::fromLatin1(id)))
      menu->addAction(a);
  }
  menu->popup(globalPos);
}

// The size in the note is read from the record after resizing, so it is the size actually applied
// and may differ from the arguments. The toolbar is refreshed after a refusal as well.
void SceneEditor::resizeCurrentScene(double cols, double rows) {
  int w = 0, h = 0;
  bool done = editScene(QStringLiteral("场景尺寸"), [&](SceneRecord& sc) {
    if (!resize_scene(sc, cols, rows, resize_limits_for(sc))) return false;
    w = sc.cols;
    h = sc.rows;
    return true;
  });
  if (done) ctx_.note(QStringLiteral("场景尺寸 → %1 × %2").arg(w).arg(h));
  toolbar_->refresh();
}

void SceneEditor::fixAttributeQuads() {
  const ProjectDocument& doc = ctx_.document();
  int n = 0;
  // n is set inside the edit and doubles as the change test: zero fixed quads means no edit and
  // the message that nothing needed tidying.
  bool done = editScene(QStringLiteral("对齐修复"),
                        [&](SceneRecord& sc) { return (n = fix_mixed_quads(doc, sc)) > 0; });
  if (!done) {
    ctx_.toast(QStringLiteral("这个场景没有需要整理的 2×2 色块"));
    return;
  }
  ctx_.toast(QStringLiteral(
                 "已整理 %1 个 2×2 色块：同一块里的图块现在共用一条调色板，Quorlin 会和编辑器一致（可撤销）")
                 .arg(n),
             ToastKind::Ok);
}

// Returns early without a note when the music is unchanged. An id that finds no audio record is
// reported as music switched off.
void SceneEditor::setMusic(const std::string& audioId) {
  if (!editScene(QStringLiteral("背景音乐"),
                 [&](SceneRecord& sc) { return std::exchange(sc.bgm, audioId) != audioId; }))
    return;
  const AudioRecord* a = find_audio(ctx_.document(), audioId);
  ctx_.note(a ? QStringLiteral("本场景背景音乐 → 「%1」").arg(q(a->name))
              : QStringLiteral("本场景背景音乐已关闭"));
}

void SceneEditor::setAutoscroll(const std::string& dir) {
  const SceneRecord* s = scene();
  if (!s || !scroll_direction_allowed(*s, dir)) return;
  // Read before the edit, because s should not be used once the scene has been changed. The
  // message appears even if the direction was already dir.
  double speed = s->scroll.speed;
  editScene(QStringLiteral("自动卷屏"),
            [&](SceneRecord& sc) { return std::exchange(sc.scroll.dir, dir) != dir; });
  if (const SceneRecord* now = scene()) ctx_.note(q(autoscroll_message(*now, dir, speed)));
  toolbar_->refresh();
}

// Returns the speed in effect, so a caller can show it in place of what was typed, even with no
// scene open. The range note appears when nothing was typed or the value was adjusted: if 10
// became 4, it names 4 and 4 is returned, while an unchanged 2 gets the plain note.
double SceneEditor::setAutoscrollSpeed(std::optional<double> typed) {
  const SceneRecord* s = scene();
  double speed = normalise_scroll_speed(typed);
  if (!s) return speed;
  editScene(QStringLiteral("卷屏速度"),
            [&](SceneRecord& sc) { return std::exchange(sc.scroll.speed, speed) != speed; });
  const QString shown = q(js::format_number(speed));
  if (!typed || *typed != speed)
    ctx_.note(QStringLiteral("卷屏速度范围 0.25–4 px/帧，已按 %1 生效").arg(shown));
  else
    ctx_.note(QStringLiteral("卷屏速度 → %1 px/帧（60 帧 = 1 秒）").arg(shown));
  return speed;
}

void SceneEditor::switchMode(const std::string& mode) {
  if (mode != "topdown" && mode != "platformer") return;
  // Goes straight to apply() because the mode change works on the whole document, not on one
  // scene, and so also works with no scene open.
  ctx_.apply(QStringLiteral("切换玩法"), [&](ProjectDocument& doc) { switch_mode(doc, mode); });
  for (const auto& m : game_modes())
    if (m.id == mode) ctx_.note(QStringLiteral("玩法已切换：%1").arg(q(m.label)));
}

void SceneEditor::newScene() {
  add_default_scene(ctx_);
}

}  // namespace tw::editor
