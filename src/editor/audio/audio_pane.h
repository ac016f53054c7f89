#pragma once
// "配音": the project's music and sound effects — kind tabs, a toolbar (new, library, import,
// delete), the current scene's music, the library drawer, the records as tiles, the inspector
// of the selected one, and generation from a mood description.
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "core/audio/audio_output.h"
#include "core/audio/waveform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QVBoxLayout;

namespace tw {
class AudioDecoder;
}

namespace tw::editor {
class AudioInspector;
class AudioJobs;
class AudioPreview;
class EditorContext;
struct AudioJobOutcome;

struct AudioPaneHooks {
  // Sets the current scene's music the way the scene toolbar's ♫ does.
  std::function<void(const std::string& audioId)> setSceneMusic;
  AudioDecoder* decoder = nullptr;           // none: "当前环境不支持音频解码"
  AudioOutputOpener openOutput;              // for the preview
  std::function<QStringList()> chooseFiles;  // replaces the file dialog (tests)
};

class AudioPane : public QWidget {
  Q_OBJECT
 public:
  AudioPane(EditorContext& ctx, AudioPaneHooks hooks, QWidget* parent = nullptr);
  ~AudioPane() override;

  // Replaces the file dialog (tests).
  void setChooser(std::function<QStringList()> choose) { hooks_.chooseFiles = std::move(choose); }
  const std::string& kind() const { return kind_; }
  void setKind(const std::string& kind);
  const std::string& selectedId() const { return selected_; }
  void select(const std::string& id);

  void addNew();
  void toggleLibrary();
  void addFromLibrary(const std::string& templateId);
  void chooseImport();
  void importFile(const QString& path);
  void deleteSelected();
  void chooseSceneMusic(const std::string& audioId);
  void generate();
  void cancelJob();
  void togglePreview();
  bool busy() const;

  // The widgets, for tests.
  QTabBar* kindTabs() const { return tabs_; }
  QPushButton* newButton() const { return new_; }
  QPushButton* libraryButton() const { return library_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* deleteButton() const { return delete_; }
  QLabel* countLabel() const { return count_; }
  QComboBox* sceneMusic() const { return sceneMusic_; }
  QWidget* drawer() const { return drawer_; }
  QListWidget* tiles() const { return tiles_; }
  QLabel* emptyLabel() const { return empty_; }
  AudioInspector* inspector() const { return inspector_; }
  QLineEdit* moodField() const { return mood_; }
  QPushButton* generateButton() const { return generate_; }
  QLabel* busyLabel() const { return busyLabel_; }
  QPushButton* cancelButton() const { return cancel_; }
  AudioPreview* preview() const { return preview_; }
  AudioJobs* jobs() const { return jobs_; }

 signals:
  // A background job ended (its result is installed or dropped by then).
  void jobFinished();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void refresh();
  void refreshList();
  void refreshDrawer();
  void refreshBusy();
  void jobDone(const AudioJobOutcome& outcome);
  void startBusy(const QString& text);
  std::string sceneBgm() const;

  EditorContext& ctx_;
  AudioPaneHooks hooks_;
  std::string kind_ = "bgm";
  std::string selected_;
  std::string jobDocument_;   // the document a running job's result belongs to
  std::string jobKind_;       // the tab an import runs for (empty while generating)
  std::string generateKind_;  // the tab a generation runs for
  QString busyText_;
  int percent_ = -1;

  struct Wave {
    WaveformPeaks peaks;
    std::size_t samples = 0;
    double stepSamples = 0;
    int steps = 0;
  };
  std::map<std::string, Wave> waves_;  // imported records' outlines, for this pane only

  QTabBar* tabs_;
  QPushButton* new_;
  QPushButton* library_;
  QPushButton* import_;
  QPushButton* delete_;
  QLabel* count_;
  QLabel* busyLabel_;
  QPushButton* cancel_;
  QWidget* busyRow_;
  QComboBox* sceneMusic_;
  QWidget* drawer_;
  QLabel* drawerHead_;
  QWidget* drawerButtons_;
  std::string drawerKind_;
  QListWidget* tiles_;
  QLabel* empty_;
  AudioInspector* inspector_;
  QLineEdit* mood_;
  QPushButton* generate_;
  AudioPreview* preview_;
  AudioJobs* jobs_;
};
}  // namespace tw::editor
