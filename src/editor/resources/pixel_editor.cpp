/*
 * Shows a small pixel grid as large squares and lets the user draw on it with mouse or keyboard.
 * PixelEditor holds the tool, the ink and the locked state, while PixelCanvas holds the grid and
 * reads tool and ink back from the editor when it paints. A press becomes either a whole fill or a
 * stroke that later moves extend. The canvas emits the editor's signals itself, in the order
 * editStarts, pictureChanged once or more, editEnds. A gesture that alters no pixel emits none of
 * them.
 */
#include "editor/resources/pixel_editor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/model/pixels.h"
#include "core/model/resource_edits.h"
#include "editor/scene/flow_layout.h"

namespace tw::editor {
namespace {
QToolButton* toolButton(QWidget* parent, const QString& text, const QString& tip, const char* name) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  b->setObjectName(QString::fromLatin1(name));
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}
// Pixel value 0 is stored as '.', other values as their digit, so 2 becomes '2'. This holds for
// single digits only.
char inkChar(int v) {
  return v == 0 ? '.' : char('0' + v);
}
}  // namespace

PixelEditor::PixelEditor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("twPixelEditor"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  // Tool and ink buttons wrap onto a second line when the panel is narrow.
  auto* toolsRow = new FlowLayout(nullptr, 6);
  tools_[0] = toolButton(this, QStringLiteral("✎ 画笔"), QStringLiteral("画笔（点击/拖动画）"), "pencil");
  tools_[1] =
      toolButton(this, QStringLiteral("▧ 填充"), QStringLiteral("填充（刷满连通的同色区域）"), "fill");
  tools_[2] = toolButton(this, QStringLiteral("⌫ 橡皮"), QStringLiteral("橡皮（擦成透明）"), "eraser");
  for (int i = 0; i < 3; ++i) {
    tools_[i]->setCheckable(true);
    toolsRow->addWidget(tools_[i]);
    // Tool(i) relies on tools_ being filled in the order of the enum. A click on the button
    // already checked unchecks it, and setTool checks it again.
    connect(tools_[i], &QToolButton::clicked, this, [this, i] { setTool(Tool(i)); });
  }
  clear_ = toolButton(this, QStringLiteral("✕ 清空"), QStringLiteral("清空（整格变成透明）"), "clear");
  connect(clear_, &QToolButton::clicked, this, &PixelEditor::clearPicture);
  toolsRow->addWidget(clear_);
  v->addLayout(toolsRow);

  auto* inkRow = new FlowLayout(nullptr, 6);
  for (int i = 0; i < 4; ++i) {
    // The temporary byte array lives until the end of this statement, and toolButton copies the
    // name into a QString before that.
    chips_[i] = toolButton(this, i == 0 ? QStringLiteral("空") : QString::number(i),
                           i == 0 ? QStringLiteral("透明") : QStringLiteral("颜色 %1").arg(i),
                           QStringLiteral("ink%1").arg(i).toLatin1().constData());
    chips_[i]->setCheckable(true);
    chips_[i]->setFixedSize(30, 24);
    inkRow->addWidget(chips_[i]);
    connect(chips_[i], &QToolButton::clicked, this, [this, i] { setInk(i); });
  }
  v->addLayout(inkRow);

  canvas_ = new PixelCanvas(this);
  v->addWidget(canvas_, 0, Qt::AlignLeft);
  setTool(Tool::Pencil);
  refreshChips();
}

void PixelEditor::setPicture(const PixelGrid& grid) {
  canvas_->setPicture(grid);
}
const PixelGrid& PixelEditor::picture() const {
  return canvas_->picture();
}

void PixelEditor::setColours(const Colours& colours) {
  // Equal colours stop here, so frequent refreshes do not rebuild the chips' style sheets.
  if (colours == colours_) return;
  colours_ = colours;
  canvas_->setColours(colours);
  refreshChips();
}

void PixelEditor::setLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  for (auto* b : tools_) b->setEnabled(!locked);
  for (auto* b : chips_) b->setEnabled(!locked);
  clear_->setEnabled(!locked);
  // A disabled canvas gets no mouse or key input, and paintEvent leaves out the hover outline.
  canvas_->setEnabled(!locked);
}

void PixelEditor::setTool(Tool tool) {
  tool_ = tool;
  for (int i = 0; i < 3; ++i) tools_[i]->setChecked(int(tool) == i);
}

void PixelEditor::setInk(int ink) {
  // Out-of-range inks are pulled to the nearest valid one: 7 becomes 3, -1 becomes 0. The fill
  // tool stays chosen, unlike the eraser.
  ink_ = std::clamp(ink, 0, 3);
  if (tool_ == Tool::Eraser) setTool(Tool::Pencil);
  refreshChips();
}

void PixelEditor::clearPicture() {
  if (locked_) return;
  const PixelGrid& g = canvas_->picture();
  if (grid_is_blank(g)) return;
  // Set before editStarts because a listener asks editLabel() for the name while the signals run,
  // and must get the clearing label rather than that of the current tool.
  clearing_ = true;
  emit editStarts();
  // Every new row gets the longest row's width, so 8 rows of at most 16 pixels become 8 strings of
  // 16 dots.
  PixelGrid empty(g.size(), std::string(std::size_t(gridWidth(g)), '.'));
  canvas_->setPicture(empty);
  emit pictureChanged(empty);
  emit editEnds();
  clearing_ = false;
}

QString PixelEditor::editLabel() const {
  if (clearing_) return QStringLiteral("清空画面");
  switch (tool_) {
    case Tool::Fill:
      return QStringLiteral("填充");
    case Tool::Eraser:
      return QStringLiteral("橡皮");
    case Tool::Pencil:
      break;
  }
  return QStringLiteral("画笔");
}

void PixelEditor::refreshChips() {
  for (int i = 0; i < 4; ++i) {
    // setChecked does not emit clicked, so this cannot lead back into setInk.
    chips_[i]->setChecked(i == ink_);
    QColor c = shownColour(colours_[i], QColor(Qt::gray));
    // Dark inks get white digits and light ones black, split at lightness 110.
    QString fg = c.lightness() < 110 ? "#fff" : "#000";
    chips_[i]->setStyleSheet(i == 0 ? QString()
                                    : QStringLiteral("QToolButton{background:%1;color:%2;border-radius:4px;}"
                                                     "QToolButton:checked{border:2px solid #ffd75e;}")
                                          .arg(c.name(), fg));
  }
}

// ---- canvas ----

PixelCanvas::PixelCanvas(PixelEditor* editor) : QWidget(editor), editor_(editor) {
  setObjectName(QStringLiteral("twPixelCanvas"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::CrossCursor);
  setToolTip(QStringLiteral("像素"));
  grid_ = PixelGrid(8, std::string(8, '.'));
}

int PixelCanvas::cellSize() const {
  // Whole-number division: a width of 8 gives 25 screen pixels per cell, 16 gives 12, and 40 would
  // give 5 but is raised to 6. The inner max avoids dividing by zero on an empty grid.
  return std::max(6, 200 / std::max(1, gridWidth(grid_)));
}

QSize PixelCanvas::sizeHint() const {
  int s = cellSize();
  // The extra pixel makes room for the closing grid line: 8 cells of 25 need 201.
  return {std::max(1, gridWidth(grid_)) * s + 1, std::max(1, gridHeight(grid_)) * s + 1};
}

QPoint PixelCanvas::cellCentre(int x, int y) const {
  int s = cellSize();
  return {x * s + s / 2, y * s + s / 2};
}

void PixelCanvas::setPicture(const PixelGrid& grid) {
  // A listener may hand the picture straight back after a change. It then equals grid_, and
  // neither repaint nor relayout follows.
  if (grid == grid_) return;
  bool resized = gridWidth(grid) != gridWidth(grid_) || gridHeight(grid) != gridHeight(grid_);
  grid_ = grid;
  // Both size hints derive from the grid's dimensions, so the layout must ask for them again.
  if (resized) updateGeometry();
  update();
}

void PixelCanvas::setColours(const Colours& colours) {
  if (colours == colours_) return;
  colours_ = colours;
  update();
}

QPoint PixelCanvas::cellAt(const QPoint& pos) const {
  int s = cellSize();
  // Tested before dividing, because integer division rounds towards zero and would turn -3 / 25
  // into cell 0.
  if (pos.x() < 0 || pos.y() < 0) return {-1, -1};
  int x = pos.x() / s, y = pos.y() / s;
  if (x >= gridWidth(grid_) || y >= gridHeight(grid_)) return {-1, -1};
  return {x, y};
}

void PixelCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int s = cellSize(), w = gridWidth(grid_), h = gridHeight(grid_);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      QRect r(x * s, y * s, s, s);
      int v = pixel_at(grid_, x, y);
      // Transparent pixels get a two-tone checkerboard instead of a colour from the palette.
      if (v == 0)
        p.fillRect(r, ((x + y) % 2) ? QColor(0x2b, 0x30, 0x3b) : QColor(0x23, 0x27, 0x31));
      else
        p.fillRect(r, shownColour(colours_[v], QColor(Qt::gray)));
    }
  p.setPen(QColor(255, 255, 255, 28));
  for (int x = 0; x <= w; ++x) p.drawLine(x * s, 0, x * s, h * s);
  for (int y = 0; y <= h; ++y) p.drawLine(0, y * s, w * s, y * s);
  // Stronger lines mark 8-pixel tile borders. They are dropped for small cells: a grid 32 wide has
  // cells of 6.
  if (s >= 8) {
    p.setPen(QColor(255, 255, 255, 60));
    for (int x = 8; x < w; x += 8) p.drawLine(x * s, 0, x * s, h * s);
    for (int y = 8; y < h; y += 8) p.drawLine(0, y * s, w * s, y * s);
  }
  if (isEnabled() && hover_.x() >= 0) {
    p.setPen(QPen(QColor(255, 215, 94), 2));
    p.drawRect(QRect(hover_.x() * s + 1, hover_.y() * s + 1, s - 2, s - 2));
  }
  if (hasFocus()) {
    p.setPen(QPen(QColor(120, 190, 255), 1, Qt::DashLine));
    p.drawRect(QRect(cursor_.x() * s, cursor_.y() * s, s - 1, s - 1));
  }
}

bool PixelCanvas::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    QPoint c = cellAt(help->pos());
    if (c.x() < 0) {
      QToolTip::hideText();
      e->ignore();
      return true;
    }
    // The rectangle limits the tip to this cell, so moving to the next pixel brings a new tip with
    // its own coordinates.
    QToolTip::showText(help->globalPos(), QStringLiteral("像素 %1,%2").arg(c.x()).arg(c.y()), this,
                       QRect(c.x() * cellSize(), c.y() * cellSize(), cellSize(), cellSize()));
    return true;
  }
  return QWidget::event(e);
}

// Shared by mouse and keyboard. Cells outside the grid arrive as -1,-1 and are ignored. A fill
// finishes here and leaves stroking_ off, so dragging afterwards does nothing.
void PixelCanvas::press(QPoint cell) {
  if (cell.x() < 0) return;
  cursor_ = cell;
  if (editor_->tool() == PixelEditor::Tool::Fill) {
    fillFrom(cell);
    return;
  }
  stroking_ = true;
  strokeStarted_ = false;
  last_ = cell;
  paintPixel(cell);
}

void PixelCanvas::strokeTo(QPoint cell) {
  // Leaving the grid keeps last_, so on return the line is drawn from the last cell inside it.
  if (!stroking_ || cell.x() < 0 || cell == last_) return;
  // Every pixel the pointer passed over between two events belongs to the stroke.
  QPoint from = last_;
  // Bresenham's line with dy held negative. From 0,0 to 2,1 the values start at dx 2, dy -1, err
  // 1; the loop paints 1,1 and then 2,1. The starting cell is not painted again, as the press or
  // the previous move did that.
  int dx = std::abs(cell.x() - from.x()), dy = -std::abs(cell.y() - from.y());
  int sx = from.x() < cell.x() ? 1 : -1, sy = from.y() < cell.y() ? 1 : -1, err = dx + dy;
  QPoint at = from;
  while (at != cell) {
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, at.rx() += sx;
    if (e2 <= dx) err += dx, at.ry() += sy;
    paintPixel(at);
  }
  last_ = cell;
}

void PixelCanvas::paintPixel(QPoint cell) {
  int ink = editor_->tool() == PixelEditor::Tool::Eraser ? 0 : editor_->ink();
  if (pixel_at(grid_, cell.x(), cell.y()) == ink) return;
  // Rows may be shorter than the longest one, and a cell past the end of its row must not be
  // written.
  if (cell.y() >= int(grid_.size()) || cell.x() >= int(grid_[cell.y()].size())) return;
  // The start is announced before the grid is touched, and just once per stroke, so a listener can
  // open its gesture on the unchanged picture.
  if (!strokeStarted_) {
    strokeStarted_ = true;
    emit editor_->editStarts();
  }
  grid_[cell.y()][cell.x()] = inkChar(ink);
  changed();
}

void PixelCanvas::fillFrom(QPoint cell) {
  int ink = editor_->ink();
  int target = pixel_at(grid_, cell.x(), cell.y());
  // Needed for the loop below to end: if target and ink were equal, filled cells would still match
  // and be pushed without end.
  if (target == ink) return;
  emit editor_->editStarts();
  int w = gridWidth(grid_), h = gridHeight(grid_);
  std::vector<QPoint> stack{cell};
  while (!stack.empty()) {
    QPoint p = stack.back();
    stack.pop_back();
    // The y range is checked before grid_ is indexed with it. Neighbours are pushed unchecked and
    // sorted out here; a cell pushed twice no longer matches the target the second time.
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || p.x() >= int(grid_[p.y()].size())) continue;
    if (pixel_at(grid_, p.x(), p.y()) != target) continue;
    grid_[p.y()][p.x()] = inkChar(ink);
    stack.push_back({p.x() + 1, p.y()});
    stack.push_back({p.x() - 1, p.y()});
    stack.push_back({p.x(), p.y() + 1});
    stack.push_back({p.x(), p.y() - 1});
  }
  changed();
  emit editor_->editEnds();
}

void PixelCanvas::changed() {
  update();
  // A listener may call setPicture during the signal and overwrite grid_, so it gets a copy rather
  // than a reference to the member.
  PixelGrid copy = grid_;
  emit editor_->pictureChanged(copy);
}

void PixelCanvas::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  press(cellAt(e->position().toPoint()));
}

void PixelCanvas::mouseMoveEvent(QMouseEvent* e) {
  QPoint c = cellAt(e->position().toPoint());
  if (c != hover_) {
    hover_ = c;
    update();
  }
  // Mouse tracking delivers moves without a button too, hence the check that the left one is still
  // held.
  if (stroking_ && (e->buttons() & Qt::LeftButton)) strokeTo(c);
}

void PixelCanvas::finishStroke() {
  // The flags are cleared before the signal goes out, so code called from it finds no stroke
  // running. Without a started stroke there was no editStarts, and so no editEnds is sent.
  const bool started = strokeStarted_;
  stroking_ = false;
  strokeStarted_ = false;
  if (started) emit editor_->editEnds();
}

void PixelCanvas::mouseReleaseEvent(QMouseEvent*) {
  finishStroke();
}

void PixelCanvas::leaveEvent(QEvent*) {
  hover_ = {-1, -1};
  update();
}

void PixelCanvas::keyPressEvent(QKeyEvent* e) {
  int w = gridWidth(grid_), h = gridHeight(grid_);
  switch (e->key()) {
    case Qt::Key_Left:
      cursor_.rx() = std::max(0, cursor_.x() - 1);
      break;
    case Qt::Key_Right:
      cursor_.rx() = std::min(w - 1, cursor_.x() + 1);
      break;
    case Qt::Key_Up:
      cursor_.ry() = std::max(0, cursor_.y() - 1);
      break;
    case Qt::Key_Down:
      cursor_.ry() = std::min(h - 1, cursor_.y() + 1);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A key press is a complete stroke of one cell, with its own start and end.
      press(cursor_);
      finishStroke();
      break;
    default:
      // Other keys go to the base class, which lets the parent handle them.
      QWidget::keyPressEvent(e);
      return;
  }
  update();
}

}  // namespace tw::editor
