#pragma once
// "图片": the project's background tiles — a grid of all images and an inspector for the
// selected one (name, palette, solidity, pixels, the palette's four colours).
#include <QWidget>
#include <vector>

#include "editor/resources/grid_refresh.h"
#include "editor/resources/pane_hooks.h"
#include "editor/resources/record_snapshot.h"
#include "editor/resources/resource_art.h"
#include "editor/shell/edit_gesture.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace tw::editor {
class EditorContext;
class ImportButton;
class PalettePicker;
class PixelEditor;
class RecordGrid;
class ColourPicker;
struct ImportOutcome;

class ImagesPane : public QWidget {
  Q_OBJECT
 public:
  ImagesPane(EditorContext& ctx, PaneHooks hooks = {}, QWidget* parent = nullptr);
  const std::string& selectedId() const { return selected_; }
  void select(const std::string& id);
  // The scene's pick tool focused this image.
  void pick(const std::string& id);

  // The widgets, for tests.
  QPushButton* newButton() const { return new_; }
  QPushButton* deleteButton() const { return delete_; }
  ImportButton* importButton() const { return import_; }
  RecordGrid* grid() const { return grid_; }
  PixelEditor* pixelEditor() const { return pixels_; }
  QLineEdit* nameField() const { return name_; }
  void importFinished(const QList<ImportOutcome>& outcomes);

 protected:
  void showEvent(QShowEvent*) override;

 private:
  // force: also when no shown record changed (selection, brush).
  void refresh(bool force = true);
  void refreshGrid();
  void refreshInspector();
  const ImageRecord* current() const;
  // One edit of the selected image through the edit path (nothing without a selection).
  void edit(const QString& label, const std::function<void(ProjectDocument&, const std::string&)>& change);

  EditorContext& ctx_;
  PaneHooks hooks_;
  std::string selected_;
  std::string picked_;
  QPushButton* new_;
  ImportButton* import_;
  QPushButton* delete_;
  QLabel* count_;
  RecordGrid* grid_;
  QGroupBox* inspector_;
  QLineEdit* name_;
  PalettePicker* palette_;
  QCheckBox* solid_;
  PixelEditor* pixels_;
  QLabel* paletteBadge_;
  ColourPicker* colours_[4];

  struct Cached {
    Cow<ImageRecord> record;
    QIcon icon;
    QString name, tip;
  };
  std::vector<Cached> cache_;
  Cow<Palettes> cachedPalettes_;
  RecordSnapshot<ImageRecord> snapshot_;
  Cow<Palettes> snapshotPalettes_;
  bool stale_ = false;
  // Grid thumbnails follow a stroke a few times a second instead of after every pixel.
  GridRefresh gridRefresh_{this, [this] { refreshGrid(); }};
  EditGesture stroke_{ctx_};
};
}  // namespace tw::editor
