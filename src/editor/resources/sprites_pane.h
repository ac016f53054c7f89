#pragma once
// "精灵": sprites with their actions — a grid of all sprites, the inspector (name, palette,
// motion, blocking), the action list and frame strip with a play preview, the canvas size and
// the pixel editor on the current frame.
#include <QTimer>
#include <QWidget>
#include <vector>

#include "editor/resources/grid_refresh.h"
#include "editor/resources/pane_hooks.h"
#include "editor/resources/record_snapshot.h"
#include "editor/resources/resource_art.h"
#include "editor/shell/edit_gesture.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace tw::editor {
class FlowLayout;
class EditorContext;
class ImportButton;
class OptionList;
class PalettePicker;
class PixelEditor;
class RecordGrid;
struct ImportOutcome;

class SpritesPane : public QWidget {
  Q_OBJECT
 public:
  SpritesPane(EditorContext& ctx, PaneHooks hooks = {}, QWidget* parent = nullptr);
  ~SpritesPane() override;

  const std::string& selectedId() const { return selected_; }
  int selectedAction() const { return action_; }
  int selectedFrame() const { return frame_; }
  bool playing() const { return playing_; }
  void select(const std::string& id);
  void selectAction(int action);
  void selectFrame(int frame);
  void setPlaying(bool play);
  void pick(const std::string& id);
  void setCanvasSize(int cols, int rows);
  void importFinished(const QList<ImportOutcome>& outcomes);

  // The widgets, for tests.
  QPushButton* newButton() const { return new_; }
  QPushButton* libraryButton() const { return library_; }
  QPushButton* heroButton() const { return hero_; }
  QPushButton* deleteButton() const { return delete_; }
  QToolButton* addActionButton() const { return addAction_; }
  QPushButton* deleteActionButton() const { return deleteAction_; }
  QToolButton* addFrameButton() const { return addFrame_; }
  QPushButton* deleteFrameButton() const { return deleteFrame_; }
  QPushButton* playButton() const { return play_; }
  QComboBox* widthChoice() const { return width_; }
  QComboBox* heightChoice() const { return height_; }
  PixelEditor* pixelEditor() const { return pixels_; }
  ImportButton* importButton() const { return import_; }
  RecordGrid* grid() const { return grid_; }
  OptionList* motionChoice() const { return motion_; }

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  void refresh(bool force = true);
  void refreshGrid();
  void refreshInspector();
  const SpriteRecord* current() const;
  // One edit of the selected sprite through the edit path (nothing without a selection).
  void edit(const QString& label, const std::function<void(ProjectDocument&, const std::string&)>& change);
  void advancePreview();

  EditorContext& ctx_;
  PaneHooks hooks_;
  std::string selected_;
  std::string picked_;
  int action_ = 0, frame_ = 0;
  bool playing_ = false;
  int frameBeforePlay_ = 0;
  QTimer playTimer_;
  EditGesture stroke_{ctx_};

  QPushButton* new_;
  QPushButton* library_;
  ImportButton* import_;
  QLabel* count_;
  RecordGrid* grid_;
  QPushButton* hero_;
  QPushButton* delete_;
  QGroupBox* inspector_;
  QLineEdit* name_;
  PalettePicker* palette_;
  OptionList* motion_;
  QLabel* motionHint_;
  QDoubleSpinBox* speed_;
  QDoubleSpinBox* range_;
  QCheckBox* solid_;
  QLabel* blankHint_;
  QWidget* drawing_;  // everything below that the blank sprite does not have
  QLabel* actionsLabel_;
  FlowLayout* actionChips_;  // the action chips in order, then "＋ 动作"; they wrap to the width
  std::vector<QToolButton*> actionButtons_;
  QToolButton* addAction_;
  QLineEdit* actionName_;
  QSpinBox* actionFps_;
  FlowLayout* frameStrip_;  // frame buttons, then "＋"; they wrap to the width
  std::vector<QToolButton*> frameButtons_;
  std::vector<std::pair<PixelGrid, Colours>> frameShown_;  // what each frame button shows
  QToolButton* addFrame_;
  QPushButton* play_;
  QLabel* frameText_;
  QPushButton* deleteFrame_;
  QPushButton* deleteAction_;
  QLabel* sizeBadge_;
  QComboBox* width_;
  QComboBox* height_;
  QLabel* lockedBadge_;
  PixelEditor* pixels_;

  struct Cached {
    Cow<SpriteRecord> record;
    QIcon icon;
    QString name, tip;
  };
  std::vector<Cached> cache_;
  Cow<Palettes> cachedPalettes_;
  RecordSnapshot<SpriteRecord> snapshot_;
  Cow<Palettes> snapshotPalettes_;
  Cow<ProjectMeta> snapshotMeta_;
  std::vector<std::string> libraryKey_;  // sprite ids the missing-library count was made for
  int missingLibrary_ = 0;
  bool stale_ = false;
  // Grid thumbnails follow a stroke a few times a second instead of after every pixel.
  GridRefresh gridRefresh_{this, [this] { refreshGrid(); }};
};
}  // namespace tw::editor
