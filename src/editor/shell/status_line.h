#pragma once
// The status bar: saved state, console type, scene size, entity count, the status message, and
// on the right the hovered cell and the zoom.
#include <QWidget>

class QLabel;

namespace tw::editor {
class EditorSession;

QString modeLabel(const std::string& mode);  // "俯视冒险" / "横版跳跃"

class StatusLine : public QWidget {
  Q_OBJECT
 public:
  StatusLine(EditorSession& session, QWidget* parent = nullptr);
  void refresh();

 private:
  EditorSession& session_;
  QLabel* saved_;
  QLabel* type_;
  QLabel* size_;
  QLabel* entities_;
  QLabel* message_;
  QLabel* cursor_;
  QLabel* zoom_;
};
}  // namespace tw::editor
