/*
 * Shows the project's scenes as a list of rows and turns clicks on them into document edits or a
 * change of the current scene. The list keeps no copy of the scenes: refresh() throws the rows
 * away and builds them again from the document whenever the context reports a new document or
 * another current scene. Edits go through EditorContext::apply, and the rows follow from the
 * signal it leads to. The one piece of row state that outlives a rebuild is renaming_, the id of
 * the scene whose row shows a text field in place of its name.
 */
#include "editor/scene/scene_tree.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/util/jsnum.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// A fixed 24 × 24 button whose symbol is its text.
QToolButton* smallButton(QWidget* parent, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  b->setFixedSize(24, 24);
  QFont f = b->font();
  // Keeps the symbols readable with a small interface font. A font sized in pixels reports -1 as
  // its point size, which also ends up as 10.
  f.setPointSizeF(std::max(10.0, f.pointSizeF()));
  b->setFont(f);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// A scene row: click opens, double-click renames.
class SceneRow : public QWidget {
 public:
  // Set by makeRow() after construction; an unset callback is simply skipped.
  std::function<void()> onClick, onDoubleClick;
  using QWidget::QWidget;

 protected:
  // The labels in a row do not take mouse presses, so a click on the name or the size arrives here
  // too. The first press of a double-click also runs onClick, so the scene is opened before its
  // renaming starts.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && onClick) onClick();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
  }
};

// Inline rename field: Enter or focus-out commits, Escape cancels.
class RenameField : public QLineEdit {
 public:
  // Called at most once in the life of the field, with true to store the text and false to drop
  // it.
  std::function<void(bool commit)> onDone;
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Escape and Enter are handled here and not passed on to the line edit.
    if (e->key() == Qt::Key_Escape) {
      finish(false);
      return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      finish(true);
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    // The base class goes first so that the line edit completes its own focus handling before the
    // owner hears of the end.
    QLineEdit::focusOutEvent(e);
    finish(true);
  }

 private:
  // Enter or Escape leads to the removal of the field, and losing the focus on the way would
  // report a second time. done_ lets only the first report through, so a cancelled rename is not
  // committed by the focus-out after it.
  void finish(bool commit) {
    if (done_) return;
    done_ = true;
    if (onDone) onDone(commit);
  }
  bool done_ = false;
};
}  // namespace

SceneTree::SceneTree(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("sceneTree"));
  setMinimumWidth(150);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  outer->setSpacing(6);

  auto* header = new QHBoxLayout();
  auto* title = new QLabel(QStringLiteral("工程结构"), this);
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  auto* badge = new QLabel(QStringLiteral("NES"), this);
  badge->setObjectName(QStringLiteral("badge"));
  badge->setStyleSheet(
      QStringLiteral("QLabel#badge { border: 1px solid palette(mid); border-radius: 6px; padding: 0 5px; }"));
  header->addWidget(title);
  header->addStretch();
  header->addWidget(badge);
  outer->addLayout(header);

  auto* rootRow = new QHBoxLayout();
  fold_ = smallButton(this, QStringLiteral("▾"), QStringLiteral("折叠场景列表"));
  root_ = new QLabel(this);
  root_->setObjectName(QStringLiteral("projectName"));
  rootRow->addWidget(fold_);
  rootRow->addWidget(root_, 1);
  outer->addLayout(rootRow);
  // The handler uses list_, which is created further down; that works because it can run only
  // after a click. Folding hides the list without discarding its rows.
  connect(fold_, &QToolButton::clicked, this, [this] {
    folded_ = !folded_;
    list_->setVisible(!folded_);
    fold_->setText(folded_ ? QStringLiteral("▸") : QStringLiteral("▾"));
  });

  list_ = new QWidget(this);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(12, 0, 0, 0);
  listLayout->setSpacing(2);
  auto* countRow = new QHBoxLayout();
  count_ = new QLabel(list_);
  auto* add = smallButton(list_, QStringLiteral("＋"), QStringLiteral("新建场景"));
  add->setObjectName(QStringLiteral("newScene"));
  connect(add, &QToolButton::clicked, this, &SceneTree::newScene);
  countRow->addWidget(count_, 1);
  countRow->addWidget(add);
  listLayout->addLayout(countRow);
  // A layout of its own for the scene rows, so refresh() can empty it without touching the count
  // line above or the stretch below.
  rows_ = new QVBoxLayout();
  rows_->setSpacing(1);
  listLayout->addLayout(rows_);
  listLayout->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(list_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll, 1);

  auto* settings = new QPushButton(QStringLiteral("⚙ 工程设置"), this);
  settings->setObjectName(QStringLiteral("projectSettingsLeaf"));
  settings->setFlat(true);
  settings->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
  connect(settings, &QPushButton::clicked, this, &SceneTree::projectSettingsRequested);
  outer->addWidget(settings);

  auto* footer1 = new QLabel(QStringLiteral("平台 · NES（2C02 · 4 色 / 图块）"), this);
  tileCount_ = new QLabel(this);
  for (QLabel* l : {footer1, tileCount_}) {
    l->setStyleSheet(QStringLiteral("color: palette(mid); font-size: 11px;"));
    outer->addWidget(l);
  }
  // Both signals rebuild the list: the first for changed content, the second because the current
  // row is highlighted and carries the tool buttons.
  connect(&ctx_, &EditorContext::documentReplaced, this, &SceneTree::refresh);
  connect(&ctx_, &EditorContext::currentSceneChanged, this, &SceneTree::refresh);
  refresh();
}

// Builds the row for the scene at this index of the document, which must be valid. The handlers
// capture a copy of the scene's id, not the index or the record, since either may have changed by
// the time a button is pressed.
QWidget* SceneTree::makeRow(int index) {
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord& s = *doc.scenes[std::size_t(index)];
  const bool current = s.id == ctx_.currentSceneId();
  auto* row = new SceneRow(list_);
  row->setObjectName(QStringLiteral("sceneRow_") + q(s.id));
  row->setToolTip(QStringLiteral("%1 · %2×%3（双击重命名）").arg(q(s.name)).arg(s.cols).arg(s.rows));
  row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row->setAutoFillBackground(current);
  if (current) row->setBackgroundRole(QPalette::AlternateBase);
  auto* v = new QVBoxLayout(row);
  v->setContentsMargins(4, 3, 2, 3);
  v->setSpacing(2);
  auto* h = new QHBoxLayout();
  h->setSpacing(4);
  v->addLayout(h);
  // The first scene is the start scene, so its place in the list alone decides who gets the star.
  auto* icon = new QLabel(index == 0 ? QStringLiteral("★") : QStringLiteral("🗺"), row);
  h->addWidget(icon);
  const std::string id = s.id;
  if (renaming_ == id) {
    auto* field = new RenameField(q(s.name), row);
    field->setObjectName(QStringLiteral("renameField"));
    field->selectAll();
    // Ends the rename in two steps. The text is read and renaming_ cleared at once, so any rebuild
    // from here on shows the plain name. The edit or refresh is queued, because it replaces this
    // very row and should not run inside the field's own key or focus event.
    field->onDone = [this, id, field](bool commit) {
      QString text = field->text();
      renaming_.clear();
      QMetaObject::invokeMethod(
          this,
          [this, id, text, commit] {
            if (commit)
              renameScene(id, text);
            else
              refresh();
          },
          Qt::QueuedConnection);
    };
    h->addWidget(field, 1);
    // The row is not yet in the layout at this point, so the focus is requested once control is
    // back in the event loop. With the field as context object, Qt drops the call if the field is
    // gone by then.
    QMetaObject::invokeMethod(
        field, [field] { field->setFocus(); }, Qt::QueuedConnection);
  } else {
    auto* name = new QLabel(q(s.name), row);
    name->setMinimumWidth(30);
    // An ignored width hint keeps a long name from widening the panel; the tooltip still has the
    // full name.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (current) {
      QFont f = name->font();
      f.setBold(true);
      name->setFont(f);
    }
    h->addWidget(name, 1);
  }
  auto* size = new QLabel(QStringLiteral("%1×%2").arg(s.cols).arg(s.rows), row);
  size->setStyleSheet(QStringLiteral("color: palette(mid); font-size: 11px;"));
  h->addWidget(size);

  // The row's operations, on a second line of the current scene's row.
  auto* tools = new QHBoxLayout();
  tools->setSpacing(1);
  tools->addSpacing(18);
  auto* up = smallButton(row, QStringLiteral("▲"), QStringLiteral("上移（排在最前的场景就是启动场景）"));
  auto* down = smallButton(row, QStringLiteral("▼"), QStringLiteral("下移"));
  auto* rename = smallButton(row, QStringLiteral("✎"), QStringLiteral("重命名"));
  auto* del = smallButton(row, QStringLiteral("✕"), QStringLiteral("删除场景"));
  up->setObjectName(QStringLiteral("moveUp"));
  down->setObjectName(QStringLiteral("moveDown"));
  del->setObjectName(QStringLiteral("deleteScene"));
  // With three scenes, index 0 cannot move up and index 2 cannot move down, as 2 + 1 is not less
  // than 3. The last remaining scene cannot be deleted.
  up->setEnabled(index > 0);
  down->setEnabled(index + 1 < int(doc.scenes.size()));
  del->setEnabled(doc.scenes.size() > 1);
  connect(up, &QToolButton::clicked, this, [this, id] { moveScene(id, -1); });
  connect(down, &QToolButton::clicked, this, [this, id] { moveScene(id, +1); });
  connect(rename, &QToolButton::clicked, this, [this, id] { beginRename(id); });
  connect(del, &QToolButton::clicked, this, [this, id] { deleteScene(id); });
  for (QToolButton* b : {up, down, rename}) tools->addWidget(b);
  // The first scene already is the start scene, so it gets no such button.
  if (index > 0) {
    auto* star = smallButton(row, QStringLiteral("★"), QStringLiteral("设为启动场景"));
    star->setObjectName(QStringLiteral("setStart"));
    connect(star, &QToolButton::clicked, this, [this, id] { setStartScene(id); });
    tools->addWidget(star);
  }
  tools->addWidget(del);
  tools->addStretch(1);
  auto* toolsBox = new QWidget(row);
  toolsBox->setLayout(tools);
  tools->setContentsMargins(0, 0, 0, 0);
  // Every row has the buttons, but they show only on the current one, so a scene is opened before
  // it is moved or deleted with them.
  toolsBox->setVisible(current);
  v->addWidget(toolsBox);
  row->onClick = [this, id] { ctx_.openScene(id); };
  row->onDoubleClick = [this, id] { beginRename(id); };
  return row;
}

// Updates the labels and rebuilds all rows. A rename under way gets a new field filled with the
// stored name, because makeRow() looks at renaming_.
void SceneTree::refresh() {
  const ProjectDocument& doc = ctx_.document();
  root_->setText(QStringLiteral("▣ ") + q(doc.meta->name));
  count_->setText(QStringLiteral("场景 · %1").arg(doc.scenes.size()));
  tileCount_->setText(QStringLiteral("图块 · 8×8 · %1 枚").arg(doc.assets.images.size()));
  // takeAt() hands over the layout item, which must be deleted here, but not the widget in it. The
  // widget goes through deleteLater() because refresh() can be running inside a click handler of
  // that same row.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  for (int i = 0; i < int(doc.scenes.size()); ++i) rows_->addWidget(makeRow(i));
}

void SceneTree::newScene() {
  add_default_scene(ctx_);
}

// Needs only the context, so it works without a tree. The edit writes the new id into a local
// variable, which relies on apply() running the change before it returns; an empty id means there
// is no scene to open.
void add_default_scene(EditorContext& ctx) {
  std::string id;
  ctx.apply(QStringLiteral("新建场景"), [&](ProjectDocument& doc) { id = add_scene(doc); });
  if (id.empty()) return;
  ctx.openScene(id);
  if (const SceneRecord* s = find_scene(ctx.document(), id))
    ctx.note(QStringLiteral("已创建「%1」").arg(q(s->name)));
}

// Only marks the scene; the rebuild then puts the field into its row.
void SceneTree::beginRename(const std::string& id) {
  renaming_ = id;
  refresh();
}

// When apply() returns false the rows are rebuilt here, since the text field would otherwise
// remain in place of the name.
void SceneTree::renameScene(const std::string& id, const QString& text) {
  const std::string name = text.toStdString();
  if (!ctx_.apply(QStringLiteral("重命名场景"), [&](ProjectDocument& doc) { rename_scene(doc, id, name); }))
    refresh();
}

void SceneTree::moveScene(const std::string& id, int delta) {
  // Stays -1 unless the move reports a new position, in which case the scene is read back from
  // there. The message counts from 1: moving index 2 up gives at = 1 and is announced as place 2.
  int at = -1;
  ctx_.apply(QStringLiteral("移动场景"), [&](ProjectDocument& doc) { at = move_scene(doc, id, delta); });
  if (at < 0) return;
  ctx_.note(QStringLiteral("「%1」已移到第 %2 位")
                .arg(q(ctx_.document().scenes[std::size_t(at)]->name))
                .arg(at + 1));
}

void SceneTree::setStartScene(const std::string& id) {
  if (!ctx_.apply(QStringLiteral("设为启动场景"),
                  [&](ProjectDocument& doc) { move_scene_to_front(doc, id); }))
    return;
  // After the move the chosen scene is at the front, so its name is read from there.
  ctx_.note(QStringLiteral("启动场景：%1").arg(q(ctx_.document().scenes.front()->name)));
}

// Returns true only if the scene was really removed. With confirmed set, the question is skipped,
// but the last scene and an unknown id are still refused, whatever the state of the button.
bool SceneTree::deleteScene(const std::string& id, bool confirmed) {
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord* scene = find_scene(doc, id);
  if (doc.scenes.size() <= 1 || !scene) return false;
  if (!confirmed) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("删除场景"),
                    QStringLiteral("删除场景「%1」？删除后可以用「撤销」找回。").arg(q(scene->name)),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("删除"));
    box.button(QMessageBox::No)->setText(QStringLiteral("取消"));
    // No is the default, so pressing Enter by reflex keeps the scene.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return false;
  }
  if (!ctx_.apply(QStringLiteral("删除场景"), [&](ProjectDocument& d) { delete_scene(d, id); })) return false;
  // Sent after the edit, so receivers already find a document without the scene; the id is all
  // they get of it.
  emit sceneDeleted(q(id));
  return true;
}

}  // namespace tw::editor
