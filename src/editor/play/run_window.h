#pragma once
// The run window: a non-modal window that plays the project while the editor stays usable.
// Header (state, FPS, variables, hearts, sound, restart, exit), the player cards, the screen
// at an integer scale, the message log and the key hints. Steps come from a precise timer on
// the interface thread; every new version of the document flows into the running game.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/audio/audio_output.h"
#include "core/game/play_draw.h"
#include "core/game/play_session.h"
#include "core/model/raster.h"

class QLabel;
class QPushButton;

namespace tw::editor {
class EditorSession;  // editor/shell/editor_session.h
class PlayScreen;
class RunLogView;
class PlayerColumn;

class RunWindow final : public QWidget {
  Q_OBJECT
 public:
  RunWindow(EditorSession& session, const std::string& sceneId, QWidget* editorWindow,
            AudioOutputOpener audio);
  ~RunWindow() override;

  // Opens the session's run window (or raises the open one). Sound goes to the system output
  // unless tests replace the opener.
  static RunWindow* open(EditorSession& session, QWidget* editorWindow, const std::string& sceneId);
  static RunWindow* of(EditorSession& session);
  static void setAudioOpenerForTests(AudioOutputOpener opener);

  game::PlaySession& play() { return play_; }
  PlayScreen* screen() const { return screen_; }
  // One timer tick with this much elapsed time (what the frame timer does).
  void tick(double elapsedMs);
  void restart();
  void toggleMute();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onTimer();
  void redraw();
  void showTexts();

  EditorSession& session_;
  QPointer<EditorSession> alive_;
  game::PlaySession play_;
  game::PlayPainter painter_;
  Raster surface_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool clockStarted_ = false;

  QLabel* header_;
  QPushButton* mute_;
  PlayScreen* screen_;
  RunLogView* log_;
  PlayerColumn* side_;
  QLabel* footer_;
};

}  // namespace tw::editor
