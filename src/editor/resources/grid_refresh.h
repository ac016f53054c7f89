#pragma once
// A pane's record grid follows edits at most every 120 ms (a pencil stroke installs a document per
// pixel); an explicit refresh redraws it at once. A hidden pane does nothing until it is shown.
#include <QTimer>
#include <functional>

class QWidget;

namespace tw::editor {

class GridRefresh {
 public:
  GridRefresh(QWidget* pane, std::function<void()> redraw);
  // now: redraw immediately (and drop a pending one); otherwise within 120 ms.
  void request(bool now);

 private:
  QWidget* pane_;
  std::function<void()> redraw_;
  QTimer timer_;
};

}  // namespace tw::editor
