#pragma once
// The "打开工程" page: the card grid of listed projects, "加载工程", refresh and delete.
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace tw::editor {
class ProjectStorage;
class StartScreen;
struct ProjectEntry;

// "2026-05-03 09:07" in local time, or the path when the time is missing.
QString entryTimeText(const ProjectEntry& entry);
// First two characters of the name in upper case ("工程" for an empty name).
QString entryThumbText(const std::string& name);

class OpenPage : public QWidget {
  Q_OBJECT
 public:
  OpenPage(StartScreen& screen, ProjectStorage& storage, QWidget* parent = nullptr);
  void rebuild();
  // The card of a listed project (tests), by its key.
  QWidget* cardFor(const std::string& key) const;
  void confirmDelete(const ProjectEntry& entry);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  StartScreen& screen_;
  ProjectStorage& storage_;
  QLabel* count_;
  QLabel* folder_;
  QPushButton* refresh_;
  QGridLayout* grid_;
  QLabel* empty_;
  int columns_ = 0;
};
}  // namespace tw::editor
