#include "editor/shell/editor_view.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/shell/about_dialog.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/failure_card.h"
#include "editor/shell/keyboard_rules.h"
#include "editor/shell/resource_panel.h"
#include "editor/shell/scene_commands.h"
#include "editor/shell/scene_tab_bar.h"
#include "editor/shell/status_line.h"
#include "editor/shell/theme.h"
#include "editor/shell/toast_overlay.h"
#include "editor/shell/top_bar.h"
#include "editor/shell/view_slots.h"

namespace tw::editor {
namespace {

QLabel* placeholder(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("twMuted"));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  return l;
}

// The left column until the scene tree plugs in: the project's scenes, double-click opens one.
QWidget* sceneListColumn(EditorSession& session, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(10, 10, 10, 10);
  auto* title = new QLabel(QStringLiteral("工程结构"), w);
  title->setObjectName(QStringLiteral("twSection"));
  v->addWidget(title);
  auto* list = new QListWidget(w);
  list->setObjectName(QStringLiteral("twSceneList"));
  list->setFrameShape(QFrame::NoFrame);
  list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
  // Rebuilds the whole list on each document change, which also drops the selection. The scene id
  // travels in UserRole, so opening works even when two scenes share a name.
  auto fill = [list, &session] {
    list->clear();
    for (const auto& scene : session.document().scenes) {
      auto* item = new QListWidgetItem(QStringLiteral("🗺 ") + QString::fromStdString(scene->name), list);
      item->setData(Qt::UserRole, QString::fromStdString(scene->id));
    }
  };
  fill();
  // The list is the context object, so the connection ends with it and fill can't run on a deleted
  // widget.
  QObject::connect(&session, &EditorSession::documentReplaced, list, fill);
  QObject::connect(list, &QListWidget::itemActivated, list, [&session](QListWidgetItem* item) {
    session.openScene(item->data(Qt::UserRole).toString().toStdString());
  });
  v->addWidget(list, 1);
  auto* project = new QPushButton(QStringLiteral("⚙ 工程设置"), w);
  QObject::connect(project, &QPushButton::clicked, w, [&session] { session.openProjectTab(); });
  v->addWidget(project);
  return w;
}

// An empty slot uses the fallback directly. A filled one is wrapped in GuardedView, whose closure
// holds its own copy of the slot and a pointer to the session, so the session has to outlive the
// view.
QWidget* fromSlot(const ViewFactory& slot, EditorSession& session, QWidget* parent,
                  const std::function<QWidget*(QWidget*)>& fallback) {
  if (!slot) return fallback(parent);
  EditorSession* s = &session;
  return new GuardedView([slot, s](QWidget* p) { return slot(*s, p); }, {}, {}, parent);
}

}  // namespace

// Without a label the base stands alone, with no dangling colon.
QString undoText(const QString& base, const QString& label) {
  return label.isEmpty() ? base : base + QStringLiteral("：") + label;
}

EditorView::EditorView(OpenRequest request, ProjectStorage& storage, Preferences& prefs, AutosaveTimer* timer,
                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("twEditor"));
  // The session comes first because the registry's closures and the widgets below use it. It gets
  // the registry before any action can run, and buildActions fills that registry before TopBar
  // receives it.
  session_ = new EditorSession(std::move(request), storage, prefs, timer, this);
  actions_ = new ActionRegistry(this);
  session_->setActionRegistry(actions_);
  buildActions();
  new KeyboardRules(this, [this] { actions_->trigger(QStringLiteral("file.save")); });

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  top_ = new TopBar(*session_, *actions_, this);
  v->addWidget(top_);

  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  auto* left = left_ = new QWidget(this);
  left->setObjectName(QStringLiteral("twSideColumn"));
  left->setAttribute(Qt::WA_StyledBackground);
  auto* lv = new QVBoxLayout(left);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->addWidget(fromSlot(editorViewSlots().sceneTree, *session_, left,
                         [this](QWidget* p) { return sceneListColumn(*session_, p); }));
  body->addWidget(left);

  auto* centre = new QVBoxLayout;
  centre->setSpacing(0);
  tabs_ = new SceneTabBar(*session_, this);
  centre->addWidget(tabs_);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("twPage"));
  // sceneTitle_ is set in the fallback alone; with a plugged-in scene page refreshAll has no title
  // to update.
  scenePage_ = fromSlot(editorViewSlots().scenePage, *session_, pages_, [this](QWidget* p) {
    sceneTitle_ = placeholder({}, p);
    return sceneTitle_;
  });
  projectPage_ = fromSlot(editorViewSlots().projectPage, *session_, pages_, [](QWidget* p) {
    return placeholder(QStringLiteral("⚙ 工程设置\n\n工程名称与说明、玩法、变量、玩家与物理参数。"), p);
  });
  emptyPage_ = new QWidget(pages_);
  {
    auto* ev = new QVBoxLayout(emptyPage_);
    ev->addStretch();
    auto* t = new QLabel(QStringLiteral("没有打开的场景"), emptyPage_);
    t->setObjectName(QStringLiteral("twSection"));
    t->setAlignment(Qt::AlignCenter);
    ev->addWidget(t);
    auto* h = placeholder(QStringLiteral("在左侧工程结构树里双击一个场景，或新建场景。"), emptyPage_);
    ev->addWidget(h);
    auto* add = new QPushButton(QStringLiteral("新建场景"), emptyPage_);
    add->setObjectName(QStringLiteral("twNewScene"));
    add->setProperty("primary", true);
    connect(add, &QPushButton::clicked, this, [this] { guarded(this, [this] { session_->addScene(); }); });
    ev->addWidget(add, 0, Qt::AlignHCenter);
    ev->addStretch();
  }
  pages_->addWidget(scenePage_);
  pages_->addWidget(projectPage_);
  pages_->addWidget(emptyPage_);
  centre->addWidget(pages_, 1);
  if (editorViewSlots().assistant)
    centre->addWidget(fromSlot(editorViewSlots().assistant, *session_, this, nullptr));
  body->addLayout(centre, 1);
  // The lesson panel floats over the page area (it places itself), outside the column's layout.
  if (editorViewSlots().lessonPanel && session_->isLesson()) {
    // Decided once, while the view is built: a session that becomes a lesson later gets no panel
    // here. The slot receives this as parent, so the destructor below can delete the panel along
    // with the other children.
    try {
      editorViewSlots().lessonPanel(*session_, this);
    } catch (const std::exception&) {
      // A lesson without its panel still edits; the failure shows in no view.
    }
  }

  right_ = new QWidget(this);
  auto* rh = new QHBoxLayout(right_);
  rh->setContentsMargins(0, 0, 0, 0);
  rh->setSpacing(0);
  // The panel and the narrow rail share the right side; showPage shows one and hides the other, so
  // the rail's button is there to bring a folded panel back.
  panel_ = new ResourcePanel(*session_, right_);
  rail_ = new QWidget(right_);
  rail_->setObjectName(QStringLiteral("twRail"));
  rail_->setAttribute(Qt::WA_StyledBackground);
  rail_->setFixedWidth(34);
  {
    auto* rv = new QVBoxLayout(rail_);
    rv->setContentsMargins(2, 8, 2, 8);
    auto* expand = new QToolButton(rail_);
    expand->setObjectName(QStringLiteral("twExpandPanel"));
    expand->setText(QStringLiteral("⟨"));
    expand->setToolTip(QStringLiteral("展开右侧栏 (Ctrl+B)"));
    // Clicking the button leaves the keyboard focus where it was, for instance in the page being
    // edited.
    expand->setFocusPolicy(Qt::NoFocus);
    connect(expand, &QToolButton::clicked, this, [this] { session_->setRightPanelShown(true); });
    rv->addWidget(expand);
    rv->addStretch();
  }
  rh->addWidget(panel_);
  rh->addWidget(rail_);
  body->addWidget(right_);
  v->addLayout(body, 1);

  status_ = new StatusLine(*session_, this);
  v->addWidget(status_);

  // Connected after the widgets exist, because refreshAll and showPage use them. Opening a scene
  // emits both tabsChanged and currentSceneChanged, so showPage often runs twice in a row and has
  // to stay repeatable.
  connect(session_, &EditorSession::stateChanged, this, &EditorView::refreshAll);
  connect(session_, &EditorSession::documentReplaced, this, &EditorView::refreshAll);
  connect(session_, &EditorSession::currentSceneChanged, this, &EditorView::showPage);
  connect(session_, &EditorSession::tabsChanged, this, &EditorView::showPage);
  connect(session_, &EditorSession::panelChanged, this, &EditorView::showPage);
  // The slot is looked up at the time of the request, not during construction, so a run window
  // registered later is still found.
  connect(session_, &EditorSession::runRequested, this, [this](const QString& sceneId) {
    if (editorViewSlots().runWindow) {
      editorViewSlots().runWindow(*session_, this, sceneId.toStdString());  // gone before the session
    } else {
      session_->toast(QStringLiteral("试玩运行还不在这个版本里，敬请期待"), ToastKind::Info);
    }
  });
  connect(session_, &EditorSession::publishRequested, this, [this] {
    if (editorViewSlots().publishDialog)
      editorViewSlots().publishDialog(*session_, this);
    else
      session_->toast(QStringLiteral("发布为 NES 还不在这个版本里，敬请期待"), ToastKind::Info);
  });
  connect(session_, &EditorSession::toastRequested, this, [this](const QString& text, ToastKind kind) {
    // With no overlay to be found for this view, the toast is dropped.
    if (auto* overlay = toastOverlayOf(this)) overlay->showToast(text, kind);
  });
  // The session set up its first tab before anything was connected, so the first page has to be
  // chosen by hand.
  showPage();
}

// The session and the registry are plain QObject children, so this loop passes them by and the
// base destructor deletes them afterwards. Direct children are enough: each takes its own
// descendants along, and a recursive list would hold pointers already deleted.
EditorView::~EditorView() {
  // Views talk to the session while they go away; let them go first.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

void EditorView::resizeEvent(QResizeEvent* event) {
  // The side columns give way first when the window gets small, so the page keeps its room.
  left_->setFixedWidth(std::clamp(width() * 16 / 100, 180, 220));
  panel_->setFixedWidth(std::clamp(width() * 28 / 100, 340, 400));
  QWidget::resizeEvent(event);
}

// Registers the commands under stable ids, which createMenuBar and the session's runCommandAction
// use by name; renaming one means changing those places too. The closures ask the session for its
// state when they run, so they follow a change of scene or canvas.
void EditorView::buildActions() {
  auto* s = session_;
  // Needs both a current scene and an attached canvas. Handlers that use scene() don't test the
  // pointer themselves, so their actions must carry a condition that includes this one.
  auto hasScene = [s] { return !s->currentSceneId().empty() && s->sceneCommands(); };
  auto scene = [s] { return s->sceneCommands(); };
  auto add = [this](EditorAction a) { actions_->add(std::move(a)); };
  // The braces are positional: id, label, shortcuts, enabled condition, handler, changing label,
  // checked state, button text, tooltip. An empty pair leaves that part out.
  add({"file.save", "保存", {QKeySequence(QStringLiteral("Ctrl+S"))}, {}, [s] { s->save(false); }, {}});
  add({"file.saveAs", "另存为…", {}, {}, [s] { s->save(true); }, {}});
  add({"file.publish", "发布为 NES…", {}, {}, [s] { s->requestPublish(); }, {}});
  add({"file.return", "返回启动页", {}, {}, [this] { emit returnRequested(); }, {}});
  // The window's own close: unsaved work is asked about or saved first, as with the close button.
  add({"file.quit", "退出", {QKeySequence(QStringLiteral("Ctrl+Q"))}, {}, [this] { window()->close(); }, {}});
  // Leaving a lesson from its panel ends in the same signal as the "file.return" action, so the
  // owner of this view handles one case.
  connect(session_, &EditorSession::leaveRequested, this, &EditorView::returnRequested);
  // Undo and redo name the step they take: "撤销：画笔".
  add({"edit.undo",
       "撤销",
       {QKeySequence(QStringLiteral("Ctrl+Z"))},
       [s] { return s->canUndo(); },
       [s] { s->undo(); },
       [s] { return undoText(QStringLiteral("撤销"), s->undoLabel()); }});
  add({"edit.redo",
       "重做",
       {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
       [s] { return s->canRedo(); },
       [s] { s->redo(); },
       [s] { return undoText(QStringLiteral("重做"), s->redoLabel()); }});
  add({"edit.clearScene", "清空场景", {}, hasScene, [scene] { scene()->clearScene(); }, {}});
  // Needs a cursor cell besides a scene, since the handler places the spawn point on that cell.
  add({"edit.spawnAtCursor",
       "在光标处设出生点",
       {},
       [hasScene, scene] { return hasScene() && scene()->hasCursorCell(); },
       [scene] { scene()->setSpawnAtCursor(); },
       {}});
  // Block commands on the canvas selection (a Ctrl-drag marquee).
  auto hasSelection = [hasScene, scene] { return hasScene() && scene()->hasSelection(); };
  add({"block.copy",
       "复制选区",
       {QKeySequence(QStringLiteral("Ctrl+C"))},
       hasSelection,
       [scene] { scene()->copyBlock(); },
       {}});
  add({"block.cut",
       "剪切选区",
       {QKeySequence(QStringLiteral("Ctrl+X"))},
       hasSelection,
       [scene] { scene()->cutBlock(); },
       {}});
  add({"block.paste",
       "粘贴方块",
       {QKeySequence(QStringLiteral("Ctrl+V"))},
       [hasScene, scene] { return hasScene() && scene()->hasBlockClipboard(); },
       [scene] { scene()->pasteBlock(); },
       {}});
  // Shares the Delete key with "entity.delete" below. This one needs a selection and the other
  // needs there to be none, so the two are not enabled together; loosening either condition would
  // make the shortcut ambiguous.
  add({"block.delete",
       "清空选区",
       {QKeySequence(Qt::Key_Delete)},
       hasSelection,
       [scene] { scene()->deleteBlock(); },
       {}});
  add({"view.fit",
       "适应窗口",
       {QKeySequence(QStringLiteral("0"))},
       hasScene,
       [scene] { scene()->fit(); },
       {},
       {},
       QStringLiteral("⤢ 适应"),
       QStringLiteral("适应窗口 (0)")});
  // Two shortcuts for one command: on common layouts "+" needs Shift while "=" on the same key
  // doesn't.
  add({"view.zoomIn",
       "放大",
       {QKeySequence(QStringLiteral("+")), QKeySequence(QStringLiteral("="))},
       hasScene,
       [scene] { scene()->zoomIn(); },
       {},
       {},
       QStringLiteral("＋"),
       QStringLiteral("放大 (+)")});
  add({"view.zoomOut",
       "缩小",
       {QKeySequence(QStringLiteral("-"))},
       hasScene,
       [scene] { scene()->zoomOut(); },
       {},
       {},
       QStringLiteral("−"),
       QStringLiteral("缩小 (-)")});
  // Has no enabled condition, unlike the zoom commands, because the session keeps the grid setting
  // even without a canvas. The label names what a click will do, while the checked state tells
  // what is shown now.
  add({"view.grid",
       "隐藏网格",
       {},
       {},
       [s] { s->setGridShown(!s->gridShown()); },
       [s] { return s->gridShown() ? QStringLiteral("隐藏网格") : QStringLiteral("显示网格"); },
       [s] { return s->gridShown(); },
       QStringLiteral("▦ 网格"),
       QStringLiteral("显示 8×8 网格（放得越大，细格线越密；每 8 格有一条主线）")});
  // The checked callback can be asked for at any time, even with no canvas, so it tests hasScene
  // before it touches scene(). The attribute grid and the tools below do the same.
  add({"view.windows",
       "界面层",
       {},
       hasScene,
       [scene] { scene()->setWindowLayerShown(!scene()->windowLayerShown()); },
       {},
       [hasScene, scene] { return hasScene() && scene()->windowLayerShown(); },
       QStringLiteral("▣ 界面层"),
       QStringLiteral("界面层贴在「一屏取景框」那一屏上，不随卷屏移动")});
  add({"view.attributes",
       "属性表",
       {},
       hasScene,
       [scene] { scene()->setAttributeGridShown(!scene()->attributeGridShown()); },
       {},
       [hasScene, scene] { return hasScene() && scene()->attributeGridShown(); },
       {},
       QStringLiteral("显示 NES 属性表的 2×2 象限：编辑器 / 运行画面按图块原色显示；导出 ROM 与Quorlin "
                      "时每块只能共用一条背景调色板，红叉 = 混用（会按多数票归一，颜色会变）")});
  add({"scene.fixQuads", "对齐修复", {}, hasScene, [scene] { scene()->fixAttributeQuads(); }, {}});
  // The view only asks for the change; whoever receives the signal switches the theme. The label
  // names the theme a click leads to, not the current one.
  add({"view.theme",
       "切换到暗色",
       {},
       {},
       [this] { emit themeToggleRequested(); },
       [] {
         return currentTheme() == Theme::Dark ? QStringLiteral("切换到亮色") : QStringLiteral("切换到暗色");
       }});
  add({"view.panel",
       "右侧栏",
       {QKeySequence(QStringLiteral("Ctrl+B"))},
       {},
       [s] { s->setRightPanelShown(!s->rightPanelShown()); },
       {}});
  // Passes the current scene, which is empty on the project tab; requestRun then falls back to the
  // first scene.
  add({"run.play",
       "运行游戏",
       {QKeySequence(Qt::Key_F5)},
       {},
       [s] { s->requestRun(s->currentSceneId()); },
       {}});
  add({"help.project", "工程设置", {}, {}, [s] { s->openProjectTab(); }, {}});
  add({"help.about",
       "开发商说明",
       {},
       {},
       [this] {
         // exec blocks in its own event loop until the dialog closes, so the dialog can live on
         // the stack.
         AboutDialog dialog(this);
         dialog.exec();
       },
       {}});
  // The scene tools, each a toggle of the one current tool.
  struct Tool {
    const char *key, *id, *label, *icon, *hint;
  };
  // The second entry of each row is used twice: as the name given to setTool and, after "tool.",
  // as the action id. The row with "pencil" therefore yields "tool.pencil", the id that
  // runCommandAction builds for "brush".
  static constexpr Tool kTools[] = {{"b", "pencil", "铅笔", "✎", "按住左键连续绘制（B）"},
                                    {"g", "fill", "填充", "▨", "把相连的同色区域整体替换（G）"},
                                    {"i", "pick", "拾取", "⌖", "从画布取一枚图块作为画笔（I）"},
                                    {"e", "entity", "角色", "☺", "把选中的精灵放到场景（E）"}};
  for (const Tool& t : kTools) {
    // Copied into a string that the closures below hold by value, so they don't refer to the loop
    // variable, which is gone when they run.
    const std::string id = t.id;
    add({QStringLiteral("tool.") + QString::fromLatin1(t.id),
         QString::fromUtf8(t.label),
         {QKeySequence(QString::fromLatin1(t.key))},
         hasScene,
         [scene, id] { scene()->setTool(id); },
         {},
         [hasScene, scene, id] { return hasScene() && scene()->tool() == id; },
         QString::fromUtf8(t.icon) + QLatin1Char(' ') + QString::fromUtf8(t.label),
         QString::fromUtf8(t.hint)});
  }
  // Available while the "entities" resource tab is open, so pressing Delete with another tab open
  // doesn't remove an entity.
  add({"entity.delete",
       "删除实体",
       {QKeySequence(Qt::Key_Delete)},
       // Delete clears a block selection first (block.delete); otherwise it removes the entity.
       [s, hasScene, scene] {
         return hasScene() && s->resourceTab() == QLatin1String("entities") && !scene()->hasSelection();
       },
       [scene] { scene()->deleteSelectedEntity(); },
       {}});
}

// Menus hold the registry's own QAction objects, so shortcuts, labels and enabled states match the
// buttons without copying. buildActions has to have run before, which the constructor sees to.
QMenuBar* EditorView::createMenuBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  bar->setObjectName(QStringLiteral("twMenuBar"));
  auto menu = [this, bar](const QString& title, std::initializer_list<const char*> ids) {
    auto* m = bar->addMenu(title);
    for (const char* id : ids) {
      // An empty string stands for a separator. An id the registry doesn't know is left out
      // silently, so a misspelled one shows up as a missing menu entry.
      if (!*id)
        m->addSeparator();
      else if (QAction* a = actions_->action(QString::fromLatin1(id)))
        m->addAction(a);
    }
    // Some conditions, such as a cursor cell or a filled block clipboard, depend on the canvas and
    // can change without a session signal, so they are asked again just before the menu opens.
    connect(m, &QMenu::aboutToShow, actions_, &ActionRegistry::refresh);
  };
  menu(QStringLiteral("文件"),
       {"file.save", "file.saveAs", "", "file.publish", "", "file.return", "file.quit"});
  menu(QStringLiteral("编辑"), {"edit.undo", "edit.redo", "", "edit.clearScene", "edit.spawnAtCursor", "",
                                "block.copy", "block.cut", "block.paste", "block.delete"});
  menu(QStringLiteral("视图"), {"view.fit", "view.zoomIn", "view.zoomOut", "", "view.grid", "view.theme"});
  menu(QStringLiteral("运行"), {"run.play"});
  menu(QStringLiteral("帮助"), {"help.project", "", "help.about"});
  return bar;
}

// Brings the actions up to date, then the title of the fallback scene page. A scene called "Cave"
// with 32 columns and 30 rows gives "🗺 Cave  ·  32 × 30"; with no current scene the old text
// stays, as that page is then hidden.
void EditorView::refreshAll() {
  actions_->refresh();
  if (sceneTitle_) {
    const std::string id = session_->currentSceneId();
    for (const auto& scene : session_->document().scenes)
      if (scene->id == id)
        sceneTitle_->setText(QStringLiteral("🗺 %1  ·  %2 × %3")
                                 .arg(QString::fromStdString(scene->name))
                                 .arg(scene->cols)
                                 .arg(scene->rows));
  }
}

// A current scene wins, then the project tab, then the empty page. The last also covers an active
// tab whose scene is no longer in the document, since currentSceneId returns an empty id for it.
void EditorView::showPage() {
  const std::string& active = session_->tabs().active();
  const bool scene = !session_->currentSceneId().empty();
  if (scene)
    pages_->setCurrentWidget(scenePage_);
  else if (active == "project")
    pages_->setCurrentWidget(projectPage_);
  else
    pages_->setCurrentWidget(emptyPage_);
  // The whole right side belongs to scene pages. On the project tab it is hidden even if the panel
  // is switched on, and the stored choice applies again when a scene comes back.
  right_->setVisible(scene);
  panel_->setVisible(session_->rightPanelShown());
  rail_->setVisible(!session_->rightPanelShown());
  // Needed after each switch of page, because the enabled conditions of most scene commands depend
  // on the current scene.
  refreshAll();
}

// Answers through proceed: true means the view may be left, false means stay. The answer may come
// before this returns or much later, after a save, so callers must not count on either.
void EditorView::prepareToLeave(std::function<void(bool)> proceed) {
  EditorSession& s = *session_;
  // Tries again every 20 ms until the save has ended, then starts from the top, since that save
  // may have left nothing to do. The timer is tied to this view: if the view goes away first,
  // proceed isn't called.
  if (s.saving()) {
    // Let the running save end first, then decide.
    QTimer::singleShot(20, this, [this, proceed] { prepareToLeave(proceed); });
    return;
  }
  if (!s.dirty()) return proceed(true);
  // With a known location the work is saved without asking. If that fails, the user is shown the
  // reason, and choosing to save then means "save as", because the old place has just refused.
  if (!s.document().location.empty()) {
    s.save(false, [this, proceed](bool ok) {
      if (ok) return proceed(true);
      ask(QStringLiteral("修改没能保存：%1\n选「保存」把工程另存到别的位置，选「不保存」放弃这些修改。")
              .arg(session_->lastSaveError()),
          true, proceed);
    });
    return;
  }
  if (s.isLesson()) return proceed(true);  // practice work of a lesson is not kept
  // With no location there is nothing to save to silently, so the user decides first; closing the
  // prompt with Cancel keeps the editor open.
  ask(QStringLiteral("这个工程还没有保存过，离开后修改会丢失。\n要先保存吗？"), true, proceed);
}

void EditorView::ask(const QString& message, bool saveAs, std::function<void(bool)> proceed) {
  // The prompt returns the choice directly, so nothing further happens here until the user has
  // answered.
  switch (prompt_(this, message)) {
    case UnsavedChoice::Save:
      // A save that fails, is cancelled in the file choice or can't start reports false, which
      // keeps the user in the editor with the changes intact.
      session_->save(saveAs, [proceed](bool ok) { proceed(ok); });
      return;
    case UnsavedChoice::Discard:
      proceed(true);
      return;
    case UnsavedChoice::Cancel:
      proceed(false);
      return;
  }
}

}  // namespace tw::editor
