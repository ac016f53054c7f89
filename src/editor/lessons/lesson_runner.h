#pragma once
// The running lesson of an editor session: turns the session's changes and named events into
// lesson events, advances on a real timer, limits the resource tabs to the step's, points the
// top bar at the run button, and restarts or moves on by installing a fresh practice document.
#include <QObject>
#include <QTimer>
#include <memory>

#include "core/lessons/lesson_tracker.h"

namespace tw::editor {
class EditorSession;

class QtLessonTimer final : public lessons::LessonTimer {
 public:
  explicit QtLessonTimer(std::function<void()> fired);
  void start(int ms) override { timer_.start(ms); }
  void stop() override { timer_.stop(); }
  bool isActive() const { return timer_.isActive(); }

 private:
  QTimer timer_;
};

class LessonRunner : public QObject {
  Q_OBJECT
 public:
  // timer and clock: null = a QTimer and the process clock. The session must run a lesson.
  explicit LessonRunner(EditorSession& session, lessons::LessonTimer* timer = nullptr,
                        const Clock* clock = nullptr);
  ~LessonRunner() override;

  lessons::LessonTracker& tracker() { return *tracker_; }
  const std::string& selectedSprite() const { return selectedSprite_; }
  // The wait ran out (what the timer does).
  void timerFired() { tracker_->timerFired(); }

  // Restart / next lesson: a saved lesson's changes are saved first.
  void restart();
  void nextLesson();

 signals:
  void changed();

 private:
  void install(const std::string& lessonId, ProjectDocument doc);
  void stepChanged();

  EditorSession& session_;
  std::unique_ptr<QtLessonTimer> ownTimer_;
  std::unique_ptr<lessons::LessonTracker> tracker_;
  std::string selectedSprite_;
  int shownStep_ = -1;
  bool shownDone_ = false;
  std::string shownLesson_;
};
}  // namespace tw::editor
