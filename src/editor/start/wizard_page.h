#pragma once
// The "向导工程" page: one card per guided lesson.
#include <QWidget>

class QGridLayout;
class QLabel;

namespace tw::editor {
class LessonCatalogue;
class StartScreen;

class WizardPage : public QWidget {
  Q_OBJECT
 public:
  WizardPage(StartScreen& screen, const LessonCatalogue* lessons, QWidget* parent = nullptr);

 private:
  StartScreen& screen_;
  const LessonCatalogue* lessons_;
};
}  // namespace tw::editor
