#pragma once
// The "系统设置" page: theme cards, the grid switch, the language-model card, the runtime card
// and the shortcut card.
#include <QWidget>

#include "editor/shell/theme.h"

class QButtonGroup;
class QCheckBox;

namespace tw::editor {
class Preferences;
class ProjectStorage;
class StartScreen;

class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  SettingsPage(StartScreen& screen, ProjectStorage& storage, Preferences& prefs, QWidget* parent = nullptr);
  void chooseTheme(Theme theme);
  QCheckBox* gridSwitch() const { return grid_; }

 signals:
  void themeChosen(tw::editor::Theme theme);

 private:
  StartScreen& screen_;
  Preferences& prefs_;
  QButtonGroup* themes_;
  QCheckBox* grid_;
};
}  // namespace tw::editor
