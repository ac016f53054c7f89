#pragma once
// The application window: the start screen while no project is open, else the editor. It owns
// the toasts, applies the theme and makes sure nothing is lost when the window closes.
#include <QMainWindow>

#include "editor/shell/theme.h"
#include "editor/shell/unsaved_prompt.h"

namespace tw {
class AutosaveTimer;
}

namespace tw::editor {
class EditorView;
class GuardedView;
class Preferences;
class ProjectStorage;
class StartScreen;
class ToastOverlay;
class LessonCatalogue;
struct OpenRequest;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // None of the services is owned; lessons may be null (no lessons in this build).
  MainWindow(ProjectStorage& storage, Preferences& prefs, const LessonCatalogue* lessons = nullptr,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  void openDocument(OpenRequest request);
  // Saves what must be saved, then shows the start screen. done(true) once it is shown.
  void returnToStart(std::function<void(bool)> done = {});
  void setTheme(Theme theme, bool store);

  StartScreen* startScreen() const;
  EditorView* editorView() const { return editor_; }
  ToastOverlay* toasts() const { return toasts_; }
  void setUnsavedPrompt(UnsavedPrompt prompt);
  // The autosave countdown for editors opened from now on (tests); null = a real timer.
  void setAutosaveTimer(AutosaveTimer* timer) { timer_ = timer; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // While no theme is stored, a change of the system's colours switches the theme.
  void changeEvent(QEvent* event) override;

 private:
  void showStart();

  ProjectStorage& storage_;
  Preferences& prefs_;
  const LessonCatalogue* lessons_;
  GuardedView* start_ = nullptr;
  EditorView* editor_ = nullptr;
  ToastOverlay* toasts_ = nullptr;
  UnsavedPrompt prompt_ = askUnsaved;
  AutosaveTimer* timer_ = nullptr;
  bool closing_ = false;
  bool mayClose_ = false;
};
}  // namespace tw::editor
