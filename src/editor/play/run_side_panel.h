#pragma once
// The run window's left column: a card per player ("玩家 1" / "玩家 2", or "2P 没开" with
// "开启双人") and the shared settings. The profile and settings editors come with the player
// settings pages; until then each card shows the player's keys.
#include <QWidget>

#include "core/model/document.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tw::editor {

class RunSidePanel final : public QWidget {
  Q_OBJECT
 public:
  explicit RunSidePanel(QWidget* parent = nullptr);
  void show(const ProjectDocument& doc);

 signals:
  void twoPlayersRequested();

 private:
  QLabel* p1Keys_;
  QLabel* p2Keys_;
  QWidget* p2Card_;
  QWidget* p2Off_;
  QLabel* shared_;
};

}  // namespace tw::editor
