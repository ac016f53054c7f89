/*
 * Shows the project's images in a grid and edits the selected one through the inspector below it.
 * User input arrives as widget signals and goes to the document through ctx_.apply; the widgets
 * are filled again from the document when documentReplaced leads to refresh(). The selection is
 * kept as an id, not a pointer, and is looked up again for each use. While the pane is hidden,
 * refresh() only marks it stale, and showEvent() catches up.
 */
#include "editor/resources/images_pane.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/palette.h"
#include "core/model/project_settings.h"
#include "core/model/record_deletes.h"
#include "core/model/resource_edits.h"
#include "editor/resources/colour_picker.h"
#include "editor/resources/import_button.h"
#include "editor/resources/palette_picker.h"
#include "editor/resources/pane_parts.h"
#include "editor/resources/pixel_editor.h"
#include "editor/resources/record_edit.h"
#include "editor/resources/record_grid.h"
#include "editor/scene/flow_layout.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

// The widgets are built first and the signals connected afterwards. The closing refresh() runs
// while the pane is not yet visible, so it merely sets stale_; the first showEvent() does the
// actual filling.
ImagesPane::ImagesPane(EditorContext& ctx, PaneHooks hooks, QWidget* parent)
    : QWidget(parent), ctx_(ctx), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("twImagesPane"));
  QVBoxLayout* v = scrollingBody(this);

  auto* bar = new FlowLayout(nullptr, 6);
  new_ = new QPushButton(QStringLiteral("＋ 新建"), this);
  new_->setToolTip(QStringLiteral("新建一枚空白图块"));
  import_ = new ImportButton(this);
  import_->setKind("bg");
  // A callback rather than a copy, so a conversion uses the palettes the document holds at the
  // moment it starts.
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

  grid_ = new RecordGrid(this, 40);
  v->addWidget(grid_);

  inspector_ = new QGroupBox(this);
  auto* iv = new QVBoxLayout(inspector_);
  iv->addWidget(heading(QStringLiteral("名称"), inspector_));
  name_ = new QLineEdit(inspector_);
  iv->addWidget(name_);
  iv->addWidget(heading(QStringLiteral("背景调色板"), inspector_));
  palette_ = new PalettePicker("bg", inspector_);
  iv->addWidget(palette_);
  solid_ = new QCheckBox(QStringLiteral("不可通行（碰撞）"), inspector_);
  iv->addWidget(solid_);
  iv->addWidget(heading(QStringLiteral("像素编辑"), inspector_));
  pixels_ = new PixelEditor(inspector_);
  iv->addWidget(pixels_);
  paletteBadge_ = badge(inspector_);
  iv->addLayout(headingRow(heading(QStringLiteral("这 4 格具体是什么颜色"), inspector_), paletteBadge_));
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    QString label = i == 0 ? QStringLiteral("共用底色") : QStringLiteral("第 %1 格").arg(i + 1);
    auto* col = new QVBoxLayout;
    auto* tag = new QLabel(i == 0 ? QStringLiteral("底色") : label, inspector_);
    tag->setAlignment(Qt::AlignCenter);
    colours_[i] = new ColourPicker(inspector_, label);
    col->addWidget(tag);
    col->addWidget(colours_[i]);
    row->addLayout(col);
    connect(colours_[i], &ColourPicker::colourChosen, this, [this, i](int colour) {
      const ImageRecord* img = current();
      if (!img) return;
      // The mask keeps the index within 0 to 3, so a pal of 6 edits palette 2; an index beyond the
      // document's background palettes falls back to 0.
      int pal = img->pal & 3;
      if (pal >= int(ctx_.document().palettes->bg.size())) pal = 0;
      ctx_.apply(QStringLiteral("调色板颜色"),
                 [&](ProjectDocument& doc) { set_palette_colour(doc, false, pal, i, colour); });
    });
  }
  row->addStretch(1);
  iv->addLayout(row);
  iv->addWidget(
      hintLabel(QStringLiteral("点色块弹出 64 色全表。改的是整条调色板，用它的图块会一起变。"), inspector_));
  v->addWidget(inspector_);
  v->addStretch(1);

  connect(new_, &QPushButton::clicked, this, [this] {
    std::string id;
    // The lambda hands the new record's id out through the captured variable. If it stays empty,
    // select() ends with refresh() falling back to the first image.
    ctx_.apply(QStringLiteral("新建图片"), [&](ProjectDocument& doc) { id = add_image(doc); });
    select(id);
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    const std::string id = selected_;
    // refresh() disables this button unless there are at least two images, so one is left for
    // front() after a deletion.
    if (ctx_.apply(QStringLiteral("删除图片"), [&](ProjectDocument& doc) { delete_image(doc, id); }))
      select(ctx_.document().assets.images.front()->id);
  });
  connect(import_, &ImportButton::converted, this, &ImagesPane::importFinished);
  connect(grid_, &RecordGrid::recordClicked, this, [this](const std::string& id) {
    // Clearing picked_ first removes the mark left by the scene's pick tool. select() already
    // redraws the grid, but useAsBrush may change the brush after that, so the grid is drawn once
    // more to mark the right image.
    picked_.clear();
    select(id);
    if (hooks_.useAsBrush) hooks_.useAsBrush(id);
    refreshGrid();
  });
  groupFocusEdits(name_, ctx_, QStringLiteral("图片名称"));
  // textEdited reports typing but not setText(), so refreshInspector() can fill the field without
  // causing another edit.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    edit(QStringLiteral("图片名称"),
         [&](ProjectDocument& d, const std::string& id) { set_image_name(d, id, text.toStdString()); });
  });
  connect(palette_, &PalettePicker::chosenChanged, this, [this](int pal) {
    edit(QStringLiteral("图片调色板"),
         [&](ProjectDocument& d, const std::string& id) { set_image_palette(d, id, pal); });
  });
  connect(solid_, &QCheckBox::toggled, this, [this](bool on) {
    edit(QStringLiteral("图片阻挡"),
         [&](ProjectDocument& d, const std::string& id) { set_image_solid(d, id, on); });
  });
  // The gesture begins under the same label that the pictureChanged edits pass to apply.
  connect(pixels_, &PixelEditor::editStarts, this, [this] { stroke_.begin(pixels_->editLabel()); });
  connect(pixels_, &PixelEditor::pictureChanged, this, [this](const PixelGrid& grid) {
    edit(pixels_->editLabel(),
         [&](ProjectDocument& d, const std::string& id) { set_image_pixels(d, id, grid); });
  });
  connect(pixels_, &PixelEditor::editEnds, this, [this] { stroke_.end(); });
  connect(&ctx_, &EditorContext::documentReplaced, this, [this] { refresh(false); });
  refresh();
}

// Null when no image has the selected id. The pointer leads into the current document's records,
// so fetch it again after an edit instead of keeping it.
const ImageRecord* ImagesPane::current() const {
  return record_by_id(ctx_.document().assets.images, selected_);
}

void ImagesPane::edit(const QString& label,
                      const std::function<void(ProjectDocument&, const std::string&)>& change) {
  // Copied because applying the edit can lead to a refresh that moves selected_; the change must
  // still reach the image it was meant for.
  const std::string id = selected_;
  if (!current()) return;
  ctx_.apply(label, [&](ProjectDocument& doc) { change(doc, id); });
}

void ImagesPane::select(const std::string& id) {
  selected_ = id;
  refresh();
}

// Unlike a click in the grid, this leaves the brush alone. picked_ keeps the image highlighted
// until a grid click clears it.
void ImagesPane::pick(const std::string& id) {
  picked_ = id;
  select(id);
}

// With three files of which one fails, the failure goes to ctx_.note, the two good pictures are
// added in a single apply, and the toast reports two imported and one failed. When nothing could
// be used, the document is not touched.
void ImagesPane::importFinished(const QList<ImportOutcome>& outcomes) {
  ImportSummary s = summarise(outcomes);
  if (s.failed) ctx_.note(s.statusText());
  if (s.ok == 0) {
    ctx_.toast(s.failureText(), ToastKind::Error);
    return;
  }
  std::vector<std::string> ids;
  const auto pictures = successes(outcomes);
  ctx_.apply(QStringLiteral("导入图片"),
             [&](ProjectDocument& doc) { ids = add_imported_images(doc, pictures); });
  // ids is filled inside the lambda; if it comes back empty, the selection stays where it was.
  if (!ids.empty()) select(ids.front());
  ctx_.toast(s.doneText(QStringLiteral("已导入 %1 枚图块").arg(s.ok)), ToastKind::Ok);
}

void ImagesPane::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Qt has already marked the widget visible when it delivers the show event, so refresh() gets
  // past its visibility check here.
  if (stale_) refresh();
}

void ImagesPane::refresh(bool force) {
  // A hidden pane catches up when it is shown; an install that changed no image is skipped.
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  const ProjectDocument& current = ctx_.document();
  // changed() stands first in the condition so that it also runs for forced and stale refreshes;
  // nothing else in this class touches the two snapshots.
  if (!snapshot_.changed(current.assets.images, current.palettes, snapshotPalettes_) && !force && !stale_)
    return;
  stale_ = false;
  const auto& images = ctx_.document().assets.images;
  // Repairs the selection before the grid and inspector read it: an id that is gone, for example
  // after a deletion, becomes the first image, or empty when there are none.
  if (index_of(images, selected_) < 0) selected_ = images.empty() ? std::string() : images.front()->id;
  count_->setText(QStringLiteral("%1 枚 · 8×8").arg(images.size()));
  delete_->setEnabled(images.size() > 1);
  // A forced refresh redraws the grid at once, while document changes go through the timer. The
  // inspector is updated immediately in both cases.
  gridRefresh_.request(force);
  refreshInspector();
}

// Rebuilds the entry list each time but reuses thumbnails and texts from cache_, which is matched
// to the images by position. Removing the first of three images therefore shifts the others, and
// their entries are rebuilt because the cached records no longer match.
void ImagesPane::refreshGrid() {
  const ProjectDocument& doc = ctx_.document();
  const auto& images = doc.assets.images;
  // Must be compared before the next line overwrites the cached palettes. A palette change
  // invalidates the whole cache, since the thumbnails are drawn in palette colours.
  bool palettesSame = cachedPalettes_.same(doc.palettes);
  cachedPalettes_ = doc.palettes;
  // New slots are padded with the first record and a null icon; the null icon forces them to be
  // built below, even in slot 0 where the record already matches.
  cache_.resize(images.size(),
                Cached{images.empty() ? Cow<ImageRecord>() : images.front(), QIcon(), QString(), QString()});
  std::string brush = hooks_.currentBrush();
  std::vector<GridEntry> entries;
  entries.reserve(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const ImageRecord& img = *images[i];
    Cached& c = cache_[i];
    if (!palettesSame || !c.record.same(images[i]) || c.icon.isNull()) {
      c.record = images[i];
      c.icon = QIcon(thumbnail(img.pixels, bg_colours(doc, img.pal), 40, false));
      c.name = QString::fromStdString(img.name);
      c.tip = c.name + (img.solid ? QStringLiteral(" · 阻挡通行") : QString()) +
              QStringLiteral("（单击即设为画笔）");
    }
    entries.push_back({img.id, c.name, c.tip, c.icon, img.id == brush || img.id == picked_, {}});
  }
  grid_->setEntries(entries, selected_);
}

void ImagesPane::refreshInspector() {
  const ProjectDocument& doc = ctx_.document();
  const ImageRecord* img = current();
  inspector_->setVisible(img != nullptr);
  if (!img) return;
  inspector_->setTitle(QStringLiteral("图片属性  %1").arg(QString::fromStdString(img->id)));
  QString name = QString::fromStdString(img->name);
  // Setting identical text would still move the cursor to the end, which would disturb someone
  // typing in the middle of the name.
  if (name_->text() != name) name_->setText(name);
  palette_->setState(doc, img->pal & 3, usedColours(img->pixels));
  {
    // setChecked() emits toggled on a change, which would otherwise be taken for a user edit when
    // another image is selected.
    QSignalBlocker b(solid_);
    solid_->setChecked(img->solid);
  }
  pixels_->setColours(bg_colours(doc, img->pal));
  pixels_->setPicture(img->pixels);
  const auto& entries = paletteEntries(doc, "bg", img->pal);
  paletteBadge_->setText(QString::fromStdString(palette_name(entries)));
  for (int i = 0; i < 4; ++i) colours_[i]->setColour(entries[i]);
}

}  // namespace tw::editor
