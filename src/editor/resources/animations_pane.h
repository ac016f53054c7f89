#pragma once
// "动画": tile animations — live previews of every animation and an inspector with the frame
// strip, the frame editor (which edits the shared image itself) and the playback settings.
#include <QTimer>
#include <QWidget>
#include <vector>

#include "editor/resources/grid_refresh.h"
#include "editor/resources/pane_hooks.h"
#include "editor/resources/record_snapshot.h"
#include "editor/resources/resource_art.h"
#include "editor/shell/edit_gesture.h"

class QCheckBox;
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
class PixelEditor;
class RecordGrid;
struct ImportOutcome;

class AnimationsPane : public QWidget {
  Q_OBJECT
 public:
  AnimationsPane(EditorContext& ctx, PaneHooks hooks = {}, QWidget* parent = nullptr);
  const std::string& selectedId() const { return selected_; }
  int selectedFrame() const { return frame_; }
  void select(const std::string& id);
  void selectFrame(int frame);
  void pick(const std::string& id);

  QPushButton* newButton() const { return new_; }
  QPushButton* deleteButton() const { return delete_; }
  QToolButton* addFrameButton() const { return addFrame_; }
  QPushButton* removeFrameButton() const { return removeFrame_; }
  ImportButton* importButton() const { return import_; }
  RecordGrid* grid() const { return grid_; }
  PixelEditor* pixelEditor() const { return pixels_; }
  void importFinished(const QList<ImportOutcome>& outcomes);
  // Advances the live previews to the given time (tests); the timer calls it with the clock.
  void tick(qint64 ms);

 protected:
  void showEvent(QShowEvent*) override;

 private:
  void refresh(bool force = true);
  void refreshGrid();
  void refreshInspector();
  const AnimationRecord* current() const;
  // One edit of the selected animation through the edit path (nothing without a selection).
  void edit(const QString& label, const std::function<void(ProjectDocument&, const std::string&)>& change);
  QIcon previewIcon(const AnimationRecord& anim, int frameIndex) const;

  EditorContext& ctx_;
  PaneHooks hooks_;
  std::string selected_, picked_;
  int frame_ = 0;
  QPushButton* new_;
  ImportButton* import_;
  QPushButton* delete_;
  QLabel* count_;
  QLabel* empty_;
  RecordGrid* grid_;
  QGroupBox* inspector_;
  QLineEdit* name_;
  QLabel* framesBadge_;
  FlowLayout* strip_;  // frame buttons, then "＋"; they wrap to the width
  std::vector<QToolButton*> frameButtons_;
  QToolButton* addFrame_;
  QLabel* frameBadge_;
  PixelEditor* pixels_;
  QLabel* goneHint_;
  QLabel* sharedHint_;
  QPushButton* removeFrame_;
  QSpinBox* fps_;
  QCheckBox* solid_;
  QTimer timer_;
  std::vector<int> shown_;
  RecordSnapshot<AnimationRecord> snapshot_;
  RecordSnapshot<ImageRecord> imageSnapshot_;
  Cow<Palettes> snapshotPalettes_, imagePalettes_;
  bool stale_ = false;
  // Grid thumbnails follow a stroke a few times a second instead of after every pixel.
  GridRefresh gridRefresh_{this, [this] { refreshGrid(); }};
  EditGesture stroke_{ctx_};
};
}  // namespace tw::editor
