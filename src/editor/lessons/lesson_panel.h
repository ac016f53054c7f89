#pragma once
// The floating lesson panel "向导工程教学" over the editor's page area: header (drag to move,
// kept 8 px inside), the current step with its conditions, or the done text, and the footer
// with the navigation buttons. It places itself above the bottom edge of the area: 78 px up
// while a play-test runs, 46 while the assistant panel is collapsed, 246 otherwise; once moved
// it stays where it was put.
#include <QFrame>
#include <QPoint>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tw::editor {
class EditorSession;
class LessonRunner;

// How far above the area's bottom edge the panel sits.
int lessonPanelLift(bool playTestRunning, bool assistantCollapsed);

class LessonPanel : public QFrame {
  Q_OBJECT
 public:
  // Floats over `area` (a widget of the same parent), or over the parent when area is null.
  LessonPanel(EditorSession& session, LessonRunner& runner, QWidget* area, QWidget* parent);
  void refresh();
  void place();  // to the default place, unless the user moved it
  bool moved() const { return moved_; }
  void setPlayTestRunning(bool on);
  void setAssistantCollapsed(bool on);

  QPushButton* prevButton() const { return prev_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* restartButton() const { return restart_; }
  QPushButton* nextLessonButton() const { return nextLesson_; }
  QPushButton* exitButton() const { return exit_; }
  QWidget* header() const { return header_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void moveInside(QPoint topLeft);
  QRect areaRect() const;

  EditorSession& session_;
  LessonRunner& runner_;
  QWidget* area_;
  QWidget* header_;
  QLabel* number_;
  QLabel* title_;
  QLabel* progress_;
  QToolButton* close_;
  QLabel* body_;
  QLabel* conditions_;
  QLabel* footer_;
  QPushButton* prev_;
  QPushButton* next_;
  QPushButton* restart_;
  QPushButton* nextLesson_;
  QPushButton* exit_;
  bool moved_ = false;
  bool dragging_ = false;
  QPoint grab_;
  bool playTest_ = false;
  bool assistantCollapsed_ = false;
  QString announced_;
};
}  // namespace tw::editor
