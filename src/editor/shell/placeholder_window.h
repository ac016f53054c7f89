#pragma once
#include <QMainWindow>

namespace tw::editor {
// The application window until the start screen and the shell are in place.
class PlaceholderWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit PlaceholderWindow(QWidget* parent = nullptr);
};
}  // namespace tw::editor
