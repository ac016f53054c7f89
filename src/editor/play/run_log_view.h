#pragma once
// The run window's message column: "信息输出", the count, "清空" and the entries, newest last.
#include <QWidget>

#include "core/game/play_session.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tw::editor {

class RunLogView final : public QWidget {
  Q_OBJECT
 public:
  explicit RunLogView(QWidget* parent = nullptr);
  // Shows the log as it is now (cheap when nothing changed).
  void show(const std::deque<game::PlayLogEntry>& log);
  QListWidget* list() const { return list_; }

 signals:
  void clearRequested();

 private:
  QLabel* count_;
  QLabel* empty_;
  QListWidget* list_;
  int shownLast_ = -1;
  std::size_t shownSize_ = 0;
};

}  // namespace tw::editor
