/*
 * Connects the editor's concrete views to the slots from which the shell creates them. Each slot
 * holds a factory that builds a view and wires its signals to the session. The scene editor and
 * the entity list also publish themselves as properties on the session, and that is how panes,
 * hooks and scene commands find them without knowing each other. The order matters: the entities
 * pane and the pick-following panes look for the scene editor when they are built, so the scene
 * page has to be created before them.
 */
#include "editor/shell/standard_views.h"

#include <QPointer>
#include <QSplitter>

#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "editor/assistant/assistant_panel.h"
#include "editor/assistant/reference_reading_wiring.h"
#include "editor/audio/audio_pane.h"
#include "editor/entities/entity_inspector.h"
#include "editor/lessons/lesson_panel.h"
#include "editor/lessons/lesson_runner.h"
#include "editor/play/run_window.h"
#include "editor/publish/publish_dialog.h"
#include "editor/resources/animations_pane.h"
#include "editor/resources/images_pane.h"
#include "editor/resources/pane_hooks.h"
#include "editor/resources/sprites_pane.h"
#include "editor/scene/entity_list.h"
#include "editor/scene/scene_editor.h"
#include "editor/scene/scene_tree.h"
#include "editor/scene/scene_viewport.h"
#include "editor/settings/project_page.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/scene_commands.h"
#include "editor/shell/view_slots.h"
#include "editor/windows/windows_pane.h"
#include "platform/audio_output.h"
#include "platform/system_audio_decoder.h"

namespace tw::editor {
namespace {

// Names of the session's dynamic properties. Writers and readers share these constants, because a
// mistyped name would just read as an unset property.
constexpr const char* kEditorProperty = "twSceneEditor";
constexpr const char* kEntityListProperty = "twEntityList";

// Looks up a view published on the session. The result is null when the property was never set or
// the object is not a T, so callers test it before use.
template <class T>
T* attached(EditorSession& s, const char* name) {
  return qobject_cast<T*>(s.property(name).value<QObject*>());
}

// The shell's scene commands carried out by the scene editor of the session.
class SceneEditorCommands final : public QObject, public SceneCommands {
 public:
  // The editor is the Qt parent, so this object is deleted together with the editor it refers to.
  SceneEditorCommands(EditorSession& session, SceneEditor& editor)
      : QObject(&editor), session_(session), editor_(editor) {}
  void fit() override { editor_.fit(); }
  void zoomIn() override { editor_.zoomIn(); }
  void zoomOut() override { editor_.zoomOut(); }
  void setTool(const std::string& id) override { editor_.setTool(id); }
  void setBrush(const std::string& id) override { editor_.setBrush(id); }
  std::string tool() const override { return editor_.tool(); }
  void setGridShown(bool on) override { editor_.setGridShown(on); }
  bool windowLayerShown() const override { return editor_.windowLayerShown(); }
  void setWindowLayerShown(bool on) override { editor_.setWindowLayerShown(on); }
  bool attributeGridShown() const override { return editor_.attributeGridShown(); }
  void setAttributeGridShown(bool on) override { editor_.setAttributeGridShown(on); }
  void fixAttributeQuads() override { editor_.fixAttributeQuads(); }
  void clearScene() override { editor_.clearCurrentScene(); }
  bool hasHoveredCell() const override { return editor_.hasHoveredCell(); }
  void setSpawnAtCursor() override { editor_.setSpawnAtCursor(); }
  // Replaces the default, which equates the cursor cell with the hovered one; the editor keeps a
  // separate cell that can remain set without a hover.
  bool hasCursorCell() const override { return editor_.cursorCell().has_value(); }
  bool hasSelection() const override { return editor_.hasSelection(); }
  bool hasBlockClipboard() const override { return editor_.hasBlockClipboard(); }
  void copyBlock() override { editor_.copySelection(); }
  void cutBlock() override { editor_.cutSelection(); }
  void pasteBlock() override { editor_.pasteBlock(); }
  void deleteBlock() override { editor_.deleteSelection(); }
  // The zoom is a factor, shown as a whole percentage: 1.5 becomes 150.
  int zoomPercent() const override { return int(js::round_half(editor_.viewport()->zoom() * 100)); }
  std::string cursorText() const override {
    if (!editor_.hasHoveredCell()) return {};
    const CellPos cell = editor_.hoveredCell();
    std::string text = "光标 " + std::to_string(cell.c) + ", " + std::to_string(cell.r);
    const ProjectDocument& doc = session_.document();
    // The position is shown even if the scene is unknown, the cell lies outside it or its tile has
    // no image; the name is added only when all three lookups succeed. Cell 3, 5 holding an image
    // named 草地 gives "光标 3, 5 · 草地".
    const SceneRecord* scene = find_scene(doc, session_.currentSceneId());
    if (scene && scene->tiles.in_range(cell.c, cell.r))
      if (const ImageRecord* image = find_image(doc, scene->tiles.at(cell.c, cell.r)))
        text += " · " + image->name;
    return text;
  }
  bool deleteSelectedEntity() override {
    // The list is published only once the entities pane has been built. Until then nothing can be
    // selected, and false tells the caller that no entity was removed.
    auto* list = attached<EntityList>(session_, kEntityListProperty);
    if (!list || list->selectedEntity().empty()) return false;
    list->deleteSelected();
    return true;
  }

 private:
  EditorSession& session_;
  SceneEditor& editor_;
};

// The picture panes reach the scene editor's brush and active sprite through these.
PaneHooks hooksFor(EditorSession& session) {
  // The hooks outlive this call inside the panes, so they capture what they need for a later
  // lookup instead of the editor itself.
  PaneHooks hooks;
  // Looked up at each call, not once here, so a pane built before the scene editor still reaches
  // it after it is published.
  auto editor = [&session] { return attached<SceneEditor>(session, kEditorProperty); };
  hooks.brush = [editor] { return editor() ? editor()->brush() : std::string(); };
  QPointer<EditorSession> lesson(&session);  // panes may call back while the editor is taken down
  // The lesson event is sent even when no scene editor took the brush, because it reports the
  // choice made in the panel. Outside a lesson nothing is emitted.
  hooks.useAsBrush = [editor, lesson](const std::string& id) {
    if (auto* e = editor()) e->setBrush(id);
    if (lesson && lesson->isLesson())
      emit lesson->lessonEvent(QStringLiteral("panel brush"), QString::fromStdString(id));
  };
  hooks.activeSprite = [editor] { return editor() ? editor()->activeSprite() : std::string(); };
  hooks.useSprite = [editor](const std::string& id) {
    if (auto* e = editor()) e->setActiveSprite(id);
  };
  // The sprites pane's selection, which lesson steps test.
  hooks.spriteSelected = [lesson](const std::string& id) {
    if (lesson && lesson->isLesson())
      emit lesson->lessonEvent(QStringLiteral("panel sprite"), QString::fromStdString(id));
  };
  return hooks;
}

// The pane marks the record the scene's pick tool focuses on its tab.
template <class Pane>
Pane* followPicks(EditorSession& session, Pane* pane, const char* tab) {
  // The connection is made only here, while the pane is being built; without a published editor at
  // this moment the pane will not follow picks. With the pane as context object, the connection
  // ends when the pane is destroyed.
  if (auto* editor = attached<SceneEditor>(session, kEditorProperty))
    QObject::connect(editor, &SceneEditor::resourceFocusRequested, pane,
                     [pane, tab](const QString& t, const QString& id) {
                       // The signal is shared by the resource tabs, so each pane reacts only to
                       // its own tab name.
                       if (t == QLatin1String(tab)) pane->pick(id.toStdString());
                     });
  return pane;
}

}  // namespace

void installStandardViews() {
  // Only the factories are stored here. No view is built until a slot is called, and installing
  // again replaces these entries.
  EditorViewSlots& views = editorViewSlots();
  views.assistant = [](EditorSession& session, QWidget* parent) -> QWidget* {
    auto* panel = new AssistantPanel(session, parent);
    connectReferenceReader(*panel);  // files are read by tilwick-cli in a child process
    return panel;
  };
  views.runWindow = [](EditorSession& session, QWidget* window, const std::string& sceneId) {
    RunWindow::open(session, window, sceneId);
  };
  installPublishDialog();
  views.sceneTree = [](EditorSession& session, QWidget* parent) -> QWidget* {
    auto* tree = new SceneTree(session, parent);
    // The tree only asks for the project settings; opening the tab stays with the session.
    QObject::connect(tree, &SceneTree::projectSettingsRequested, &session,
                     [&session] { session.openProjectTab(); });
    return tree;
  };
  views.lessonPanel = [](EditorSession& session, QWidget* parent) -> QWidget* {
    auto* runner = new LessonRunner(session);
    // Only a direct child counts, so a widget of the same name deeper in the page is not taken.
    // The result is null if the parent has none.
    auto* area = parent->findChild<QWidget*>(QStringLiteral("twPage"), Qt::FindDirectChildrenOnly);
    auto* panel = new LessonPanel(session, *runner, area, parent);
    // Higher while the assistant panel below the page is open.
    panel->setAssistantCollapsed(!editorViewSlots().assistant || session.assistantCollapsed());
    // The signal covers later changes, while the call above sets the starting state. Both treat a
    // missing assistant view as collapsed: with no assistant slot, a signal value of false still
    // results in true.
    QObject::connect(&session, &EditorSession::assistantCollapsedChanged, panel, [panel](bool collapsed) {
      panel->setAssistantCollapsed(collapsed || !editorViewSlots().assistant);
    });
    return panel;
  };
  views.projectPage = [](EditorSession& session, QWidget* parent) -> QWidget* {
    return new ProjectPage(session, parent);
  };
  views.scenePage = [](EditorSession& session, QWidget* parent) -> QWidget* {
    auto* editor = new SceneEditor(session, parent);
    // Published before the function returns, so that panes created afterwards can find the editor.
    session.setProperty(kEditorProperty, QVariant::fromValue<QObject*>(editor));
    auto* commands = new SceneEditorCommands(session, *editor);
    session.setSceneCommands(commands);
    // A QObject emits destroyed before it deletes its children. The commands object is a child of
    // the editor, so the session lets go of the pointer while the object still exists.
    QObject::connect(editor, &QObject::destroyed, &session,
                     [&session] { session.setSceneCommands(nullptr); });
    // Hovering and zooming change no document data, but the status line redraws on the session's
    // stateChanged, so both are forwarded to it.
    QObject::connect(editor, &SceneEditor::hoverChanged, &session, &EditorSession::stateChanged);
    QObject::connect(editor, &SceneEditor::zoomChanged, &session, &EditorSession::stateChanged);
    // Tool and toggles: every menu item and button showing them follows.
    QObject::connect(editor, &SceneEditor::stateChanged, &session, &EditorSession::stateChanged);
    // A pick on the canvas opens the panel on the picked record's tab.
    QObject::connect(editor, &SceneEditor::resourceFocusRequested, &session,
                     [&session](const QString& tab, const QString&) {
                       // This only brings the tab into view; selecting the record is done by the
                       // pane's own connection from followPicks.
                       session.setRightPanelShown(true);
                       session.setResourceTab(tab);
                     });
    return editor;
  };
  views.resourcePanes[QStringLiteral("images")] = [](EditorSession& session, QWidget* parent) -> QWidget* {
    return followPicks(session, new ImagesPane(session, hooksFor(session), parent), "images");
  };
  views.resourcePanes[QStringLiteral("animations")] = [](EditorSession& session,
                                                         QWidget* parent) -> QWidget* {
    return followPicks(session, new AnimationsPane(session, hooksFor(session), parent), "animations");
  };
  views.resourcePanes[QStringLiteral("sprites")] = [](EditorSession& session, QWidget* parent) -> QWidget* {
    return new SpritesPane(session, hooksFor(session), parent);
  };
  views.resourcePanes[QStringLiteral("ui")] = [](EditorSession& session, QWidget* parent) -> QWidget* {
    return new WindowsPane(session, parent);
  };
  views.resourcePanes[QStringLiteral("audio")] = [](EditorSession& session, QWidget* parent) -> QWidget* {
    AudioPaneHooks hooks;
    // Through the scene editor, so the pane and the toolbar's ♫ stay one setting.
    hooks.setSceneMusic = [&session](const std::string& id) {
      // Without a scene editor the choice has no effect.
      if (auto* editor = attached<SceneEditor>(session, kEditorProperty)) editor->setMusic(id);
    };
    hooks.decoder = platform::system_audio_decoder();
    hooks.openOutput = system_audio_opener();
    return new AudioPane(session, std::move(hooks), parent);
  };
  views.resourcePanes[QStringLiteral("entities")] = [](EditorSession& session, QWidget* parent) -> QWidget* {
    auto* editor = attached<SceneEditor>(session, kEditorProperty);
    // The entity list needs a live scene editor, so the caller gets null instead of a pane when
    // none is published.
    if (!editor) return nullptr;
    // The scene's entities above, the selected one's properties below.
    auto* split = new QSplitter(Qt::Vertical, parent);
    // Neither half can be dragged down to nothing, so the list and the properties both stay
    // reachable.
    split->setChildrenCollapsible(false);
    auto* list = new EntityList(session, *editor, split);
    auto* inspector = new EntityInspector(session, split);
    split->addWidget(list);
    split->addWidget(inspector);
    // The indexes follow the order of addWidget: 0 is the list and 1 the inspector, which carries
    // the larger weight when the splitter is resized.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    QObject::connect(list, &EntityList::selectionChanged, inspector,
                     [inspector](const QString& id) { inspector->setEntity(id.toStdString()); });
    // selectionChanged reports only later changes, so an entity that is already selected is handed
    // over once by hand.
    inspector->setEntity(list->selectedEntity());
    // Lets deleteSelectedEntity find the list when the shell sends its delete command.
    session.setProperty(kEntityListProperty, QVariant::fromValue<QObject*>(list));
    return split;
  };
}

}  // namespace tw::editor
