/*
 * Paints a scene through a camera and runs a small state machine that turns mouse input into
 * signals. setScene stores pointers to the document and scene, refreshes the map image and must
 * come before any drawing or editing input has an effect. A left press picks one drag state, moves
 * update it, and release hands it to finishDrag, which commits or drops it; a right or middle
 * press starts a pan instead. Cell positions come from the camera, so painting and hit testing
 * share one mapping between widget pixels and 8-pixel cells.
 */
#include "editor/scene/scene_viewport.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

#include "core/model/queries.h"
#include "core/model/scene_ops.h"

namespace tw::editor {

namespace {
// Alpha is given from 0 to 1 and rounded to 0 to 255, so 0.55 becomes 140.
QColor rgba(int r, int g, int b, double a) {
  return QColor(r, g, b, int(std::lround(a * 255)));
}
// The result points into the variant itself, so it must not be used after drag_ is assigned
// another state.
template <class T>
T* dragAs(ViewportDrag& d) {
  return std::get_if<T>(&d);
}
}  // namespace

SceneViewport::SceneViewport(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held, and the hover outline
  // would not follow the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt skips clearing the background with this attribute, so paintEvent has to fill the whole
  // widget, even when no scene is set.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  hoverTimer_.setSingleShot(true);
  hoverTimer_.setInterval(16);
  connect(&hoverTimer_, &QTimer::timeout, this,
          [this] { emit hovered(hover_.has_value(), hover_ ? hover_->c : 0, hover_ ? hover_->r : 0); });
}

void SceneViewport::setScene(const ProjectDocument& doc, const SceneRecord& scene) {
  // Compared before the cached id and size are overwritten. An edit that keeps both leaves camera,
  // selection and a running drag alone, so painting can go on while the document changes.
  bool rebuilt = scene.id != sceneId_ || scene.tiles.cols() != cols_ || scene.tiles.rows() != rows_;
  doc_ = &doc;
  scene_ = &scene;
  map_.update(doc, scene);
  if (rebuilt) {
    sceneId_ = scene.id;
    cols_ = scene.tiles.cols();
    rows_ = scene.tiles.rows();
    // The camera needs the new scene size before fit() can work out a zoom from it.
    camera_.setScene(cols_, rows_);
    drag_ = std::monostate{};
    lastHover_.reset();
    if (selection_) {
      selection_.reset();
    }
    fit();
  }
  update();
}

// The highlighted id is kept, but highlightedEntity() returns null for as long as scene_ is null.
void SceneViewport::clearScene() {
  doc_ = nullptr;
  scene_ = nullptr;
  sceneId_.clear();
  cols_ = rows_ = 0;
  drag_ = std::monostate{};
  selection_.reset();
  lastHover_.reset();
  update();
}

void SceneViewport::setGridShown(bool on) {
  grid_ = on;
  update();
}
void SceneViewport::setWindowLayerShown(bool on) {
  windows_ = on;
  update();
}
void SceneViewport::setAttributeGridShown(bool on) {
  attributes_ = on;
  update();
}
void SceneViewport::setSelection(std::optional<CellRect> selection) {
  selection_ = selection;
  update();
}

// The id is stored even when the scene has no such entity; the view then stays where it is. When
// the entity exists the camera centres on its full sprite area, not just its top-left cell.
void SceneViewport::setHighlightedEntity(const std::string& entityId) {
  if (entityId == highlighted_) return;
  highlighted_ = entityId;
  if (const EntityRecord* e = highlightedEntity()) {
    CellPos size = entitySizeCells(*e);
    camera_.centreOn(e->c * 8.0, e->r * 8.0, size.c * 8.0, size.r * 8.0);
    emit zoomChanged(camera_.zoom());
  }
  update();
}

void SceneViewport::fit() {
  // The widget size is passed on first because the fitted zoom is derived from it.
  camera_.setView(width(), height());
  camera_.fit();
  emit zoomChanged(camera_.zoom());
  update();
}

void SceneViewport::zoomIn() {
  camera_.zoomBy(true);
  emit zoomChanged(camera_.zoom());
  update();
}
void SceneViewport::zoomOut() {
  camera_.zoomBy(false);
  emit zoomChanged(camera_.zoom());
  update();
}

bool SceneViewport::showsScreenFrame() const {
  // 32 x 30 cells is one screen of 256 x 240 pixels. A scene of exactly that size or smaller needs
  // no frame to mark the first screen.
  return scene_ && (cols_ > 32 || rows_ > 30);
}

// Searched by id on each call instead of caching a pointer, so changes to the entity list cannot
// leave a stale one. An empty or unknown id gives null.
const EntityRecord* SceneViewport::highlightedEntity() const {
  if (!scene_ || highlighted_.empty()) return nullptr;
  for (const auto& e : scene_->entities)
    if (e.id == highlighted_) return &e;
  return nullptr;
}

CellPos SceneViewport::entitySizeCells(const EntityRecord& e) const {
  if (doc_)
    if (const SpriteRecord* s = find_sprite(*doc_, e.spriteId); s && !s->pixels.empty()) {
      // Whole cells only, at least one: a sprite 16 pixels wide gives 2, one of 12 pixels gives 1.
      // The width is read from the first pixel row.
      int w = std::max<int>(1, int(s->pixels[0].size()) / 8), h = std::max<int>(1, int(s->pixels.size()) / 8);
      return {w, h};
    }
  return {1, 1};
}

// Projects both corners through the camera, so neighbouring rectangles share an edge at fractional
// zooms too. One cell at zoom 2 is 16 pixels wide.
QRectF SceneViewport::cellRectOnScreen(int c, int r, int w, int h) const {
  double x0, y0, x1, y1;
  camera_.fromSceneTopLeft(c * 8.0, r * 8.0, x0, y0);
  camera_.fromSceneTopLeft((c + w) * 8.0, (r + h) * 8.0, x1, y1);
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

void SceneViewport::resizeEvent(QResizeEvent*) {
  camera_.setView(width(), height());
  // Once the user has zoomed or panned, a resize keeps that zoom instead of fitting the scene
  // again.
  if (camera_.autoFit()) {
    camera_.fit();
    emit zoomChanged(camera_.zoom());
  }
}

void SceneViewport::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x14, 0x12, 0x1a));
  if (!scene_) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRectF sceneRect = cellRectOnScreen(0, 0, cols_, rows_);
  p.drawImage(sceneRect, map_.image());
  // Layers are painted from bottom to top: entities, spawns, attributes, grid, windows, then
  // hover, drag and selection outlines, so later ones cover earlier ones.
  paintEntities(p);
  paintSpawns(p);
  if (attributes_) paintAttributes(p);
  if (grid_) paintGrid(p);
  if (windows_ && showsScreenFrame()) {
    p.setPen(QPen(rgba(0x2e, 0xe6, 0xff, 0.55), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cellRectOnScreen(0, 0, 32, 30));
  }
  if (windows_ && windowPainter_ && !scene_->ui.empty()) {
    // The window painter draws in scene pixels: the origin moves to the scene's top-left corner,
    // then the zoom is applied, and the clip keeps it within 256 x 240. Translating after scaling
    // would multiply the offset by the zoom. The restore also undoes the opacity and clip for the
    // outlines below.
    p.save();
    p.setOpacity(0.92);
    QRectF screen = cellRectOnScreen(0, 0, 32, 30);
    p.translate(screen.topLeft());
    p.scale(camera_.zoom(), camera_.zoom());
    p.setClipRect(QRectF(0, 0, 256, 240));
    windowPainter_(p, *doc_, *scene_);
    p.restore();
  }
  // The hover outline shows only when no drag is running.
  if (hover_ && std::holds_alternative<std::monostate>(drag_)) {
    p.setPen(QPen(rgba(0xff, 0xd4, 0x79, 0.95), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cellRectOnScreen(hover_->c, hover_->r));
  }
  if (auto* m = std::get_if<BlockMoveDrag>(&drag_)) {
    // The preview is cut from the map image, in scene pixels: a block starting at column 3 begins
    // at x = 24. The source stays visible in place, since the document is not changed until the
    // drop.
    QRect src(m->source.c0 * 8, m->source.r0 * 8, m->source.width() * 8, m->source.height() * 8);
    p.setOpacity(0.9);
    p.drawImage(cellRectOnScreen(m->target.c, m->target.r, m->source.width(), m->source.height()),
                map_.image(), src);
    p.setOpacity(1);
  }
  // A running marquee or block move replaces the stored selection in the outline without changing
  // it, so cancelling needs no undo. CellRect corners are inclusive: a block 3 wide at column 5
  // ends at column 7.
  std::optional<CellRect> shown = selection_;
  if (auto* m = std::get_if<MarqueeDrag>(&drag_)) shown = m->rect();
  if (auto* m = std::get_if<BlockMoveDrag>(&drag_))
    shown = CellRect{m->target.c, m->target.r, m->target.c + m->source.width() - 1,
                     m->target.r + m->source.height() - 1};
  if (shown) {
    QPen pen(Qt::white, 3);
    pen.setCapStyle(Qt::FlatCap);        // square caps would grow each dash over its gap
    pen.setDashPattern({4.0 / 3, 1.0});  // dashes 4 and gaps 3 screen pixels at width 3
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(cellRectOnScreen(shown->c0, shown->r0, shown->width(), shown->height()));
  }
  if (const EntityRecord* e = highlightedEntity()) {
    CellPos size = entitySizeCells(*e);
    QRectF area = cellRectOnScreen(e->c, e->r, size.c, size.r).adjusted(-2, -2, 2, 2);
    p.setPen(QPen(QColor(0x2e, 0xe6, 0xff), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
  }
}

void SceneViewport::paintEntities(QPainter& p) const {
  for (const auto& e : scene_->entities) {
    const SpriteRecord* s = find_sprite(*doc_, e.spriteId);
    if (!s) continue;  // missing sprite: not drawn
    if (s->id == "blank" || s->key == "blank") {
      QRectF cell = cellRectOnScreen(e.c, e.r);
      // The zoom is the size of one scene pixel on screen, so the box sits one scene pixel inside
      // its cell.
      double inset = camera_.zoom();
      QRectF box = cell.adjusted(inset, inset, -inset, -inset);
      p.fillRect(box, rgba(255, 255, 255, 0.22));
      p.setPen(QPen(Qt::white, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(box);
      continue;
    }
    const QImage& img = map_.spriteImage(*doc_, *s);
    if (img.isNull()) continue;
    CellPos size = entitySizeCells(e);
    p.drawImage(cellRectOnScreen(e.c, e.r, size.c, size.r), img);
  }
}

void SceneViewport::paintSpawns(QPainter& p) const {
  // Where each player starts when this scene runs: player 2 stands 12 pixels right of player 1
  // (kept inside the map), as the play-test places them.
  const ProjectMeta& meta = *doc_->meta;
  // Any stored count other than 2 is treated as one player.
  const int players = meta.players == 2 ? 2 : 1;
  const SpriteRecord* fallback = find_player_sprite(*doc_);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(11);
  p.setFont(font);
  for (int i = 0; i < players; ++i) {
    // The setup list may be shorter than the player count. A null player falls back to the default
    // sprite, mark colour and label below.
    const PlayerRecord* player =
        i < int(meta.playerSetup.list.size()) ? &meta.playerSetup.list[std::size_t(i)] : nullptr;
    const SpriteRecord* sprite = player && player->spriteId ? find_sprite(*doc_, *player->spriteId) : nullptr;
    if (!sprite) sprite = fallback;
    double x = scene_->spawn.c * 8.0;
    // On a map 32 columns wide the limit is 248, so a spawn in column 31 puts both players at x =
    // 248 instead of player 2 at 260.
    if (i == 1) x = std::min(std::max(0.0, cols_ * 8.0 - 8), x + 12);
    const double y = scene_->spawn.r * 8.0;
    int w = 1, h = 1;
    if (sprite && !sprite->pixels.empty()) {
      w = std::max<int>(1, int(sprite->pixels[0].size()) / 8);
      h = std::max<int>(1, int(sprite->pixels.size()) / 8);
    }
    double sx0, sy0, sx1, sy1;
    camera_.fromSceneTopLeft(x, y, sx0, sy0);
    camera_.fromSceneTopLeft(x + w * 8.0, y + h * 8.0, sx1, sy1);
    const QRectF box(QPointF(sx0, sy0), QPointF(sx1, sy1));
    if (sprite && sprite->id != "blank" && sprite->key != "blank") {
      const QImage& img = map_.spriteImage(*doc_, *sprite);
      if (!img.isNull()) {
        p.setOpacity(0.7);
        p.drawImage(box, img);
        p.setOpacity(1);
      }
    }
    QColor mark(player ? QString::fromStdString(player->mark) : QString());
    // An empty or unparsable colour string makes an invalid QColor, which is replaced by green for
    // player 1 and orange for player 2.
    if (!mark.isValid()) mark = i == 0 ? QColor(0x7d, 0xff, 0x8a) : QColor(0xff, 0xab, 0x3c);
    p.setPen(QPen(mark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(-1, -1, 1, 1));
    const QString label = player && !player->name.empty() ? QString::fromStdString(player->name)
                                                          : QStringLiteral("%1P").arg(i + 1);
    // The tag is at least as wide as the outline, which extends one pixel past the box on each
    // side, and grows to fit a longer name.
    const double tagWidth = std::max(box.width() + 2, p.fontMetrics().horizontalAdvance(label) + 8.0);
    const QRectF tag(box.left() - 1, box.top() - 15, tagWidth, 14);
    p.fillRect(tag, mark);
    p.setPen(Qt::black);
    p.drawText(tag, Qt::AlignCenter, label);
  }
}

void SceneViewport::paintGrid(QPainter& p) const {
  const double z = camera_.zoom();
  const QRectF area = cellRectOnScreen(0, 0, cols_, rows_);
  // Lines are cut to the part of the scene inside the widget, so a large scene at high zoom does
  // not draw long stretches off screen.
  QRectF visible = area.intersected(QRectF(rect()));
  if (visible.isEmpty()) return;
  auto drawLines = [&](int step, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    for (int c = 0; c <= cols_; c += step) {
      double x = area.left() + c * 8 * z;
      if (x >= visible.left() - 1 && x <= visible.right() + 1)
        p.drawLine(QPointF(x, visible.top()), QPointF(x, visible.bottom()));
    }
    for (int r = 0; r <= rows_; r += step) {
      double y = area.top() + r * 8 * z;
      if (y >= visible.top() - 1 && y <= visible.bottom() + 1)
        p.drawLine(QPointF(visible.left(), y), QPointF(visible.right(), y));
    }
  };
  // Below zoom 1.6 the cell lines would be less than 12.8 pixels apart, so only the lines every 8
  // cells remain.
  if (z >= 1.6) drawLines(1, rgba(0xa4, 0x9d, 0xbb, 0.55));
  drawLines(8, rgba(0xd6, 0xcf, 0xf0, 0.85));
}

void SceneViewport::paintAttributes(QPainter& p) const {
  const double z = camera_.zoom();
  const QRectF area = cellRectOnScreen(0, 0, cols_, rows_);
  p.setPen(QPen(rgba(46, 230, 255, 0.35), 1));
  for (int c = 0; c <= cols_; c += 2)
    p.drawLine(QPointF(area.left() + c * 8 * z, area.top()), QPointF(area.left() + c * 8 * z, area.bottom()));
  for (int r = 0; r <= rows_; r += 2)
    p.drawLine(QPointF(area.left(), area.top() + r * 8 * z), QPointF(area.right(), area.top() + r * 8 * z));
  for (const CellPos& q : map_.mixedQuads()) {
    // Quad positions count in steps of 2 cells. With an odd size the last quad is cut: at 33
    // columns, quad 16 starts at column 32 and is 1 wide.
    QRectF box =
        cellRectOnScreen(q.c * 2, q.r * 2, std::min(2, cols_ - q.c * 2), std::min(2, rows_ - q.r * 2));
    p.fillRect(box, rgba(255, 72, 72, 0.20));
    p.setPen(QPen(rgba(255, 72, 72, 0.95), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
  }
}

void SceneViewport::setHover(std::optional<ViewCell> cell) {
  // Stored before the equality test, because setScene can clear lastHover_ while hover_ still
  // holds the same cell.
  if (cell) lastHover_ = cell;
  if (cell == hover_) return;
  hover_ = cell;
  // Each change restarts the 16 ms single-shot timer, and its slot reads hover_ when it fires, so
  // a quick sweep reports only the latest cell.
  hoverTimer_.start();
  update();
}

void SceneViewport::mousePressEvent(QMouseEvent* ev) {
  if (!scene_) return;
  const QPointF pos = ev->position();
  if (ev->button() == Qt::MiddleButton || ev->button() == Qt::RightButton) {
    // Ends any running drag as cancelled before the pan state replaces it; a paint stroke or
    // entity move still gets its strokeEnded.
    finishDrag(true);
    drag_ = PanDrag{pos, pos, ev->button() == Qt::RightButton};
    camera_.setAutoFit(false);
    return;
  }
  // A second left press during a drag is ignored, as are the remaining buttons.
  if (ev->button() != Qt::LeftButton || !std::holds_alternative<std::monostate>(drag_)) return;
  const bool ctrl = ev->modifiers() & Qt::ControlModifier;
  const bool shift = ev->modifiers() & Qt::ShiftModifier;
  // With clamping, cellAt returns a cell even for a point outside the map, so a marquee may start
  // there; the unclamped cell is empty in that case.
  auto clamped = camera_.cellAt(pos.x(), pos.y(), true);
  auto cell = camera_.cellAt(pos.x(), pos.y(), false);
  // 1. Ctrl on the highlighted entity's area: move it.
  if (ctrl && !shift && cell) {
    if (const EntityRecord* e = highlightedEntity()) {
      CellPos size = entitySizeCells(*e);
      if (cell->c >= e->c && cell->c < e->c + size.c && cell->r >= e->r && cell->r < e->r + size.r) {
        // Keeps the entity's cell and the grabbed cell apart, so the entity does not jump to the
        // pointer. The last target starts at its own cell, so nothing is requested until it would
        // really move.
        drag_ = EntityMoveDrag{e->id, {e->c, e->r}, *cell, {e->c, e->r}};
        emit strokeStarted();
        return;
      }
    }
  }
  // 2. Inside the selection with Ctrl or Shift: move the block (Shift copies, Ctrl cuts).
  if (selection_ && cell && selection_->contains(cell->c, cell->r) && (ctrl || shift)) {
    drag_ = BlockMoveDrag{*selection_, *cell, {selection_->c0, selection_->r0}, shift};
    update();
    return;
  }
  // 3. Ctrl: marquee.
  if (ctrl) {
    drag_ = MarqueeDrag{*clamped, *clamped};
    update();
    return;
  }
  // 4. Paint or pick.
  if (selection_) {
    selection_.reset();
    emit selectionCommitted(false, {});
  }
  if (!cell) return;
  if (tool_ == "pick") {
    emit picked(cell->c, cell->r);
    return;
  }
  // The first cell is painted on press, so a click without movement still paints, and
  // strokeStarted goes out before it.
  drag_ = StrokeDrag{cell};
  emit strokeStarted();
  emit painted(cell->c, cell->r);
}

void SceneViewport::mouseMoveEvent(QMouseEvent* ev) {
  if (!scene_) return;
  const QPointF pos = ev->position();
  // Handled before the hover update, so the hovered cell stays unchanged during a pan.
  if (auto* pan = dragAs<PanDrag>(drag_)) {
    camera_.pan(pos.x() - pan->last.x(), pos.y() - pan->last.y());
    pan->last = pos;
    update();
    return;
  }
  auto clamped = *camera_.cellAt(pos.x(), pos.y(), true);
  if (auto* m = dragAs<EntityMoveDrag>(drag_)) {
    // Adds the pointer's travel to the starting cell: an entity at column 10 grabbed at column 11
    // goes to 14 when the pointer reaches 15. Only its top-left cell is kept inside the map.
    ViewCell t{std::clamp(m->originCell.c + clamped.c - m->pointerOrigin.c, 0, cols_ - 1),
               std::clamp(m->originCell.r + clamped.r - m->pointerOrigin.r, 0, rows_ - 1)};
    if (!(t == m->lastTarget)) {
      m->lastTarget = t;
      emit entityMoveRequested(QString::fromStdString(m->entityId), t.c, t.r);
    }
    return;
  }
  if (auto* m = dragAs<MarqueeDrag>(drag_)) {
    m->current = clamped;
    update();
    return;
  }
  if (auto* m = dragAs<BlockMoveDrag>(drag_)) {
    CellPos t = clamp_block_target(*scene_, m->source, m->source.c0 + clamped.c - m->origin.c,
                                   m->source.r0 + clamped.r - m->origin.r);
    m->target = {t.c, t.r};
    update();
    return;
  }
  // Not clamped, so a stroke paints nothing outside the map. lastCell is kept meanwhile, and on
  // re-entry the line runs from the last cell inside.
  auto cell = camera_.cellAt(pos.x(), pos.y(), false);
  setHover(cell);
  if (auto* s = dragAs<StrokeDrag>(drag_); s && cell && !(s->lastCell == cell)) {
    // A fast drag skips cells between two pointer events: paint the cells on the line between.
    if (s->lastCell) {
      const int c0 = s->lastCell->c, r0 = s->lastCell->r;
      // One step per cell along the longer axis leaves no gaps. From (0,0) to (4,2) the loop
      // paints (1,1), (2,1) and (3,2), and the end cell follows after it.
      const int steps = std::max(std::abs(cell->c - c0), std::abs(cell->r - r0));
      for (int i = 1; i < steps; ++i) {
        int c = c0 + int(std::lround(double(cell->c - c0) * i / steps));
        int r = r0 + int(std::lround(double(cell->r - r0) * i / steps));
        emit painted(c, r);
      }
    }
    s->lastCell = cell;
    emit painted(cell->c, cell->r);
  }
}

void SceneViewport::mouseReleaseEvent(QMouseEvent* ev) {
  if (auto* pan = dragAs<PanDrag>(drag_)) {
    if (ev->button() != Qt::MiddleButton && ev->button() != Qt::RightButton) return;
    // Copied first, because assigning drag_ destroys the state that pan points to.
    const PanDrag ended = *pan;
    drag_ = std::monostate{};
    const QPointF moved = ev->position() - ended.start;
    // Horizontal and vertical travel are added: (2,1) makes 3 and is a click, (2,2) makes 4 and is
    // a pan. A click outside the map opens no menu.
    const bool click = std::abs(moved.x()) + std::abs(moved.y()) < 4;
    if (ended.rightButton && ev->button() == Qt::RightButton && click) {
      if (auto cell = camera_.cellAt(ended.start.x(), ended.start.y(), false)) {
        lastHover_ = cell;
        emit contextMenuRequested(cell->c, cell->r, mapToGlobal(ended.start.toPoint()));
      }
    }
    return;
  }
  if (ev->button() == Qt::LeftButton) finishDrag(false);
}

void SceneViewport::finishDrag(bool cancelled) {
  // Cleared before any signal goes out, so slots that call back into the viewport find no drag
  // running.
  ViewportDrag d = std::exchange(drag_, std::monostate{});
  if (auto* m = std::get_if<MarqueeDrag>(&d)) {
    if (!cancelled) {
      selection_ = m->rect();
      emit selectionCommitted(true, *selection_);
    }
  } else if (auto* m = std::get_if<BlockMoveDrag>(&d)) {
    if (!cancelled) {
      CellRect moved{m->target.c, m->target.r, m->target.c + m->source.width() - 1,
                     m->target.r + m->source.height() - 1};
      selection_ = moved;
      emit selectionCommitted(true, moved);
      // The selection follows the block first; a block dropped where it started requests no paste.
      if (m->target.c != m->source.c0 || m->target.r != m->source.r0)
        emit blockPasteRequested(m->source, m->target.c, m->target.r, m->copy);
    }
  } else if (std::holds_alternative<EntityMoveDrag>(d) || std::holds_alternative<StrokeDrag>(d)) {
    // Sent for cancelled drags too, so listeners can close what strokeStarted opened.
    emit strokeEnded();
  }
  update();
}

void SceneViewport::wheelEvent(QWheelEvent* ev) {
  if (!scene_) return;
  int dy = ev->angleDelta().y();
  // Purely horizontal scrolling does not zoom.
  if (dy == 0) return;
  camera_.wheel(ev->position().x(), ev->position().y(), dy > 0);
  emit zoomChanged(camera_.zoom());
  update();
  ev->accept();
}

void SceneViewport::leaveEvent(QEvent*) {
  // During a pan, marquee, block or entity move, the hovered cell is kept when the pointer leaves.
  if (std::holds_alternative<std::monostate>(drag_) || std::holds_alternative<StrokeDrag>(drag_))
    setHover(std::nullopt);
}

void SceneViewport::contextMenuEvent(QContextMenuEvent* ev) {
  // A mouse right click pans or, when it does not move, opens the menu on release; the menu key
  // opens it on the hovered cell.
  ev->accept();
  if (ev->reason() == QContextMenuEvent::Mouse || !hover_) return;
  const QRectF cell = cellRectOnScreen(hover_->c, hover_->r);
  emit contextMenuRequested(hover_->c, hover_->r, mapToGlobal(cell.center().toPoint()));
}

void SceneViewport::keyPressEvent(QKeyEvent* ev) {
  // Escape cancels a marquee or block move in progress: the selection stays, nothing is pasted.
  if (ev->key() == Qt::Key_Escape &&
      (std::holds_alternative<MarqueeDrag>(drag_) || std::holds_alternative<BlockMoveDrag>(drag_))) {
    finishDrag(true);
    ev->accept();
    return;
  }
  // Escape during a paint stroke or entity move also ends up here and does not stop it.
  QWidget::keyPressEvent(ev);
}

}  // namespace tw::editor
