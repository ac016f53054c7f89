#pragma once
// What the window shows while no project is open: header, the four pages (create, open,
// wizard, settings), the error notice and the footer.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "editor/shell/editor_context.h"
#include "editor/shell/project_storage.h"
#include "editor/shell/theme.h"

class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace tw::editor {
class LessonCatalogue;
class CreatePage;
class OpenPage;
class WizardPage;
class SettingsPage;
struct OpenRequest;

// "像素游戏 0503-0907" for 3 May, 09:07 local time.
QString defaultProjectName(std::int64_t nowMs);

class StartScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QStringList kPages = {"create", "open", "wizard", "settings"};

  StartScreen(ProjectStorage& storage, Preferences& prefs, const LessonCatalogue* lessons,
              QWidget* parent = nullptr);

  // Loads the project list and the default folder again.
  void reload();
  // The screen is shown again (after the editor closed): a fresh default name, a fresh list.
  void reappear();
  void setPage(const QString& id);
  QString page() const { return page_; }
  void setError(const QString& text);
  QString error() const { return error_; }
  bool busy() const { return busy_; }
  void setBusy(bool busy);

  const std::vector<ProjectEntry>& projects() const { return projects_; }
  const std::string& projectFolder() const { return folder_; }
  const QString& defaultName() const { return defaultName_; }

  CreatePage* createPage() const { return create_; }
  OpenPage* openPage() const { return open_; }
  WizardPage* wizardPage() const { return wizard_; }
  SettingsPage* settingsPage() const { return settings_; }

  // The steps behind the pages' buttons (also used by tests).
  void createProject(const QString& typedName, const std::string& mode, const QString& location);
  void openEntry(const ProjectEntry& entry);
  void openByDialog();
  void deleteEntry(const ProjectEntry& entry, std::function<void(bool ok)> done = {});
  void startLesson(const std::string& lessonId);

 signals:
  void openRequested(const tw::editor::OpenRequest& request);
  void themeChosen(tw::editor::Theme theme);
  void toastRequested(QString text, tw::editor::ToastKind kind);
  void busyChanged(bool busy);
  void projectsChanged();
  void folderChanged();
  void defaultNameChanged();

 private:
  QWidget* buildHeader();
  ProjectStorage& storage_;
  Preferences& prefs_;
  const LessonCatalogue* lessons_;
  QString page_ = QStringLiteral("create");
  QString error_;
  bool busy_ = false;
  std::vector<ProjectEntry> projects_;
  std::string folder_;
  QString defaultName_;
  QButtonGroup* tabs_;
  QLabel* errorLabel_;
  QStackedWidget* stack_;
  CreatePage* create_;
  OpenPage* open_;
  WizardPage* wizard_;
  SettingsPage* settings_;
  QLabel* runtime_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
}  // namespace tw::editor
