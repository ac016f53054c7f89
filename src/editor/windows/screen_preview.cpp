/*
 * Shows the first 256×240 screen of a scene at a reduced scale, outlines its placed windows and
 * turns left-button drags into slot moves. Painting goes through rebuild(), which keeps two cached
 * layers: the scene's tiles, and those tiles with the windows drawn on top. The mouse handlers
 * work in 8-pixel cells through cellAt() and keep the press state in drag_, while edits go to the
 * context, whose documentReplaced signal schedules a repaint. A move that opens an undo gesture
 * relies on finishDrag() to close it, so release, a scene change and destruction call it.
 */
#include "editor/windows/screen_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/editing/document_identity.h"
#include "core/model/drawing.h"
#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "editor/shell/editor_context.h"
#include "editor/windows/window_font.h"
#include "platform/raster_image.h"

namespace tw::editor {
namespace {
constexpr double kMaxHeight = 196;
}

ScreenPreview::ScreenPreview(EditorContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), renderer_(&editorSystemFont()) {
  setToolTip(QStringLiteral("点选界面元素后可拖动摆位"));
  setMouseTracking(false);
  setMinimumHeight(40);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(&ctx_, &EditorContext::documentReplaced, this, [this] { update(); });
}

ScreenPreview::~ScreenPreview() {
  finishDrag();
}

void ScreenPreview::setScene(const std::string& sceneId) {
  if (sceneId == sceneId_) return;
  // Must run before sceneId_ changes: mouseMoveEvent() applies moves to sceneId_, so a live drag
  // would carry over into the new scene.
  finishDrag();
  sceneId_ = sceneId;
  update();
}

void ScreenPreview::setSelected(const std::string& windowId) {
  if (windowId == selected_) return;
  selected_ = windowId;
  update();
}

// The tighter of the two limits wins: a width of 128 gives 0.5, while a width of 400 is held at
// 196/240, about 0.817.
double ScreenPreview::scale() const {
  return std::max(0.0, std::min(width() / 256.0, kMaxHeight / 240.0));
}

QSize ScreenPreview::sizeHint() const {
  return {int(256 * kMaxHeight / 240), int(kMaxHeight)};
}
// Rounds up where rebuild() rounds down, so the image fits: a width of 100 gives 93.75, hence 94
// here and 93 image rows.
int ScreenPreview::heightForWidth(int w) const {
  return int(std::ceil(240 * std::max(0.0, std::min(w / 256.0, kMaxHeight / 240.0))));
}

const SceneRecord* ScreenPreview::scene() const {
  return find_scene(ctx_.document(), sceneId_);
}

void ScreenPreview::resizeEvent(QResizeEvent*) {
  update();
}

void ScreenPreview::rebuild() {
  const ProjectDocument& doc = ctx_.document();
  const double s = scale();
  if (s == shownScale_ && sceneId_ == shownScene_ && same_document(doc, shown_) && !image_.isNull()) return;
  shown_ = doc;
  shownScale_ = s;
  shownScene_ = sceneId_;
  const SceneRecord* sc = scene();
  const int w = int(std::floor(256 * s)), h = int(std::floor(240 * s));
  // An unknown scene, or a size that floors to zero, leaves a null image, which paintEvent() takes
  // as nothing more to draw.
  if (!sc || w <= 0 || h <= 0) {
    image_ = QImage();
    return;
  }
  // The map at 1:1, shrunk without smoothing; redrawn only when its tiles or colours change,
  // so typing a window's text redraws the windows alone.
  const SceneRecord* mapScene = find_scene(mapDoc_, sceneId_);
  // The scene record is compared by address, so a lookup that yields another record counts as a
  // change even if its tiles are equal.
  auto same_tiles = [&] {
    if (map_.size() != QSize(w, h) || !mapScene || mapScene != sc) return false;
    if (!mapDoc_.palettes.same(doc.palettes)) return false;
    const auto &a = mapDoc_.assets, &b = doc.assets;
    if (a.images.size() != b.images.size() || a.animations.size() != b.animations.size()) return false;
    for (std::size_t i = 0; i < a.images.size(); ++i)
      if (!a.images[i].same(b.images[i])) return false;
    for (std::size_t i = 0; i < a.animations.size(); ++i)
      if (!a.animations[i].same(b.animations[i])) return false;
    return true;
  };
  if (!same_tiles()) {
    Raster map(256, 240, argb(0, 0, 0));
    draw_scene(map, *sc, doc, 0, 0, 1);
    map_ = QImage(w, h, QImage::Format_ARGB32);
    map_.fill(Qt::black);
    QPainter p(&map_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The target keeps the unrounded size, so a fraction of a pixel may be clipped at the edges,
    // but the tiles stay on the same 8 * s grid as the outlines.
    p.drawImage(QRectF(0, 0, 256 * s, 240 * s), to_qimage(map));
    mapDoc_ = doc;
  }
  const QImage& small = map_;
  // The windows go onto a separate surface, which leaves map_ without windows for the next
  // rebuild.
  Raster surface = from_qimage(small);
  SceneWindowsOptions o;
  o.scale = s;
  renderer_.draw_scene_windows(surface, doc, *sc, o);
  image_ = to_qimage(surface);
}

void ScreenPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x10, 0x10, 0x18));
  rebuild();
  if (image_.isNull()) return;
  p.drawImage(QPointF(0, 0), image_);
  const SceneRecord* sc = scene();
  if (!sc) return;
  const double cell = 8 * scale();
  p.setBrush(Qt::NoBrush);
  // Outlines are painted over image_ and not into it, so a new selection needs a repaint but no
  // rebuild.
  for (const SceneWindow& sw : scene_windows(ctx_.document(), *sc)) {
    const bool chosen = sw.window->id == selected_;
    p.setPen(QPen(chosen ? QColor(0xff, 0xd4, 0x79) : QColor(255, 138, 216, int(0.7 * 255)), 2));
    // The pen is 2 wide and centred on the rectangle's edge, so the inset of 1 keeps the outline
    // inside the slot.
    p.drawRect(
        QRectF(sw.slot.c * cell + 1, sw.slot.r * cell + 1, sw.size.w * cell - 2, sw.size.h * cell - 2));
  }
}

QPoint ScreenPreview::cellAt(const QPointF& pos) const {
  const double cell = 8 * scale();
  if (cell <= 0) return {-1, -1};
  // floor() keeps positions left of or above the widget negative: with 4-pixel cells, x = -1 gives
  // cell -1, where truncation would give 0.
  return {int(std::floor(pos.x() / cell)), int(std::floor(pos.y() / cell))};
}

void ScreenPreview::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const SceneRecord* sc = scene();
  const QPoint at = cellAt(e->position());
  std::string hit;
  UiSlot slot;
  if (sc && scale() > 0) {
    const auto windows = scene_windows(ctx_.document(), *sc);
    // Searched from the end, so the later window wins where slots overlap. A slot at column 4 that
    // is 3 wide covers columns 4 to 6.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if (at.x() >= it->slot.c && at.x() < it->slot.c + it->size.w && at.y() >= it->slot.r &&
          at.y() < it->slot.r + it->size.h) {
        hit = it->window->id;
        slot = it->slot;
        break;
      }
  }
  selected_ = hit;
  if (!hit.empty()) drag_ = SlotMoveDrag{hit, at.x(), at.y(), slot.c, slot.r, false};
  update();
  emit windowPressed(QString::fromStdString(hit));
}

void ScreenPreview::mouseMoveEvent(QMouseEvent* e) {
  auto* drag = std::get_if<SlotMoveDrag>(&drag_);
  if (!drag) return;
  const QPoint at = cellAt(e->position());
  // Measured from the press, not from the last move: a slot at column 5, pressed on cell 7 with
  // the pointer now on 10, goes to column 8.
  const int c = drag->slot_c + at.x() - drag->press_c, r = drag->slot_r + at.y() - drag->press_r;
  const SceneRecord* sc = scene();
  const UiSlot* slot = sc ? window_slot(*sc, drag->window) : nullptr;
  if (!slot) return;
  const ProjectDocument moved = move_window_slot(ctx_.document(), sceneId_, drag->window, c, r);
  // Tested before begin(), so moving within one cell opens no undo step.
  if (same_document(moved, ctx_.document())) return;
  if (!drag->begun) {
    drag->begun = true;
    ctx_.begin(QStringLiteral("移动界面"));
  }
  // Copies, so that the edit does not depend on drag_ or sceneId_, which finishDrag() and
  // setScene() can change.
  const std::string id = drag->window, scene = sceneId_;
  ctx_.apply(QStringLiteral("移动界面"),
             [&](ProjectDocument& d) { d = move_window_slot(d, scene, id, c, r); });
}

void ScreenPreview::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) finishDrag();
}

void ScreenPreview::finishDrag() {
  auto* drag = std::get_if<SlotMoveDrag>(&drag_);
  // Read before drag_ is reassigned, which destroys the state that drag points to. Resetting drag_
  // before end() means a nested call finds no open gesture to end twice.
  const bool begun = drag && drag->begun;
  drag_ = NoPreviewDrag{};
  if (begun) ctx_.end();
}
}  // namespace tw::editor
