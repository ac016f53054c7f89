/*
 * Shows the document's tile animations as a grid of moving previews, with an inspector that edits
 * the selected one. A control's signal changes the document through ctx_.apply(), directly or by
 * way of edit(), and refresh() fills the widgets again from the document, also when
 * documentReplaced arrives. selected_ and frame_ decide what the inspector shows, and the refresh
 * methods bring them back into range when the document no longer has that record or frame. shown_
 * holds the frame last drawn for each list position; refreshGrid() fills it and tick() uses it to
 * change icons between rebuilds. While the pane is hidden, refresh() just sets stale_, and
 * showEvent() catches up.
 */
#include "editor/resources/animations_pane.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/model/resource_edits.h"
#include "core/util/clock.h"
#include "editor/resources/import_button.h"
#include "editor/resources/pane_parts.h"
#include "editor/resources/pixel_editor.h"
#include "editor/resources/record_edit.h"
#include "editor/resources/record_grid.h"
#include "editor/scene/flow_layout.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
// Milliseconds per preview frame, never below 60. A rate of 0 counts as 4, which gives 250 ms and
// avoids a division by zero; 10 fps gives 100 ms, while 30 fps would give 33 and is held at 60, so
// fast animations preview slower than their stated rate.
int previewInterval(const AnimationRecord& a) {
  return std::max(60, 1000 / (a.fps == 0 ? 4 : a.fps));
}
}  // namespace

AnimationsPane::AnimationsPane(EditorContext& ctx, PaneHooks hooks, QWidget* parent)
    : QWidget(parent), ctx_(ctx), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("twAnimationsPane"));
  QVBoxLayout* v = scrollingBody(this);
  auto* bar = new FlowLayout(nullptr, 6);
  new_ = new QPushButton(QStringLiteral("＋ 新建"), this);
  new_->setToolTip(QStringLiteral("新建动画：第一帧是当前画笔"));
  import_ = new ImportButton(this, QStringLiteral("导入帧"));
  import_->setKind("bg");
  import_->setHint(QStringLiteral(
      "每张图压成一枚 8×8 图块当作一帧，选文件的顺序就是帧顺序（一次选 4 张 = 4 帧循环动画）"));
  // A callback rather than a value, so the button gets the document's palettes as they are when it
  // asks.
  import_->setPalettes([this] { return *ctx_.document().palettes; });
  delete_ = new QPushButton(QStringLiteral("删除"), this);
  count_ = new QLabel(this);
  bar->addWidget(new_);
  bar->addWidget(import_);
  bar->addWidget(delete_);
  v->addLayout(bar);
  count_->setAlignment(Qt::AlignRight);
  count_->setObjectName(QStringLiteral("twMuted"));
  v->addWidget(count_);
  empty_ = hintLabel(QStringLiteral("还没有动画。选一枚图片当画笔后点「新建」。"), this);
  v->addWidget(empty_);
  grid_ = new RecordGrid(this, 40);
  v->addWidget(grid_);

  inspector_ = new QGroupBox(this);
  auto* iv = new QVBoxLayout(inspector_);
  iv->addWidget(heading(QStringLiteral("名称"), inspector_));
  name_ = new QLineEdit(inspector_);
  iv->addWidget(name_);
  framesBadge_ = badge(inspector_);
  iv->addLayout(headingRow(heading(QStringLiteral("帧序列"), inspector_), framesBadge_));
  strip_ = new FlowLayout(nullptr, 3);
  addFrame_ = new QToolButton(inspector_);
  addFrame_->setObjectName(QStringLiteral("twAddFrame"));
  addFrame_->setText(QStringLiteral("＋"));
  addFrame_->setToolTip(QStringLiteral("新增一帧（复制当前帧）"));
  addFrame_->setFixedSize(36, 36);
  strip_->addWidget(addFrame_);
  iv->addLayout(strip_);
  iv->addWidget(
      hintLabel(QStringLiteral("点帧就切到下方编辑器画它；「＋」复制当前帧新增一帧。帧顺序就是播放顺序。"),
                inspector_));
  frameBadge_ = badge(inspector_);
  iv->addLayout(headingRow(heading(QStringLiteral("帧编辑"), inspector_), frameBadge_));
  pixels_ = new PixelEditor(inspector_);
  iv->addWidget(pixels_);
  goneHint_ = hintLabel(
      QStringLiteral("这一帧引用的图块已被删除，画不了；可以移除它，再点「＋」加一帧空白图片。"), inspector_);
  iv->addWidget(goneHint_);
  removeFrame_ = new QPushButton(QStringLiteral("移除这一帧"), inspector_);
  iv->addWidget(removeFrame_, 0, Qt::AlignLeft);
  sharedHint_ = hintLabel(QString(), inspector_);
  iv->addWidget(sharedHint_);
  iv->addWidget(heading(QStringLiteral("播放"), inspector_));
  auto* fpsRow = new QHBoxLayout;
  fpsRow->addWidget(new QLabel(QStringLiteral("帧率"), inspector_));
  fps_ = new QSpinBox(inspector_);
  // The range is set before valueChanged is connected further down, so the spin box's move from 0
  // to 1 here does not reach edit().
  fps_->setRange(1, 30);
  fps_->setToolTip(QStringLiteral("fps · 每秒播放几帧"));
  fpsRow->addWidget(fps_);
  fpsRow->addWidget(hintLabel(QStringLiteral("fps · 每秒播放几帧"), inspector_));
  fpsRow->addStretch(1);
  iv->addLayout(fpsRow);
  solid_ = new QCheckBox(QStringLiteral("阻挡（放进场景后不可通行）"), inspector_);
  iv->addWidget(solid_);
  v->addWidget(inspector_);
  v->addStretch(1);

  connect(new_, &QPushButton::clicked, this, [this] {
    const std::string brush = hooks_.currentBrush();
    std::string id;
    ctx_.apply(QStringLiteral("新建动画"), [&](ProjectDocument& doc) { id = add_animation(doc, brush); });
    select(id);
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    // Copied because select() and refresh() assign selected_, while the change needs the id that
    // was selected at the click.
    const std::string id = selected_;
    if (ctx_.apply(QStringLiteral("删除动画"), [&](ProjectDocument& doc) { delete_animation(doc, id); }))
      select(ctx_.document().assets.animations.front()->id);
  });
  connect(import_, &ImportButton::converted, this, &AnimationsPane::importFinished);
  // A click also makes the animation the brush. select() refreshes before the hook runs, so
  // refreshGrid() is called again afterwards to mark the entry that is now the brush. Clearing
  // picked_ ends the extra highlight left by pick().
  connect(grid_, &RecordGrid::recordClicked, this, [this](const std::string& id) {
    picked_.clear();
    select(id);
    if (hooks_.useAsBrush) hooks_.useAsBrush(id);
    refreshGrid();
  });
  groupFocusEdits(name_, ctx_, QStringLiteral("动画名称"));
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
    edit(QStringLiteral("动画名称"),
         [&](ProjectDocument& d, const std::string& id) { set_animation_name(d, id, t.toStdString()); });
  });
  groupFocusEdits(fps_, ctx_, QStringLiteral("动画帧率"));
  connect(fps_, &QSpinBox::valueChanged, this, [this](int fps) {
    edit(QStringLiteral("动画帧率"),
         [&](ProjectDocument& d, const std::string& id) { set_animation_fps(d, id, fps); });
  });
  connect(solid_, &QCheckBox::toggled, this, [this](bool on) {
    edit(QStringLiteral("动画阻挡"),
         [&](ProjectDocument& d, const std::string& id) { set_animation_solid(d, id, on); });
  });
  connect(addFrame_, &QToolButton::clicked, this, [this] {
    // Stays -1 when edit() finds no selected animation and never runs the change; the frame is
    // then left as it is.
    int added = -1;
    // Taken before the edit, since a refresh during it may clamp frame_.
    const int from = frame_;
    edit(QStringLiteral("新增一帧"),
         [&](ProjectDocument& d, const std::string& id) { added = add_animation_frame(d, id, from); });
    if (added >= 0) selectFrame(added);
  });
  connect(removeFrame_, &QPushButton::clicked, this, [this] {
    int next = -1;
    const int removed = frame_;
    edit(QStringLiteral("移除这一帧"),
         [&](ProjectDocument& d, const std::string& id) { next = remove_animation_frame(d, id, removed); });
    if (next >= 0) selectFrame(next);
  });
  // editStarts and editEnds bracket the pictureChanged signals of one stroke, so stroke_ is open
  // while each of them is applied.
  connect(pixels_, &PixelEditor::editStarts, this, [this] { stroke_.begin(pixels_->editLabel()); });
  connect(pixels_, &PixelEditor::pictureChanged, this, [this](const PixelGrid& grid) {
    const AnimationRecord* a = current();
    // Also covers an animation without frames: frame_ is 0 then, and 0 >= 0 returns before the
    // index below.
    if (!a || frame_ >= int(a->frames.size())) return;
    const std::string image = a->frames[std::size_t(frame_)];  // the shared image: every user changes
    ctx_.apply(pixels_->editLabel(), [&](ProjectDocument& d) { set_image_pixels(d, image, grid); });
  });
  connect(pixels_, &PixelEditor::editEnds, this, [this] { stroke_.end(); });
  connect(&ctx_, &EditorContext::documentReplaced, this, [this] { refresh(false); });
  connect(&timer_, &QTimer::timeout, this, [this] { tick(app_clock().now_ms()); });
  // Ticks every 30 ms, half the shortest preview interval of 60 ms, so a frame change shows up
  // soon after it is due.
  timer_.start(30);
  // The pane is not visible yet, so this call just sets stale_; the first showEvent() does the
  // real filling.
  refresh();
}

// Looks the record up afresh on each call instead of keeping a pointer, as an edit or a replaced
// document may leave an old one pointing at a former record. Null when the selected id is not in
// the list.
const AnimationRecord* AnimationsPane::current() const {
  return record_by_id(ctx_.document().assets.animations, selected_);
}

void AnimationsPane::edit(const QString& label,
                          const std::function<void(ProjectDocument&, const std::string&)>& change) {
  const std::string id = selected_;
  if (!current()) return;
  ctx_.apply(label, [&](ProjectDocument& doc) { change(doc, id); });
}

// Selecting another animation starts at its first frame, while selecting the same one again keeps
// the current frame. An id that is not in the list is replaced by the first animation in
// refresh().
void AnimationsPane::select(const std::string& id) {
  if (id != selected_) frame_ = 0;
  selected_ = id;
  refresh();
}

// Takes the index as given; refreshInspector() clamps it to the frames of the selected animation.
void AnimationsPane::selectFrame(int frame) {
  frame_ = frame;
  refreshInspector();
}

// Selects like select(), but also keeps the entry highlighted in the grid until a grid click
// clears picked_.
void AnimationsPane::pick(const std::string& id) {
  picked_ = id;
  select(id);
}

// Builds one animation from the pictures that converted, in a single apply. Partial failures go to
// the status note and the import goes on with the rest: with 3 of 4 pictures converted, a 3-frame
// animation is made. If none converted, the document is not touched.
void AnimationsPane::importFinished(const QList<ImportOutcome>& outcomes) {
  ImportSummary s = summarise(outcomes);
  if (s.failed) ctx_.note(s.statusText());
  if (s.ok == 0) {
    ctx_.toast(s.failureText(), ToastKind::Error);
    return;
  }
  std::string id;
  const auto pictures = successes(outcomes);
  ctx_.apply(QStringLiteral("导入帧"),
             [&](ProjectDocument& doc) { id = add_imported_animation(doc, pictures); });
  if (!id.empty()) select(id);
  ctx_.toast(s.doneText(QStringLiteral("已导入 %1 帧动画").arg(s.ok)), ToastKind::Ok);
}

QIcon AnimationsPane::previewIcon(const AnimationRecord& anim, int frameIndex) const {
  const ProjectDocument& doc = ctx_.document();
  if (anim.frames.empty()) return QIcon(textThumbnail(QStringLiteral("无帧"), 40));
  // The index wraps around the frame count, so frame 5 of a 4-frame animation draws frame 1. An
  // image that is no longer in the document gets the same text thumbnail as an animation without
  // frames.
  const ImageRecord* img = find_image(doc, anim.frames[frameIndex % anim.frames.size()]);
  if (!img) return QIcon(textThumbnail(QStringLiteral("无帧"), 40));
  return QIcon(thumbnail(img->pixels, bg_colours(doc, img->pal), 40, false));
}

// Derives each frame from the time alone, not from a counter, so a late timer skips frames instead
// of slowing the preview. At 4 fps with 3 frames, ms = 1000 gives 1000 / 250 = 4, and 4 % 3 =
// frame 1.
void AnimationsPane::tick(qint64 ms) {
  const auto& list = ctx_.document().assets.animations;
  // shown_ is indexed by list position. After an animation is added or removed the sizes differ
  // until refreshGrid() has rebuilt it, and ticking waits for that.
  if (!isVisible() || shown_.size() != list.size()) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const AnimationRecord& a = *list[i];
    if (a.frames.size() < 2) continue;
    int f = int((ms / previewInterval(a)) % qint64(a.frames.size()));
    // Most ticks fall within the same frame; skipping them avoids drawing a thumbnail every 30 ms.
    if (f == shown_[i]) continue;
    shown_[i] = f;
    if (auto* item = grid_->itemFor(a.id)) item->setIcon(previewIcon(a, f));
  }
}

void AnimationsPane::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (stale_) refresh();
}

// Fills the pane from the document. Without force it returns early if neither the animations, the
// images nor the palettes changed and no refresh was missed while hidden.
void AnimationsPane::refresh(bool force) {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  const ProjectDocument& current = ctx_.document();
  // Both snapshots are checked before the test, so neither check is skipped when the other reports
  // a change. Images count as well because painting a frame changes the image record, not the
  // animation that refers to it.
  bool anims = snapshot_.changed(current.assets.animations, current.palettes, snapshotPalettes_);
  bool images = imageSnapshot_.changed(current.assets.images, current.palettes, imagePalettes_);
  if (!anims && !images && !force && !stale_) return;
  stale_ = false;
  const auto& list = ctx_.document().assets.animations;
  // The selected animation may have been deleted, or be absent from a replaced document. The first
  // one takes its place, or an empty id if the list is empty, which hides the inspector.
  if (index_of(list, selected_) < 0) {
    selected_ = list.empty() ? std::string() : list.front()->id;
    frame_ = 0;
  }
  count_->setText(QStringLiteral("%1 段 · 帧序列").arg(list.size()));
  // The last animation cannot be deleted from here, so the delete handler finds a first record to
  // select afterwards.
  delete_->setEnabled(list.size() > 1);
  empty_->setVisible(list.empty());
  grid_->setVisible(!list.empty());
  // The grid redraw goes through gridRefresh_ because it draws a thumbnail for every animation,
  // while the inspector is updated at once to keep up with the drawing.
  gridRefresh_.request(force);
  refreshInspector();
}

void AnimationsPane::refreshGrid() {
  const auto& list = ctx_.document().assets.animations;
  std::string brush = hooks_.currentBrush();
  shown_.assign(list.size(), 0);
  std::vector<GridEntry> entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const AnimationRecord& a = *list[i];
    // Same formula as in tick(), so a rebuild during playback continues at the current frame
    // rather than jumping back to the first.
    int f =
        a.frames.size() >= 2 ? int((app_clock().now_ms() / previewInterval(a)) % qint64(a.frames.size())) : 0;
    shown_[i] = f;
    QString name = QString::fromStdString(a.name);
    QString tip = QStringLiteral("%1 · %2 帧 · %3 fps").arg(name).arg(a.frames.size()).arg(a.fps) +
                  (a.solid ? QStringLiteral(" · 阻挡") : QString()) + QStringLiteral("（单击即设为画笔）");
    entries.push_back({a.id, name, tip, previewIcon(a, f), a.id == brush || a.id == picked_, {}});
  }
  grid_->setEntries(entries, selected_);
}

void AnimationsPane::refreshInspector() {
  const ProjectDocument& doc = ctx_.document();
  const AnimationRecord* a = current();
  inspector_->setVisible(a != nullptr);
  if (!a) return;
  int n = int(a->frames.size());
  // Keeps frame_ valid after frames were removed: with frame_ = 3 and 3 frames left it becomes 2.
  // The indexing of a->frames further down relies on this.
  frame_ = n == 0 ? 0 : std::clamp(frame_, 0, n - 1);
  inspector_->setTitle(QStringLiteral("动画属性  %1").arg(QString::fromStdString(a->id)));
  QString name = QString::fromStdString(a->name);
  // Rewriting the same text would move the cursor to the end while the user types. No signal
  // blocker is needed, since setText() does not emit textEdited.
  if (name_->text() != name) name_->setText(name);
  framesBadge_->setText(QStringLiteral("%1 帧").arg(n));

  // Buttons are reused and dropped from the end, so the index each click handler captured still
  // equals its position in the strip.
  while (int(frameButtons_.size()) > n) {
    delete frameButtons_.back();
    frameButtons_.pop_back();
  }
  while (int(frameButtons_.size()) < n) {
    auto* b = new QToolButton(inspector_);
    int index = int(frameButtons_.size());
    b->setObjectName(QStringLiteral("twFrame%1").arg(index));
    b->setCheckable(true);
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(36, 36);
    connect(b, &QToolButton::clicked, this, [this, index] { selectFrame(index); });
    strip_->removeWidget(addFrame_);  // "＋" stays last
    strip_->addWidget(b);
    strip_->addWidget(addFrame_);
    frameButtons_.push_back(b);
  }
  for (int i = 0; i < n; ++i) {
    const ImageRecord* img = find_image(doc, a->frames[i]);
    QToolButton* b = frameButtons_[i];
    b->setChecked(i == frame_);
    if (img) {
      b->setIcon(QIcon(thumbnail(img->pixels, bg_colours(doc, img->pal), 32, false)));
      b->setText(QString());
      b->setToolTip(
          QStringLiteral("%1 · 第 %2 帧（点击编辑）").arg(QString::fromStdString(img->name)).arg(i + 1));
    } else {
      b->setIcon(QIcon());
      b->setText(QStringLiteral("?"));
      b->setToolTip(QStringLiteral("图块已删除"));
    }
  }
  frameBadge_->setText(n == 0 ? QStringLiteral("无帧")
                              : QStringLiteral("第 %1 / %2 帧").arg(frame_ + 1).arg(n));
  // Null both for an animation without frames and for a frame whose image was deleted; the hint
  // about a deleted image is shown just for the second case.
  const ImageRecord* img = n ? find_image(doc, a->frames[frame_]) : nullptr;
  pixels_->setVisible(img != nullptr);
  goneHint_->setVisible(n > 0 && !img);
  sharedHint_->setVisible(img != nullptr);
  if (img) {
    pixels_->setColours(bg_colours(doc, img->pal));
    pixels_->setPicture(img->pixels);
    sharedHint_->setText(QStringLiteral("画的是「") + QString::fromStdString(img->name) +
                         QStringLiteral("」这张图块；别的动画用到同一张图时会一起变。"));
  }
  // Keeps at least one frame in the animation when removing through this button.
  removeFrame_->setEnabled(n > 1);
  {
    // Filling these two controls emits valueChanged and toggled, which are connected to edit().
    // Without the blockers, merely showing an animation could write to the document, for example a
    // stored rate of 0 that is displayed as 1.
    QSignalBlocker b1(fps_), b2(solid_);
    fps_->setValue(std::clamp(a->fps, 1, 30));
    solid_->setChecked(a->solid);
  }
}

}  // namespace tw::editor
