#pragma once
// The run window's logic without a window: starting and restarting play-tests, scene jumps,
// the fixed-step accumulator, the message log, muting, and the header and footer texts.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/audio_output.h"
#include "core/game/play_test.h"

namespace tw::game {

struct PlayLogEntry {
  int number = 0;
  std::string time;  // "HH:MM:SS", local time
  std::string text;
  std::string kind;  // ok, info, warn, error
};

class PlaySession {
 public:
  static constexpr double kStepMs = 1000.0 / 60;
  static constexpr int kMaxStepsPerAdvance = 5;
  static constexpr std::size_t kLogLimit = 200;

  // scene_id: the scene the window was opened with. An empty audio opener plays no sound.
  PlaySession(const ProjectDocument& doc, std::string scene_id, AudioOutputOpener audio = {});
  ~PlaySession();

  // Opening: starts a play-test (the pending jump's scene, else the setup's start scene, else
  // the scene the window was opened with).
  void start();
  // "↻ 重开": forgets the pending jump and starts afresh.
  void restart();
  // Elapsed time since the previous frame callback: runs up to 5 steps; the time kept for later
  // is at most 5 steps' worth, so a stall never makes the game run fast afterwards.
  int advance(double elapsed_ms);
  // One step; a step that requests a scene jump is the last of its play-test.
  void step();
  void refresh(const ProjectDocument& doc);

  void set_muted(bool muted);
  bool muted() const { return muted_; }
  PlayTest* test() { return test_.get(); }
  const PlayTest* test() const { return test_.get(); }
  const std::string& start_error() const { return start_error_; }
  const std::optional<SceneJump>& pending_jump() const { return pending_; }
  int restarts() const { return restarts_; }
  int fps() const { return fps_; }
  double accumulator() const { return accumulator_; }

  const std::deque<PlayLogEntry>& log() const { return log_; }
  void clear_log() { log_.clear(); }
  void add_log(const std::string& text, const std::string& kind);
  // Messages and sound ids since the last call (for frame-by-frame output).
  std::vector<PlayMessage> take_messages();
  std::vector<std::string> take_sounds();

  std::vector<std::string> header() const;
  std::vector<std::string> footer() const;
  // max(1, min(floor((h − 252) / 240), floor((w − 552) / 256), 5)).
  static int scale_for(int window_width, int window_height);

 private:
  void collect_sounds();

  ProjectDocument doc_;
  std::string scene_id_;
  AudioOutputOpener audio_;
  std::unique_ptr<PlayTest> test_;
  std::optional<SceneJump> pending_;
  std::string start_error_;
  bool muted_ = false;
  int restarts_ = 0;
  double accumulator_ = 0;
  int fps_ = 60;
  int fps_frames_ = 0;
  double fps_time_ = 0;
  int log_number_ = 0;
  std::deque<PlayLogEntry> log_;
  std::vector<PlayMessage> fresh_;
  std::vector<std::string> sounds_;
};

}  // namespace tw::game
