#pragma once
// The player settings column of the run window: one profile editor per player (name, key
// preset, six key buttons that capture the next key, sprite, mark, "恢复默认"), the "2P 没开"
// card, and the shared settings (players, hearts, shooting, start menu, start scene and
// position, respawn rule, the eleven physics rows folded), the key clash line and the tip.
// Every change is one undo step on the editor context (a text field: one per focus session).
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/model/document.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tw::editor {
class EditorContext;
class KeyCapture;

class PlayerColumn : public QWidget {
  Q_OBJECT
 public:
  // openSceneId: the scene the run started in (the start positions list its entities).
  PlayerColumn(EditorContext& context, std::string openSceneId, QWidget* parent = nullptr);
  ~PlayerColumn() override;
  void refresh();
  // The key button of a player's action (tests).
  QPushButton* keyButton(int player, const std::string& action) const;
  bool capturing() const { return capture_ != nullptr; }

 signals:
  // A run-log line ("1P 已恢复默认", ok).
  void logLine(const QString& text, const QString& kind);

 private:
  void rebuild();
  QWidget* profile(int player);
  QWidget* shared();
  void startCapture(int player, const std::string& action, QPushButton* button);
  void change(const QString& label, const std::function<void(ProjectDocument&)>& edit);

  EditorContext& context_;
  std::string openScene_;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  std::unique_ptr<KeyCapture> capture_;
  bool physicsOpen_ = false;
};
}  // namespace tw::editor
