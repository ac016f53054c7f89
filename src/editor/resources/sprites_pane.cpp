/*
 * Lets the user pick a sprite and edit its properties, actions, frames and pixels. Controls change
 * the document through edit(), which applies a function to the sprite named by selected_; the
 * documentReplaced signal then leads to refresh(), which refills the grid and the inspector from
 * the document. selected_, action_ and frame_ say what is being edited, and a running preview
 * moves frame_ while the drawing controls are locked. Refilling a control must not count as an
 * edit, so the code blocks signals, listens to user-only signals or writes just differences.
 */
#include "editor/resources/sprites_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/game/motion_types.h"
#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/pixels.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/model/resource_edits.h"
#include "core/util/jsnum.h"
#include "editor/resources/import_button.h"
#include "editor/resources/option_list.h"
#include "editor/resources/palette_picker.h"
#include "editor/resources/pane_parts.h"
#include "editor/resources/pixel_editor.h"
#include "editor/resources/record_edit.h"
#include "editor/resources/record_grid.h"
#include "editor/scene/flow_layout.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
const game::MotionType& motion(const std::string& id) {
  return game::resolve_motion(id);
}
// Either field marks the blank sprite. It shows no drawing tools, cannot become the player and
// cannot be deleted here.
bool isBlank(const SpriteRecord& s) {
  return s.id == "blank" || s.key == "blank";
}
}  // namespace

// Builds the widgets once, from top to bottom, and connects them afterwards. The order matters:
// setRange below can move a spin box's value, and with the connections already made that would be
// taken for an edit.
SpritesPane::SpritesPane(EditorContext& ctx, PaneHooks hooks, QWidget* parent)
    : QWidget(parent), ctx_(ctx), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("twSpritesPane"));
  QVBoxLayout* v = scrollingBody(this);
  auto* bar = new FlowLayout(nullptr, 6);
  new_ = new QPushButton(QStringLiteral("＋ 新建"), this);
  library_ = new QPushButton(this);
  library_->setToolTip(QStringLiteral(
      "补齐内置精灵库：勇者 / 骑士 / 法师 / 忍者 / 蝙蝠 / 幽灵 / 骷髅… 以及红心、血瓶、匕首等道具"));
  import_ = new ImportButton(this, QStringLiteral("导入立绘"));
  import_->setKind("spr");
  import_->setHint(QStringLiteral("每张图压成一只 8×8 精灵，白底自动抠成透明"));
  // The palettes are fetched when the button asks for them, so an import uses those of the
  // document at that moment.
  import_->setPalettes([this] { return *ctx_.document().palettes; });
  count_ = new QLabel(this);
  bar->addWidget(new_);
  bar->addWidget(library_);
  bar->addWidget(import_);
  v->addLayout(bar);
  count_->setAlignment(Qt::AlignRight);
  count_->setObjectName(QStringLiteral("twMuted"));
  v->addWidget(count_);
  grid_ = new RecordGrid(this, 40);
  v->addWidget(grid_);
  auto* recordBar = new FlowLayout(nullptr, 6);
  hero_ = new QPushButton(QStringLiteral("设为主角"), this);
  delete_ = new QPushButton(QStringLiteral("删除"), this);
  recordBar->addWidget(hero_);
  recordBar->addWidget(delete_);
  v->addLayout(recordBar);

  inspector_ = new QGroupBox(this);
  auto* iv = new QVBoxLayout(inspector_);
  iv->addWidget(heading(QStringLiteral("名称"), inspector_));
  name_ = new QLineEdit(inspector_);
  iv->addWidget(name_);
  iv->addWidget(heading(QStringLiteral("精灵调色板"), inspector_));
  palette_ = new PalettePicker("spr", inspector_);
  iv->addWidget(palette_);
  iv->addWidget(heading(QStringLiteral("运动算法（预设）"), inspector_));
  motion_ = new OptionList(inspector_);
  {
    OptionGroup g;
    for (const game::MotionType& m : game::motion_types())
      g.options.push_back({QString::fromStdString(m.label), QString::fromStdString(m.id), QIcon(),
                           QString::fromStdString(m.description)});
    motion_->setGroups({g});
  }
  iv->addWidget(motion_);
  motionHint_ = hintLabel(QString(), inspector_);
  iv->addWidget(motionHint_);
  auto* numbers = new QHBoxLayout;
  numbers->addWidget(new QLabel(QStringLiteral("速度（像素/帧）"), inspector_));
  speed_ = new QDoubleSpinBox(inspector_);
  speed_->setRange(0.1, 4);
  speed_->setSingleStep(0.05);
  speed_->setDecimals(2);
  numbers->addWidget(speed_);
  numbers->addStretch(1);
  iv->addLayout(numbers);
  numbers = new QHBoxLayout;
  numbers->addWidget(new QLabel(QStringLiteral("范围（格）"), inspector_));
  range_ = new QDoubleSpinBox(inspector_);
  range_->setRange(0, 12);
  range_->setSingleStep(1);
  range_->setDecimals(2);
  numbers->addWidget(range_);
  numbers->addStretch(1);
  iv->addLayout(numbers);
  solid_ = new QCheckBox(QStringLiteral("阻挡玩家（作为实体放下时生效）"), inspector_);
  iv->addWidget(solid_);
  blankHint_ =
      hintLabel(QStringLiteral("空白不显示任何图形，因此不能编辑像素。把它放到场景里当传送落点 / "
                               "看不见的触发区，再在实体页给它设「位置编号」或在别处挂「碰到时」效果。"),
                inspector_);
  iv->addWidget(blankHint_);

  // The drawing controls share one container, so a blank sprite can hide them with a single call.
  drawing_ = new QWidget(inspector_);
  auto* dv = new QVBoxLayout(drawing_);
  dv->setContentsMargins(0, 0, 0, 0);
  actionsLabel_ = heading(QString(), drawing_);
  dv->addWidget(actionsLabel_);
  actionChips_ = new FlowLayout(nullptr, 3);
  addAction_ = new QToolButton(drawing_);
  addAction_->setObjectName(QStringLiteral("twAddAction"));
  addAction_->setText(QStringLiteral("＋ 动作"));
  actionChips_->addWidget(addAction_);
  dv->addLayout(actionChips_);
  auto* actionRow = new QHBoxLayout;
  actionRow->addWidget(new QLabel(QStringLiteral("动作名称"), drawing_));
  actionName_ = new QLineEdit(drawing_);
  actionRow->addWidget(actionName_, 1);
  dv->addLayout(actionRow);
  auto* fpsRow = new QHBoxLayout;
  fpsRow->addWidget(new QLabel(QStringLiteral("帧率（fps）"), drawing_));
  actionFps_ = new QSpinBox(drawing_);
  actionFps_->setRange(1, 30);
  fpsRow->addWidget(actionFps_);
  fpsRow->addStretch(1);
  dv->addLayout(fpsRow);
  frameStrip_ = new FlowLayout(nullptr, 3);
  addFrame_ = new QToolButton(drawing_);
  addFrame_->setObjectName(QStringLiteral("twAddFrame"));
  addFrame_->setText(QStringLiteral("＋"));
  addFrame_->setFixedSize(36, 36);
  frameStrip_->addWidget(addFrame_);
  dv->addLayout(frameStrip_);
  auto* playRow = new FlowLayout(nullptr, 6);
  play_ = new QPushButton(drawing_);
  frameText_ = new QLabel(drawing_);
  deleteFrame_ = new QPushButton(QStringLiteral("删帧"), drawing_);
  deleteAction_ = new QPushButton(QStringLiteral("删动作"), drawing_);
  playRow->addWidget(play_);
  playRow->addWidget(deleteFrame_);
  playRow->addWidget(deleteAction_);
  dv->addLayout(playRow);
  frameText_->setWordWrap(true);
  dv->addWidget(frameText_);
  sizeBadge_ = badge(drawing_);
  dv->addLayout(headingRow(heading(QStringLiteral("画布尺寸"), drawing_), sizeBadge_));
  auto* sizeRow = new QHBoxLayout;
  width_ = new QComboBox(drawing_);
  height_ = new QComboBox(drawing_);
  // The item data holds the size in tiles. refreshInspector relies on size n sitting at index n -
  // 1.
  for (int n = 1; n <= 4; ++n) {
    width_->addItem(QStringLiteral("%1 格").arg(n), n);
    height_->addItem(QStringLiteral("%1 格").arg(n), n);
  }
  width_->setToolTip(QStringLiteral("宽"));
  height_->setToolTip(QStringLiteral("高"));
  sizeRow->addWidget(new QLabel(QStringLiteral("宽"), drawing_));
  sizeRow->addWidget(width_);
  sizeRow->addWidget(new QLabel(QStringLiteral("高"), drawing_));
  sizeRow->addWidget(height_);
  sizeRow->addStretch(1);
  dv->addLayout(sizeRow);
  dv->addWidget(hintLabel(
      QStringLiteral("实体占多少格由精灵尺寸决定：2×2 就是 16×16px，左上角对齐格子。缩小会裁掉右下部分。"),
      drawing_));
  lockedBadge_ = badge(drawing_);
  lockedBadge_->setText(QStringLiteral("播放中 · 已锁定"));
  dv->addLayout(headingRow(heading(QStringLiteral("像素编辑（第 0 色 = 透明）"), drawing_), lockedBadge_));
  pixels_ = new PixelEditor(drawing_);
  dv->addWidget(pixels_);
  iv->addWidget(drawing_);
  v->addWidget(inspector_);
  v->addStretch(1);

  // Toolbar.
  connect(new_, &QPushButton::clicked, this, [this] {
    // Filled in by the change function and read right after apply, as in the other handlers that
    // take a result out this way.
    std::string id;
    ctx_.apply(QStringLiteral("新建精灵"), [&](ProjectDocument& doc) { id = add_sprite(doc); });
    select(id);
  });
  connect(library_, &QPushButton::clicked, this, [this] {
    std::string first;
    ctx_.apply(QStringLiteral("补齐内置精灵库"),
               [&](ProjectDocument& doc) { first = add_library_sprites(doc); });
    // An empty id means there is nothing new to show, and the selection stays.
    if (!first.empty()) select(first);
  });
  connect(import_, &ImportButton::converted, this, &SpritesPane::importFinished);
  connect(grid_, &RecordGrid::recordClicked, this, [this](const std::string& id) {
    // Cleared before select refreshes the pane, because the grid puts a mark on the sprite whose
    // id is in picked_.
    picked_.clear();
    select(id);
    if (hooks_.useSprite) hooks_.useSprite(id);
  });
  connect(hero_, &QPushButton::clicked, this, [this] {
    edit(QStringLiteral("设为主角"),
         [](ProjectDocument& d, const std::string& id) { make_player_sprite(d, id); });
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    // Copied because applying the change can trigger a refresh that replaces selected_.
    const std::string id = selected_;
    if (ctx_.apply(QStringLiteral("删除精灵"), [&](ProjectDocument& doc) { delete_sprite(doc, id); }))
      select(ctx_.document().assets.sprites.front()->id);
  });

  // Inspector fields: typing in one field is one undo step.
  groupFocusEdits(name_, ctx_, QStringLiteral("精灵名称"));
  // textEdited fires for typing but not for setText, so refilling the field does not come back as
  // an edit.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
    edit(QStringLiteral("精灵名称"),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_name(d, id, t.toStdString()); });
  });
  connect(palette_, &PalettePicker::chosenChanged, this, [this](int pal) {
    edit(QStringLiteral("精灵调色板"),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_palette(d, id, pal); });
  });
  connect(motion_, &OptionList::chosen, this, [this](const QString& type) {
    // The type goes through resolve_motion first, so the id stored is that of the motion it
    // resolved to.
    const std::string behavior = motion(type.toStdString()).id;
    edit(QStringLiteral("运动算法"),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_motion(d, id, behavior); });
  });
  groupFocusEdits(speed_, ctx_, QStringLiteral("精灵速度"));
  // valueChanged also fires on setValue. That is why refreshInspector blocks this box, the range
  // box and the check box while it fills them.
  connect(speed_, &QDoubleSpinBox::valueChanged, this, [this](double x) {
    edit(QStringLiteral("精灵速度"),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_speed(d, id, x); });
  });
  groupFocusEdits(range_, ctx_, QStringLiteral("精灵范围"));
  connect(range_, &QDoubleSpinBox::valueChanged, this, [this](double x) {
    edit(QStringLiteral("精灵范围"),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_range(d, id, x); });
  });
  connect(solid_, &QCheckBox::toggled, this, [this](bool on) {
    edit(QStringLiteral("精灵阻挡"),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_solid(d, id, on); });
  });

  // Actions and frames.
  connect(addAction_, &QToolButton::clicked, this, [this] {
    // Stays -1 when the change does not run, for example with no sprite selected, and the view is
    // then left as it is.
    int added = -1;
    // Local copies, because a refresh during apply may clamp action_ and frame_ to new values.
    const int a = action_, f = frame_;
    edit(QStringLiteral("新建动作"),
         [&](ProjectDocument& d, const std::string& id) { added = add_sprite_action(d, id, a, f); });
    if (added >= 0) selectAction(added);
  });
  groupFocusEdits(actionName_, ctx_, QStringLiteral("动作名称"));
  connect(actionName_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int a = action_;
    edit(QStringLiteral("动作名称"),
         [&](ProjectDocument& d, const std::string& id) { set_action_name(d, id, a, t.toStdString()); });
  });
  groupFocusEdits(actionFps_, ctx_, QStringLiteral("动作帧率"));
  connect(actionFps_, &QSpinBox::valueChanged, this, [this](int fps) {
    const int a = action_;
    edit(QStringLiteral("动作帧率"),
         [&](ProjectDocument& d, const std::string& id) { set_action_fps(d, id, a, fps); });
    // A running preview takes the new speed at once: 12 fps gives 83 ms, and 30 fps gives the
    // minimum of 33 ms.
    if (playing_) playTimer_.setInterval(std::max(33, int(js::round_half(1000.0 / std::clamp(fps, 1, 30)))));
  });
  connect(addFrame_, &QToolButton::clicked, this, [this] {
    // During a preview frame_ is the frame on show, not the one the user chose, so it must not
    // serve as the source for a new frame.
    if (playing_) return;
    int added = -1;
    const int a = action_, f = frame_;
    edit(QStringLiteral("加一帧"),
         [&](ProjectDocument& d, const std::string& id) { added = add_action_frame(d, id, a, f); });
    if (added >= 0) selectFrame(added);
  });
  connect(deleteFrame_, &QPushButton::clicked, this, [this] {
    if (playing_) return;
    // Receives the frame to show after the deletion; a negative value leaves the choice alone.
    int next = -1;
    const int a = action_, f = frame_;
    edit(QStringLiteral("删帧"),
         [&](ProjectDocument& d, const std::string& id) { next = delete_action_frame(d, id, a, f); });
    if (next >= 0) selectFrame(next);
  });
  connect(deleteAction_, &QPushButton::clicked, this, [this] {
    // Action 0 is the default action and stays, even if the button were clicked.
    if (playing_ || action_ <= 0) return;
    const int a = action_;
    bool done = false;
    edit(QStringLiteral("删动作"),
         [&](ProjectDocument& d, const std::string& id) { done = delete_sprite_action(d, id, a); });
    if (done) selectAction(0);
  });
  connect(play_, &QPushButton::clicked, this, [this] { setPlaying(!playing_); });
  connect(&playTimer_, &QTimer::timeout, this, &SpritesPane::advancePreview);
  // Both boxes share one handler that sends width and height together. It hangs on activated,
  // which setCurrentIndex does not emit, so showing another sprite's size does not resize it.
  auto sizeChanged = [this] { setCanvasSize(width_->currentData().toInt(), height_->currentData().toInt()); };
  connect(width_, &QComboBox::activated, this, sizeChanged);
  connect(height_, &QComboBox::activated, this, sizeChanged);

  // Opened before the first pixel changes and closed at editEnds, so the many edits of one drag
  // belong to a single gesture under one label.
  connect(pixels_, &PixelEditor::editStarts, this, [this] { stroke_.begin(pixels_->editLabel()); });
  // Each change of the picture is written to the document at once, into the action and frame on
  // show, not just at the end of the stroke.
  connect(pixels_, &PixelEditor::pictureChanged, this, [this](const PixelGrid& grid) {
    const int a = action_, f = frame_;
    edit(pixels_->editLabel(),
         [&](ProjectDocument& d, const std::string& id) { set_sprite_pixels(d, id, a, f, grid); });
  });
  connect(pixels_, &PixelEditor::editEnds, this, [this] { stroke_.end(); });
  // Not forced: a document change that leaves sprites, palettes and meta as they were costs just
  // the comparison.
  connect(&ctx_, &EditorContext::documentReplaced, this, [this] { refresh(false); });

  const auto& sprites = ctx_.document().assets.sprites;
  std::string active = hooks_.currentSprite();
  // Starts on the sprite the scene editor has active if the document contains it, else on the
  // first one, or on none in an empty list.
  selected_ =
      index_of(sprites, active) >= 0 ? active : (sprites.empty() ? std::string() : sprites.front()->id);
  // The pane is not visible yet, so this just marks it stale, and the first showEvent does the
  // filling.
  refresh();
}

SpritesPane::~SpritesPane() = default;

void SpritesPane::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Catches up on changes that arrived while the pane was hidden.
  if (stale_) refresh();
  if (hooks_.spriteSelected) hooks_.spriteSelected(selected_);
}

void SpritesPane::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Stops the preview timer, which would otherwise keep ticking in a hidden pane. The empty id
  // afterwards tells the hook that the pane has no selection to show.
  setPlaying(false);
  if (hooks_.spriteSelected) hooks_.spriteSelected(std::string());
}

// Looks the record up anew on each call and gives null when the id is gone. The pointer is meant
// for immediate use, as a later change may replace the record.
const SpriteRecord* SpritesPane::current() const {
  return record_by_id(ctx_.document().assets.sprites, selected_);
}

// The common path for changes to the selected sprite. Without one it does nothing, so callers must
// preset their results to a "nothing happened" value. The id is copied first, since selected_ may
// change while the edit is applied.
void SpritesPane::edit(const QString& label,
                       const std::function<void(ProjectDocument&, const std::string&)>& change) {
  const std::string id = selected_;
  if (!current()) return;
  ctx_.apply(label, [&](ProjectDocument& doc) { change(doc, id); });
}

void SpritesPane::select(const std::string& id) {
  bool changed = id != selected_;
  selected_ = id;
  action_ = 0;
  frame_ = 0;
  setPlaying(false);
  // The hook hears of a selection just when it differs and the pane is on screen. For a hidden
  // pane showEvent reports it later.
  if (changed && hooks_.spriteSelected && isVisible()) hooks_.spriteSelected(id);
  refresh();
}

// Selects a sprite and marks it in the grid without calling useSprite, unlike a click. The mark is
// set after select, so the grid is refreshed once more to show it.
void SpritesPane::pick(const std::string& id) {
  select(id);
  picked_ = id;
  refreshGrid();
}

void SpritesPane::selectAction(int action) {
  // Must come first: stopping a preview puts back the frame from before it, which would overwrite
  // the frame set below.
  setPlaying(false);
  action_ = std::max(0, action);
  frame_ = 0;
  refreshInspector();
}

void SpritesPane::selectFrame(int frame) {
  setPlaying(false);
  // Just the lower bound is enforced here. refreshInspector clamps the upper one against the
  // record's frames.
  frame_ = std::max(0, frame);
  refreshInspector();
}

// The preview is frame_ driven by a timer. Starting remembers the chosen frame and stopping
// returns to it, so playback leaves the user's place unchanged. Asking for the present state
// returns early, which also lets other methods stop playback freely.
void SpritesPane::setPlaying(bool play) {
  if (play == playing_) return;
  const SpriteRecord* s = current();
  if (play) {
    if (!s || action_ >= int(s->actions.size())) return;
    const SpriteAction& a = s->actions[action_];
    // One frame gives nothing to animate; a message is shown and the state stays stopped.
    if (a.frames.size() < 2) {
      ctx_.toast(QStringLiteral("这个动作只有 1 帧，加一帧才能播放"));
      return;
    }
    playing_ = true;
    frameBeforePlay_ = frame_;
    // A stored rate of 0 plays as 6 fps, which is 167 ms per frame; others are held between 1 and
    // 30.
    int fps = std::clamp(a.fps == 0 ? 6 : a.fps, 1, 30);
    playTimer_.start(std::max(33, int(js::round_half(1000.0 / fps))));
  } else {
    playing_ = false;
    playTimer_.stop();
    frame_ = frameBeforePlay_;
  }
  refreshInspector();
}

void SpritesPane::advancePreview() {
  // The record is checked on every tick, because an edit or undo may have removed the action or
  // its frames since the last one.
  const SpriteRecord* s = current();
  if (!s || action_ >= int(s->actions.size()) || s->actions[action_].frames.size() < 2)
    return setPlaying(false);
  // Wraps round: with 3 frames, frame 2 is followed by 0.
  frame_ = (frame_ + 1) % int(s->actions[action_].frames.size());
  refreshInspector();
}

void SpritesPane::setCanvasSize(int cols, int rows) {
  const SpriteRecord* s = current();
  if (!s || playing_ || isBlank(*s)) return;
  const auto [w, h] = grid_size(s->pixels);
  // Choosing the size already set must not create an edit.
  if (w == cols && h == rows) return;
  edit(QStringLiteral("画布尺寸"),
       [&](ProjectDocument& d, const std::string& id) { resize_sprite(d, id, cols, rows); });
}

void SpritesPane::importFinished(const QList<ImportOutcome>& outcomes) {
  ImportSummary s = summarise(outcomes);
  // Failures go to the status note even if other pictures succeeded. With no success at all, the
  // document is left untouched.
  if (s.failed) ctx_.note(s.statusText());
  if (s.ok == 0) {
    ctx_.toast(s.failureText(), ToastKind::Error);
    return;
  }
  std::vector<std::string> ids;
  const auto pictures = successes(outcomes);
  // The pictures are added in one apply, so they form one change under one label, and the first
  // new sprite is then selected.
  ctx_.apply(QStringLiteral("导入立绘"),
             [&](ProjectDocument& doc) { ids = add_imported_sprites(doc, pictures); });
  if (!ids.empty()) select(ids.front());
  ctx_.toast(s.doneText(QStringLiteral("已导入 %1 只精灵").arg(s.ok)), ToastKind::Ok);
}

void SpritesPane::refresh(bool force) {
  // A hidden pane just remembers that it is out of date, so document changes cost it next to
  // nothing.
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  const ProjectDocument& doc = ctx_.document();
  const auto& list = doc.assets.sprites;
  // Compared before the snapshot is overwritten on the next line. The test is by identity, like
  // that of the records.
  bool metaSame = snapshotMeta_.same(doc.meta);
  snapshotMeta_ = doc.meta;
  // changed() must stay first in this condition: it also stores the new list and palettes, and &&
  // would skip it if an earlier term were false.
  if (!snapshot_.changed(list, doc.palettes, snapshotPalettes_) && metaSame && !force && !stale_) return;
  stale_ = false;
  // The selected sprite can vanish through an undo or a loaded document; the first one then takes
  // its place.
  if (index_of(list, selected_) < 0) {
    selected_ = list.empty() ? std::string() : list.front()->id;
    action_ = frame_ = 0;
    setPlaying(false);
  }
  count_->setText(QStringLiteral("%1 只 · 8×8").arg(list.size()));
  std::vector<std::string> ids;
  ids.reserve(list.size());
  for (const auto& s : list) ids.push_back(s->id);
  // The search for missing library sprites runs again just when the list of ids differs. Drawing
  // replaces a record but keeps its id, so a stroke does not trigger it.
  if (ids != libraryKey_) {
    missingLibrary_ = int(missing_library_sprites(doc).size());
    libraryKey_ = std::move(ids);
  }
  int missing = missingLibrary_;
  library_->setText(QStringLiteral("＋ 内置库 (%1)").arg(missing));
  library_->setEnabled(missing > 0);
  // The grid goes through gridRefresh_, while the inspector is brought up to date right here.
  gridRefresh_.request(force);
  refreshInspector();
}

void SpritesPane::refreshGrid() {
  const ProjectDocument& doc = ctx_.document();
  const auto& list = doc.assets.sprites;
  bool palettesSame = cachedPalettes_.same(doc.palettes);
  cachedPalettes_ = doc.palettes;
  // Cache entries belong to positions in the list, so a change in length drops them all.
  if (cache_.size() != list.size()) cache_.assign(list.size(), Cached{});
  const SpriteRecord* player = find_player_sprite(doc);
  std::vector<GridEntry> entries;
  entries.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const SpriteRecord& s = *list[i];
    Cached& c = cache_[i];
    // An icon is rebuilt for a replaced record, for changed palettes or when none exists yet.
    // Reusing it keeps its cache key, and RecordGrid then leaves that item alone.
    if (!palettesSame || !c.record.same(list[i]) || c.icon.isNull()) {
      c.record = list[i];
      c.icon = isBlank(s) ? QIcon(textThumbnail(QStringLiteral("空"), 40))
                          : QIcon(thumbnail(s.pixels, spr_colours(doc, s.pal), 40, true));
      c.name = QString::fromStdString(s.name);
      c.tip = c.name + QStringLiteral(" · ") + QString::fromStdString(motion(s.behavior).label) +
              (s.solid ? QStringLiteral(" · 阻挡") : QString()) +
              (isBlank(s) ? QStringLiteral(" · 不显示图形") : QString()) +
              QStringLiteral(" · %1 个动作（单击后点画布放置）").arg(s.actions.size());
    }
    // Comparing addresses works because both pointers come from the same document.
    bool isPlayer = player && player == &s;
    entries.push_back(
        {s.id, c.name, c.tip, c.icon, s.id == picked_, isPlayer ? QStringLiteral("主角") : QString()});
  }
  grid_->setEntries(entries, selected_);
}

// Writes the document's state into the inspector's controls and corrects action_ and frame_ on the
// way. It returns early without a sprite, after the general fields for a blank one, and before the
// frame part when there are no actions.
void SpritesPane::refreshInspector() {
  const ProjectDocument& doc = ctx_.document();
  const SpriteRecord* s = current();
  inspector_->setVisible(s != nullptr);
  // Off by default, so that neither button stays usable when there is no selection.
  hero_->setEnabled(false);
  delete_->setEnabled(false);
  if (!s) return;
  bool blank = isBlank(*s);
  const SpriteRecord* player = find_player_sprite(doc);
  hero_->setEnabled(!blank && !(player && player->id == s->id));
  hero_->setToolTip(blank ? QStringLiteral("空白不能当主角") : QString());
  // At least one sprite has to remain, which also keeps front() valid in the delete handler.
  delete_->setEnabled(!blank && doc.assets.sprites.size() > 1);
  delete_->setToolTip(blank ? QStringLiteral("空白是内置资源，不能删除") : QString());

  inspector_->setTitle(QStringLiteral("精灵属性  %1").arg(QString::fromStdString(s->id)));
  QString name = QString::fromStdString(s->name);
  // Written just on a difference, because setText moves the cursor to the end and would disturb
  // typing in the middle of a name.
  if (name_->text() != name) name_->setText(name);
  // The picker has four cards, so the number is reduced to 0..3; 5 would show as 1.
  palette_->setState(doc, s->pal & 3);
  motion_->setValue(QString::fromStdString(motion(s->behavior).id));
  motionHint_->setText(QString::fromStdString(motion(s->behavior).description));
  {
    // These three emit on changes made by code, and unblocked would send the values back as edits.
    QSignalBlocker b1(speed_), b2(range_), b3(solid_);
    speed_->setValue(s->speed);
    range_->setValue(s->range);
    solid_->setChecked(s->solid);
  }
  blankHint_->setVisible(blank);
  drawing_->setVisible(!blank);
  if (blank) return;

  int nActions = int(s->actions.size());
  // An undo or a deletion can leave fewer actions than before, so the index is pulled back into
  // range before it is used.
  action_ = nActions ? std::clamp(action_, 0, nActions - 1) : 0;
  actionsLabel_->setText(QStringLiteral("动作（%1/%2）").arg(nActions).arg(kMaxSpriteActions));
  if (int(actionButtons_.size()) != nActions) {
    while (int(actionButtons_.size()) > nActions) {
      delete actionButtons_.back();
      actionButtons_.pop_back();
    }
    while (int(actionButtons_.size()) < nActions) {
      // The button keeps this index for life. Buttons are added and removed at the end, so it
      // continues to match the action's position.
      int index = int(actionButtons_.size());
      auto* b = new QToolButton(drawing_);
      b->setObjectName(QStringLiteral("twAction%1").arg(index));
      b->setCheckable(true);
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      connect(b, &QToolButton::clicked, this, [this, index] { selectAction(index); });
      actionButtons_.push_back(b);
    }
    while (QLayoutItem* item = actionChips_->takeAt(0)) delete item;
    // The loop above deleted the layout's items, not the buttons. They are put back in order here,
    // with the add button last.
    for (int i = 0; i < nActions; ++i) actionChips_->addWidget(actionButtons_[i]);
    actionChips_->addWidget(addAction_);
  }
  for (int i = 0; i < nActions; ++i) {
    const SpriteAction& a = s->actions[i];
    // Long names are cut short on the chip so the chips keep wrapping in a narrow panel.
    QString full = (i == 0 ? QStringLiteral("★ ") : QString()) + QString::fromStdString(a.name);
    QString shown = actionButtons_[i]->fontMetrics().elidedText(full, Qt::ElideRight, 140);
    QString tip = QStringLiteral("%1 帧 · %2 fps").arg(a.frames.size()).arg(a.fps);
    actionButtons_[i]->setText(shown);
    // A shortened name appears in full in the tooltip.
    actionButtons_[i]->setToolTip(shown == full ? tip : full + QStringLiteral(" · ") + tip);
    actionButtons_[i]->setChecked(i == action_);
  }
  bool actionsFull = nActions >= kMaxSpriteActions;
  addAction_->setEnabled(!actionsFull);
  addAction_->setToolTip(actionsFull ? QStringLiteral("每个精灵最多 %1 个动作").arg(kMaxSpriteActions)
                                     : QStringLiteral("新建一个动作（首帧复制当前帧）"));
  if (nActions == 0) return;
  const SpriteAction& act = s->actions[action_];
  {
    QSignalBlocker b(actionFps_);
    actionFps_->setValue(std::clamp(act.fps, 1, 30));
  }
  QString actName = QString::fromStdString(act.name);
  if (actionName_->text() != actName) actionName_->setText(actName);

  int nFrames = int(act.frames.size());
  frame_ = nFrames ? std::clamp(frame_, 0, nFrames - 1) : 0;
  // The preview is ended by hand when too few frames are left. setPlaying(false) would call this
  // method again from within itself.
  if (playing_ && nFrames < 2) {
    playing_ = false;
    playTimer_.stop();
    frame_ = std::clamp(frameBeforePlay_, 0, std::max(0, nFrames - 1));
  }
  Colours colours = spr_colours(doc, s->pal);
  while (int(frameButtons_.size()) > nFrames) {
    delete frameButtons_.back();
    frameButtons_.pop_back();
  }
  while (int(frameButtons_.size()) < nFrames) {
    int index = int(frameButtons_.size());
    auto* b = new QToolButton(drawing_);
    b->setObjectName(QStringLiteral("twFrame%1").arg(index));
    b->setCheckable(true);
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(36, 36);
    b->setToolTip(QStringLiteral("第 %1 帧（点击编辑这一帧）").arg(index + 1));
    connect(b, &QToolButton::clicked, this, [this, index] { selectFrame(index); });
    // Taken out and added again behind the new button.
    frameStrip_->removeWidget(addFrame_);  // "＋" stays last
    frameStrip_->addWidget(b);
    frameStrip_->addWidget(addFrame_);
    frameButtons_.push_back(b);
  }
  frameShown_.resize(nFrames);
  for (int i = 0; i < nFrames; ++i) {
    // Remembers the grid and colours behind each thumbnail, so a brush stroke redraws the one
    // frame it changed and not the whole strip.
    if (frameShown_[i].first != act.frames[i] || frameShown_[i].second != colours ||
        frameButtons_[i]->icon().isNull()) {
      frameShown_[i] = {act.frames[i], colours};
      frameButtons_[i]->setIcon(QIcon(thumbnail(act.frames[i], colours, 32, true)));
    }
    frameButtons_[i]->setChecked(i == frame_);
  }
  bool framesFull = nFrames >= kMaxActionFrames;
  addFrame_->setEnabled(!playing_ && !framesFull);
  addFrame_->setToolTip(framesFull ? QStringLiteral("每个动作最多 %1 帧").arg(kMaxActionFrames)
                                   : QStringLiteral("加一帧（复制当前帧，可在下方改）"));
  // The same rule as in setPlaying, so the tooltip names the rate the preview will use.
  int fps = std::clamp(act.fps == 0 ? 6 : act.fps, 1, 30);
  play_->setText(playing_ ? QStringLiteral("暂停播放") : QStringLiteral("播放动作"));
  play_->setToolTip(playing_ ? QStringLiteral("暂停：停止预览并回到播放前那一帧")
                             : QStringLiteral("按 %1 fps 播放这个动作").arg(fps));
  frameText_->setText(QStringLiteral("第 %1/%2 帧 · 下方像素编辑的就是这一帧").arg(frame_ + 1).arg(nFrames));
  deleteFrame_->setEnabled(!playing_ && nFrames > 1);
  deleteFrame_->setToolTip(nFrames > 1 ? QString() : QStringLiteral("至少保留 1 帧"));
  deleteAction_->setEnabled(!playing_ && action_ > 0);
  deleteAction_->setToolTip(action_ == 0 ? QStringLiteral("默认动作不能删除")
                                         : QStringLiteral("删除这个动作"));

  // The size is counted in tiles of 8 pixels and comes from the sprite's own pixels: 2 by 1 tiles
  // reads as 16×8px.
  const auto [w, h] = grid_size(s->pixels);
  sizeBadge_->setText(QStringLiteral("%1 × %2 格（%3×%4px）").arg(w).arg(h).arg(w * 8).arg(h * 8));
  width_->setCurrentIndex(w - 1);
  height_->setCurrentIndex(h - 1);
  width_->setEnabled(!playing_);
  height_->setEnabled(!playing_);
  lockedBadge_->setVisible(playing_);
  pixels_->setColours(colours);
  // During a preview this shows the moving frame. After the user's own stroke the document returns
  // the same grid, which the canvas recognises as equal and ignores.
  pixels_->setPicture(sprite_frame(*s, action_, frame_));
  // Locked while playing, so that a stroke cannot land in whichever frame happens to be on show.
  pixels_->setLocked(playing_);
}

}  // namespace tw::editor
