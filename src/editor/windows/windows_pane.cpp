/*
 * Builds the windows tab and keeps it in step with the document. The buttons edit through the
 * context, while the list and the preview change the selection through select(). Document changes,
 * scene changes and select() all lead to refresh(), which repairs the selection and then updates
 * the preview, the list and the inspector sections. The selection is a window id and not a row, so
 * it holds when rows shift.
 */
#include "editor/windows/windows_pane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/new_window.h"
#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "core/model/window_kinds.h"
#include "editor/resources/pane_parts.h"
#include "editor/shell/editor_context.h"
#include "editor/windows/choices_section.h"
#include "editor/windows/fields_section.h"
#include "editor/windows/placement_section.h"
#include "editor/windows/screen_preview.h"
#include "editor/windows/text_section.h"
#include "editor/windows/window_font.h"
#include "platform/raster_image.h"

namespace tw::editor {
WindowsPane::WindowsPane(EditorContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), renderer_(&editorSystemFont()) {
  QVBoxLayout* v = scrollingBody(this);

  auto* bar = new QHBoxLayout;
  kind_ = new QComboBox(this);
  // The id travels as item data, which the new button's handler reads back; the label is only for
  // display.
  for (const auto& k : window_kinds()) kind_->addItem(qs(k.label), qs(k.id));
  kind_->setToolTip(QStringLiteral("新界面的类型"));
  new_ = new QPushButton(QStringLiteral("＋ 新建"), this);
  count_ = badge(this);
  bar->addWidget(kind_);
  bar->addWidget(new_);
  bar->addStretch(1);
  bar->addWidget(count_);
  v->addLayout(bar);

  preview_ = new ScreenPreview(ctx_, this);
  v->addWidget(preview_);
  caption_ = hintLabel(QStringLiteral("一屏 32×30 格（256×240）· 界面贴在这一屏上，不随卷屏移动"), this);
  v->addWidget(caption_);
  noScene_ = hintLabel(QStringLiteral("打开一个场景，就能把界面摆到画面上"), this);
  v->addWidget(noScene_);

  thumb_ = new QLabel(this);
  thumb_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  thumb_->setMinimumHeight(20);
  v->addWidget(thumb_);
  auto* pick = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setMaximumHeight(140);
  list_->setTextElideMode(Qt::ElideRight);
  delete_ = new QPushButton(QStringLiteral("✕"), this);
  delete_->setToolTip(QStringLiteral("删除这个界面"));
  delete_->setFixedWidth(32);
  pick->addWidget(list_, 1);
  pick->addWidget(delete_, 0, Qt::AlignTop);
  v->addLayout(pick);

  inspector_ = new QWidget(this);
  auto* iv = new QVBoxLayout(inspector_);
  iv->setContentsMargins(0, 6, 0, 0);
  title_ = heading(QStringLiteral("界面属性"), inspector_);
  idBadge_ = badge(inspector_);
  iv->addLayout(headingRow(title_, idBadge_));
  placement_ = new PlacementSection(ctx_, inspector_);
  fields_ = new FieldsSection(ctx_, inspector_);
  text_ = new TextSection(ctx_, inspector_);
  choices_ = new ChoicesSection(ctx_, inspector_);
  iv->addWidget(placement_);
  iv->addWidget(fields_);
  iv->addWidget(text_);
  iv->addWidget(choices_);
  v->addWidget(inspector_);
  v->addStretch(1);

  connect(new_, &QPushButton::clicked, this, [this] {
    const std::string kind = ss(kind_->currentData().toString()), scene = ctx_.currentSceneId();
    // Filled inside the edit and used after it: select() needs the window to be in the document,
    // or refresh() would fall back to the first one. It stays empty if no window was made.
    std::string made;
    ctx_.apply(QStringLiteral("新建界面"), [&](ProjectDocument& d) {
      NewWindow n = new_window(d, kind, scene);
      made = n.window_id;
      d = std::move(n.doc);
    });
    if (!made.empty()) select(made);
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    // Copied because refresh() may reassign selected_ while the deletion is being applied.
    const std::string id = selected_;
    // The last window cannot be deleted, and an id that is no longer in the document is ignored.
    if (ctx_.document().assets.ui.size() <= 1 || !find_ui_window(ctx_.document(), id)) return;
    ctx_.apply(QStringLiteral("删除界面"), [&](ProjectDocument& d) { d = delete_window(d, id); });
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Skips the row changes that refresh() causes itself, and row -1, which Qt reports when no row
    // is current.
    if (updating_ || row < 0) return;
    const auto& ui = ctx_.document().assets.ui;
    if (row < int(ui.size())) select(ui[std::size_t(row)]->id);
  });
  connect(preview_, &ScreenPreview::windowPressed, this, [this](const QString& id) { select(ss(id)); });
  connect(&ctx_, &EditorContext::documentReplaced, this, [this] { refresh(); });
  connect(&ctx_, &EditorContext::currentSceneChanged, this, [this] { refresh(); });
  // The signals above report later changes only, so the first fill is done here.
  refresh();
}

// An id that the document lacks makes refresh() choose the first window. This also covers the
// empty id that the preview sends for a press outside the slots.
void WindowsPane::select(const std::string& windowId) {
  selected_ = windowId;
  refresh();
}

void WindowsPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The thumbnail is fitted to the pane's width, so it has to be drawn again on a resize.
  if (const UiWindowRecord* w = find_ui_window(ctx_.document(), selected_)) refreshThumbnail(*w);
}

void WindowsPane::refreshThumbnail(const UiWindowRecord& window) {
  const CellSize size = window_size(window);
  // Cells are 8 pixels wide and high, so a window of 10×4 cells needs an 80×32 raster.
  Raster r(size.w * 8, size.h * 8, 0);
  renderer_.draw_window(r, ctx_.document(), window, 0, 0, 1);
  QImage image = to_qimage(r);
  // At its size; narrowed (without smoothing) only when the panel is narrower than the window.
  const int room = width() - 24;
  // At a pane width of 200 the room is 176, so a 256-pixel window is narrowed to 176 with its
  // proportions kept. With a room of 64 or less the image keeps its size.
  if (room > 64 && image.width() > room) image = image.scaledToWidth(room, Qt::FastTransformation);
  thumb_->setPixmap(QPixmap::fromImage(image));
}

void WindowsPane::refresh() {
  // Stays set to the end, because clearing the list and setting its current row emit signals that
  // would otherwise call select() and enter refresh() again.
  updating_ = true;
  const ProjectDocument& doc = ctx_.document();
  const SceneRecord* scene = find_scene(doc, ctx_.currentSceneId());
  // A selection that went away (deleted, undone) falls back to the first window.
  if (!find_ui_window(doc, selected_))
    selected_ = doc.assets.ui.empty() ? std::string() : doc.assets.ui.front()->id;

  count_->setText(QStringLiteral("%1 个 · 已放 %2")
                      .arg(doc.assets.ui.size())
                      .arg(scene ? scene_windows(doc, *scene).size() : std::size_t(0)));
  preview_->setVisible(scene);
  caption_->setVisible(scene);
  noScene_->setVisible(!scene);
  // Without a scene the preview gets an empty id, which also ends a drag begun in the scene shown
  // before.
  preview_->setScene(scene ? scene->id : std::string());
  preview_->setSelected(selected_);

  // Rows are rebuilt only when their number changes; otherwise the loop below rewrites just the
  // labels that differ. Row i has to match assets.ui[i], because the row handler uses the row as
  // an index.
  if (list_->count() != int(doc.assets.ui.size())) {
    list_->clear();
    for (std::size_t i = 0; i < doc.assets.ui.size(); ++i) list_->addItem(QString());
  }
  for (int i = 0; i < int(doc.assets.ui.size()); ++i) {
    const UiWindowRecord& w = *doc.assets.ui[std::size_t(i)];
    const QString label = qs(window_picker_label(w, scene && window_slot(*scene, w.id)));
    if (list_->item(i)->text() != label) list_->item(i)->setText(label);
    if (w.id == selected_) list_->setCurrentRow(i);
  }
  // The same limit as in the delete handler: one window has to remain.
  delete_->setEnabled(doc.assets.ui.size() > 1 && !selected_.empty());

  // Looked up after the fallback above, so it is null only when the document has no windows. The
  // inspector and thumbnail are then hidden and the sections keep their earlier content.
  const UiWindowRecord* w = find_ui_window(doc, selected_);
  inspector_->setVisible(w);
  thumb_->setVisible(w);
  if (w) {
    idBadge_->setText(qs(w->id));
    refreshThumbnail(*w);
    placement_->refresh(*w, scene);
    fields_->refresh(*w, scene);
    text_->refresh(*w, scene);
    choices_->refresh(*w, scene);
  }
  updating_ = false;
}
}  // namespace tw::editor
