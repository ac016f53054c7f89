/*
 * Builds the strip of controls over the scene viewport and keeps it in step with the editor. User
 * input goes one way: a control calls a slot of the SceneEditor or triggers a shared window
 * action, and the edit happens there. State comes back the other way through refresh(), which
 * re-reads the document and the editor, and through setZoom() for the zoom label. The two
 * directions are kept apart by quiet(), which silences handlers while refresh() is writing to the
 * controls or after detach(). The constructor leaves the controls unfilled, so the owner has to
 * call refresh() once the viewport exists.
 */
#include "editor/scene/scene_toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/model/queries.h"
#include "core/model/scene_ops.h"
#include "editor/scene/flow_layout.h"
#include "editor/scene/scene_editor.h"
#include "editor/scene/scene_viewport.h"
#include "editor/scene/tile_images.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

namespace {
// The id serves three uses: it is the tool string the editor stores, the suffix of the button's
// object name and the suffix of its action. For example "pencil" gives "tool_pencil" and
// "tool.pencil".
struct ToolInfo {
  const char* id;
  const char* label;
  const char* icon;
  const char* hint;
};
// The order here is the order of the buttons and the index into tools_. The loops over this table
// and the size of tools_ in the header spell out the 4, so a new tool means changing those as
// well.
constexpr ToolInfo kTools[4] = {
    {"pencil", "铅笔", "✎", "按住左键连续绘制（B）"},
    {"fill", "填充", "▨", "把相连的同色区域整体替换（G）"},
    {"pick", "拾取", "⌖", "从画布取一枚图块作为画笔（I）"},
    {"entity", "角色", "☺", "把选中的精灵放到场景（E）"},
};
// Direction ids as the scene record stores them. Their position is also the row in the scroll
// combo, which refresh() relies on when it greys out rows, and "none" must stay first because it
// is the fallback row.
constexpr const char* kScrollDirs[5] = {"none", "right", "left", "down", "up"};

// A checkable text button; its symbol is part of the text, so no icon is needed.
QToolButton* makeToggle(QWidget* parent, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  b->setCheckable(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

SceneToolbar::SceneToolbar(SceneEditor* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("sceneToolbar"));
  // Groups of controls that wrap onto further lines when the window is narrow.
  auto* flow = new FlowLayout(this, 6);
  flow->setContentsMargins(6, 3, 6, 3);
  // Opens a new box in the flow layout and returns the row inside it. The box wraps as a whole, so
  // controls added to one row stay side by side when the toolbar breaks onto another line.
  auto group = [this, flow]() {
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    flow->addWidget(box);
    return h;
  };
  QHBoxLayout* row = group();
  auto* sizeLabel = new QLabel(QStringLiteral("场景"), this);
  sizeLabel->setToolTip(QStringLiteral("场景尺寸（格）· 改完保留左上角内容"));
  // The fields show every size a project file may hold (a 128-row scene is shown as it is);
  // what a change may reach is decided by the resize itself.
  cols_ = new QSpinBox(this);
  cols_->setRange(kSceneFileLimits.min_cols, kSceneFileLimits.max_cols);
  rows_ = new QSpinBox(this);
  rows_->setRange(kSceneFileLimits.min_rows, kSceneFileLimits.max_rows);
  // Each field applies by itself as soon as its editing ends, together with the value the other
  // field holds at that moment. Changing both therefore usually makes two resizes, one per field.
  for (QSpinBox* f : {cols_, rows_}) {
    f->setKeyboardTracking(false);
    f->setToolTip(QStringLiteral("场景尺寸（格）· 改完保留左上角内容"));
    f->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f->setFixedWidth(46);
    // editingFinished comes on Enter and also on any loss of focus, even with the value untouched,
    // so applySize() compares with the scene before it acts.
    connect(f, &QSpinBox::editingFinished, this, [this] {
      if (!quiet()) applySize();
    });
  }
  row->addWidget(sizeLabel);
  row->addWidget(cols_);
  row->addWidget(new QLabel(QStringLiteral("×"), this));
  row->addWidget(rows_);
  row = group();

  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("tool_") + QString::fromLatin1(kTools[i].id));
    b->setText(QString::fromUtf8(kTools[i].icon) + QLatin1Char(' ') + QString::fromUtf8(kTools[i].label));
    b->setToolTip(QString::fromUtf8(kTools[i].hint));
    b->setCheckable(true);
    b->setAutoRaise(true);
    // A copy of the id for the handler below, which hands the editor a std::string.
    std::string id = kTools[i].id;
    // The direct connection is made only when no shared action took the button over; with both,
    // one click would set the tool twice.
    if (!useAction(b, QStringLiteral("tool.") + QString::fromLatin1(kTools[i].id)))
      connect(b, &QToolButton::clicked, this, [this, id] { editor_->setTool(id); });
    tools_[i] = b;
    row->addWidget(b);
  }
  // The chips start empty; refresh() gives them the name of the brush and of the sprite, and shows
  // the sprite chip for the entity tool only.
  brushChip_ = new QToolButton(this);
  brushChip_->setObjectName(QStringLiteral("brushChip"));
  brushChip_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  brushChip_->setIconSize(QSize(24, 24));
  brushChip_->setAutoRaise(true);
  brushChip_->setMinimumWidth(96);
  spriteChip_ = new QToolButton(this);
  spriteChip_->setObjectName(QStringLiteral("spriteChip"));
  spriteChip_->setToolTip(QStringLiteral("当前要放置的精灵"));
  spriteChip_->setAutoRaise(true);
  row->addWidget(brushChip_);
  row->addWidget(spriteChip_);
  QHBoxLayout* row2 = group();

  // The object names are set before useAction() runs further down, because that function saves and
  // restores them.
  grid_ = makeToggle(this, QStringLiteral("▦ 网格"),
                     QStringLiteral("显示 8×8 网格（放得越大，细格线越密；每 8 格有一条主线）"));
  windows_ = makeToggle(this, QStringLiteral("▣ 界面层"),
                        QStringLiteral("界面层贴在「一屏取景框」那一屏上，不随卷屏移动"));
  attributes_ = makeToggle(
      this, QStringLiteral("▤ 属性表"),
      QStringLiteral("显示 NES 属性表的 2×2 象限：编辑器 / 运行画面按图块原色显示；导出 ROM 与Quorlin "
                     "时每块只能共用一条背景调色板，红叉 = 混用（会按多数票归一，颜色会变）"));
  attributes_->setObjectName(QStringLiteral("attributeToggle"));
  grid_->setObjectName(QStringLiteral("gridToggle"));
  windows_->setObjectName(QStringLiteral("windowToggle"));
  fix_ = new QPushButton(QStringLiteral("✦ 对齐修复"), this);
  fix_->setObjectName(QStringLiteral("fixQuads"));
  fix_->setToolTip(
      QStringLiteral("一键对齐：把所有混用调色板的 2×2 色块按多数票整理成合法布局，导出 ROM / Quorlin "
                     "就与编辑器完全一致（可撤销）"));
  // In the editor window these buttons are the window's actions, so the menu, the shortcuts,
  // the command language and the toolbar show one state.
  if (!useAction(grid_, QStringLiteral("view.grid")))
    connect(grid_, &QToolButton::toggled, this, [this](bool on) {
      if (!quiet()) editor_->setGridShown(on);
    });
  if (!useAction(windows_, QStringLiteral("view.windows")))
    connect(windows_, &QToolButton::toggled, this, [this](bool on) {
      if (!quiet()) editor_->setWindowLayerShown(on);
    });
  if (!useAction(attributes_, QStringLiteral("view.attributes")))
    connect(attributes_, &QToolButton::toggled, this, [this](bool on) {
      if (!quiet()) editor_->setAttributeGridShown(on);
    });
  // The action is tried first, so the button does the same as the menu entry. The editor is called
  // directly when there is no registry or when trigger() returns false.
  connect(fix_, &QPushButton::clicked, this, [this] {
    ActionRegistry* actions = editor_->context().actions();
    if (!actions || !actions->trigger(QStringLiteral("scene.fixQuads"))) editor_->fixAttributeQuads();
  });
  row2->addWidget(grid_);
  row2->addWidget(windows_);
  row2->addWidget(attributes_);
  row2->addWidget(fix_);
  row2 = group();

  music_ = new QComboBox(this);
  music_->setObjectName(QStringLiteral("musicChoice"));
  music_->setToolTip(QStringLiteral("当前场景的背景音乐 —— 「运行」里立刻能听到，导出 .nes 时带走这一首"));
  // activated reports only a choice made by the user, not setCurrentIndex(). The item data holds
  // the audio id, while the visible text is the track's name.
  connect(music_, &QComboBox::activated, this, [this](int i) {
    if (!quiet()) editor_->setMusic(music_->itemData(i).toString().toStdString());
  });
  scroll_ = new QComboBox(this);
  scroll_->setObjectName(QStringLiteral("scrollChoice"));
  scroll_->setToolTip(QStringLiteral(
      "自动卷屏：场景按固定速度滚动，玩家不被带动，只被限制在画面内 —— 适合飞机 / 强制卷轴关卡"));
  // Adds the rows in table order, with the readable label as text and the direction id as data.
  for (const char* dir : kScrollDirs)
    scroll_->addItem(QStringLiteral("⇢ ") + QString::fromStdString(scroll_direction_label(dir)),
                     QString::fromLatin1(dir));
  connect(scroll_, &QComboBox::activated, this, [this](int i) {
    if (!quiet()) editor_->setAutoscroll(scroll_->itemData(i).toString().toStdString());
  });
  speed_ = new QDoubleSpinBox(this);
  speed_->setObjectName(QStringLiteral("scrollSpeed"));
  speed_->setRange(0, 100);
  speed_->setDecimals(2);
  speed_->setSingleStep(0.25);
  speed_->setSuffix(QStringLiteral(" px/帧"));
  speed_->setKeyboardTracking(false);
  speed_->setToolTip(QStringLiteral("滚屏速度：像素 / 帧（60 帧 = 1 秒）"));
  // The editor may settle on another speed than the typed one and returns the speed in effect,
  // which is written back so that the field shows what the scene really uses.
  connect(speed_, &QDoubleSpinBox::editingFinished, this, [this] {
    if (quiet()) return;
    double shown = editor_->setAutoscrollSpeed(speed_->value());
    refreshing_ = true;
    speed_->setValue(shown);
    refreshing_ = false;
  });
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("modeChoice"));
  mode_->setToolTip(QStringLiteral("整个工程的玩法：横版跳跃（重力 + 跳跃 + 卷屏）/ 俯视冒险（四方向走动）"));
  // The list of modes does not depend on the document, so it is filled once here; refresh() only
  // moves the selection.
  for (const auto& m : game_modes())
    mode_->addItem(QStringLiteral("◈ ") + QString::fromStdString(m.label), QString::fromStdString(m.id));
  connect(mode_, &QComboBox::activated, this, [this](int i) {
    if (!quiet()) editor_->switchMode(mode_->itemData(i).toString().toStdString());
  });
  for (QComboBox* box : {music_, scroll_, mode_}) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  row2->addWidget(new QLabel(QStringLiteral("♫"), this));
  row2->addWidget(music_);
  row2->addWidget(scroll_);
  row2->addWidget(speed_);
  row2->addWidget(mode_);
  row = group();

  auto* out = new QToolButton(this);
  out->setText(QStringLiteral("−"));
  out->setToolTip(QStringLiteral("缩小 (-)"));
  zoomLabel_ = new QLabel(QStringLiteral("100%"), this);
  zoomLabel_->setMinimumWidth(44);
  zoomLabel_->setAlignment(Qt::AlignCenter);
  auto* in = new QToolButton(this);
  in->setText(QStringLiteral("＋"));
  in->setToolTip(QStringLiteral("放大 (+)"));
  auto* fitButton = new QToolButton(this);
  fitButton->setText(QStringLiteral("⤢ 适应"));
  fitButton->setToolTip(QStringLiteral("适应窗口 (0)"));
  for (QToolButton* b : {out, in, fitButton}) b->setAutoRaise(true);
  // The zoom buttons follow the same pattern as the tools: the shared action if there is one,
  // otherwise the editor's slot.
  if (!useAction(out, QStringLiteral("view.zoomOut")))
    connect(out, &QToolButton::clicked, editor_, &SceneEditor::zoomOut);
  if (!useAction(in, QStringLiteral("view.zoomIn")))
    connect(in, &QToolButton::clicked, editor_, &SceneEditor::zoomIn);
  if (!useAction(fitButton, QStringLiteral("view.fit")))
    connect(fitButton, &QToolButton::clicked, editor_, &SceneEditor::fit);
  // Zooming changes neither the document nor the tool state, so the label has its own path and
  // does not need a full refresh().
  connect(editor_, &SceneEditor::zoomChanged, this, &SceneToolbar::setZoom);
  row->addWidget(out);
  row->addWidget(zoomLabel_);
  row->addWidget(in);
  row->addWidget(fitButton);
}

// Hands the button over to a shared action, from which it then takes text, tooltip, checked state
// and click behaviour. Returns false and leaves the button as it was when there is no registry or
// no action with this id, and the caller must then connect the button itself.
bool SceneToolbar::useAction(QToolButton* button, const QString& id) {
  ActionRegistry* actions = editor_->context().actions();
  QAction* action = actions ? actions->action(id) : nullptr;
  if (!action) return false;
  // The button's own name is put back after the action is attached, so that a lookup such as
  // "gridToggle" keeps finding it.
  const QString name = button->objectName();
  button->setDefaultAction(action);
  button->setObjectName(name);
  return true;
}

// Finds a button by its tool id, for example "fill" gives tools_[1]; an unknown id gives null.
QToolButton* SceneToolbar::toolButton(const QString& id) const {
  for (int i = 0; i < 4; ++i)
    if (id == QLatin1String(kTools[i].id)) return tools_[i];
  return nullptr;
}

// The zoom is a factor, shown as a rounded percentage: 1.5 becomes "150%" and 0.333 becomes "33%".
void SceneToolbar::setZoom(double zoom) {
  zoomLabel_->setText(QStringLiteral("%1%").arg(std::lround(zoom * 100)));
}

void SceneToolbar::applySize() {
  const SceneRecord* scene = find_scene(editor_->context().document(), editor_->context().currentSceneId());
  if (!scene) return;
  const int cols = cols_->value(), rows = rows_->value();
  // Leaving a field (Tab, a click elsewhere) without changing it changes nothing.
  if (cols == scene->cols && rows == scene->rows) return;
  // One smaller side is enough to ask, as it can cut content off: 32 × 30 to 40 × 20 asks although
  // the scene gets wider, while 40 × 30 goes straight through.
  if (cols < scene->cols || rows < scene->rows) {
    // The question takes the focus from the field, which reports editing finished once more.
    if (asking_) return;
    // Stays set while the dialog runs its own event loop, so the repeated report from the field
    // returns above and no second question opens.
    asking_ = true;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("缩小场景"),
        QStringLiteral("把场景从 %1 × %2 缩小到 %3 × %4？\n右边和下边超出的图块和实体会被删掉（可以撤销）。")
            .arg(scene->cols)
            .arg(scene->rows)
            .arg(cols)
            .arg(rows),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    asking_ = false;
    if (answer != QMessageBox::Yes) {
      // After a refusal the fields still hold the rejected size; refresh() puts the scene's real
      // size back.
      refresh();
      return;
    }
  }
  // Only the request is made here; the limits and the edit itself belong to the editor.
  editor_->resizeCurrentScene(cols, rows);
}

// Writes the whole state into the controls with refreshing_ set from start to end, so that no
// handler reacts. After detach() it returns at once and does not touch the editor. A new return
// placed between the two assignments would have to clear the flag, or the controls would stay
// mute.
void SceneToolbar::refresh() {
  if (detached_) return;
  refreshing_ = true;
  const ProjectDocument& doc = editor_->context().document();
  const SceneRecord* scene = find_scene(doc, editor_->context().currentSceneId());
  for (int i = 0; i < 4; ++i) tools_[i]->setChecked(editor_->tool() == kTools[i].id);

  if (const ImageRecord* img = find_image(doc, editor_->brush())) {
    brushChip_->setIcon(QIcon(QPixmap::fromImage(tile_thumbnail(doc, img->id, 3))));
    brushChip_->setText(QString::fromStdString(img->name));
    brushChip_->setToolTip(QStringLiteral("画笔：%1").arg(QString::fromStdString(img->name)));
  } else if (const AnimationRecord* an = find_animation(doc, editor_->brush())) {
    brushChip_->setIcon(QIcon(QPixmap::fromImage(tile_thumbnail(doc, an->id, 3))));
    brushChip_->setText(QStringLiteral("选择画笔"));
    brushChip_->setToolTip(QStringLiteral("未选择画笔"));
  } else {
    brushChip_->setIcon(QIcon());
    brushChip_->setText(QStringLiteral("选择画笔"));
    brushChip_->setToolTip(QStringLiteral("未选择画笔"));
  }
  // Only the entity tool places sprites, so the chip is hidden for the others.
  spriteChip_->setVisible(editor_->tool() == "entity");
  const SpriteRecord* sprite = find_sprite(doc, editor_->activeSprite());
  spriteChip_->setText(sprite ? QStringLiteral("☺ %1").arg(QString::fromStdString(sprite->name))
                              : QStringLiteral("☺ 未选择精灵"));

  grid_->setChecked(editor_->gridShown());
  windows_->setChecked(editor_->windowLayerShown());
  attributes_->setChecked(editor_->attributeGridShown());
  // The count comes from the viewport, not from the document, so the viewport has to exist
  // whenever a scene is open. Without a scene it counts as 0 and the warning disappears.
  int mixed = scene ? editor_->viewport()->mixedQuadCount() : 0;
  const QString attributeText =
      mixed > 0 ? QStringLiteral("▤ 属性表 ⚠%1").arg(mixed) : QStringLiteral("▤ 属性表");
  // A button with a default action shows the action's icon text, so the warning has to be set
  // there; text set on the button itself would be lost at the action's next change.
  if (QAction* a = attributes_->defaultAction())
    a->setIconText(attributeText);
  else
    attributes_->setText(attributeText);
  attributes_->setProperty("warning", mixed > 0);
  attributes_->setStyleSheet(mixed > 0 ? QStringLiteral("color: #e8a317; font-weight: bold;") : QString());
  // The fix is offered only while there is something to fix.
  fix_->setVisible(mixed > 0);

  // Without a current scene the fields below keep their last values.
  if (scene) {
    cols_->setValue(scene->cols);
    rows_->setValue(scene->rows);
    // The list is rebuilt each time because tracks may have been added, renamed or removed; only
    // audio of kind "bgm" is offered.
    music_->clear();
    music_->addItem(QStringLiteral("无音乐"), QString());
    for (const auto& a : doc.assets.audio)
      if (a->kind == "bgm") music_->addItem(QString::fromStdString(a->name), QString::fromStdString(a->id));
    // findData() gives -1 for an id that is not in the list, and max() turns that into row 0, the
    // no-music entry.
    music_->setCurrentIndex(std::max(0, music_->findData(QString::fromStdString(scene->bgm))));
    // Rows are disabled, not removed, so that row i still matches kScrollDirs[i]. The cast tests
    // that the combo uses the standard item model, whose items can be disabled one by one.
    if (auto* model = qobject_cast<QStandardItemModel*>(scroll_->model()))
      for (int i = 0; i < 5; ++i)
        model->item(i)->setEnabled(scroll_direction_allowed(*scene, kScrollDirs[i]));
    scroll_->setCurrentIndex(std::max(0, scroll_->findData(QString::fromStdString(scene->scroll.dir))));
    // Hiding the field while it has the focus makes it report editing finished; refreshing_ keeps
    // that from becoming an edit.
    speed_->setVisible(scene->scroll.dir != "none");
    speed_->setValue(scene->scroll.speed);
  }
  // The mode belongs to the project, not to a scene, so it is updated even when no scene is open.
  mode_->setCurrentIndex(std::max(0, mode_->findData(QString::fromStdString(doc.meta->mode))));
  refreshing_ = false;
}

}  // namespace tw::editor
