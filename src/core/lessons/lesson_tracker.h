#pragma once
// A running lesson: the current step, the events since it began, the furthest step reached and
// the automatic advance 900 ms after the step is complete (each new change restarts the wait).
// Time comes from an injected Clock and the wait from a timer the owner drives, so tests and
// the command-line replay run without an event loop.
#include <functional>
#include <string>
#include <vector>

#include "core/lessons/evaluate_step.h"
#include "core/lessons/lesson.h"
#include "core/util/clock.h"

namespace tw::lessons {

class LessonTimer {
 public:
  virtual ~LessonTimer() = default;
  virtual void start(int ms) = 0;  // (re)starts; fire by calling LessonTracker::timerFired
  virtual void stop() = 0;
};

inline constexpr int kAdvanceDelayMs = 900;

// What the tracker asks of the editor around it.
struct LessonHost {
  std::function<LessonContext()> context;
  // Restart or next lesson: install this practice document for this lesson.
  std::function<void(const std::string& lessonId, ProjectDocument doc)> reset;
  std::function<void(const std::string& text, const std::string& kind)> toast;  // kind ok / info / error
  std::function<void(const std::string& text)> status;
  std::function<void()> changed;  // step, conditions or buttons changed
};

struct PanelButton {
  std::string label, title;
  bool enabled = true;
  bool visible = true;
};

// Every text of the lesson panel.
struct LessonPanelView {
  std::string number;    // "{no} 课"
  std::string title;     // the lesson's title
  std::string progress;  // "第 {N} / {M} 步" or "已完成"
  bool done = false;
  std::string stepTitle, stepText;
  std::vector<ConditionState> conditions;
  std::string doneTitle, doneText;
  std::string footer;  // "自动检测 {ok} / {total} 个条件" or "{N} 步全部达成"
  PanelButton prev, next, restart, nextLesson, exit;
  std::string target;  // "run" when the step points at the run button
};

class LessonTracker {
 public:
  // lessonId must name a lesson (else std::invalid_argument).
  LessonTracker(std::string lessonId, const Clock& clock, LessonTimer& timer, LessonHost host);
  ~LessonTracker();
  LessonTracker(const LessonTracker&) = delete;
  LessonTracker& operator=(const LessonTracker&) = delete;

  // Events from the shell or from comparing documents; ignored once the lesson is done.
  void record(std::vector<LessonEvent> events);
  void record(LessonEvent event);
  // The wait ran out: advance when the step is (still) complete.
  void timerFired();

  // The panel's buttons. Each returns false when the button is disabled (nothing happens).
  bool prev();
  bool next();
  void restart();
  bool nextLesson();

  const Lesson& lesson() const { return *lesson_; }
  int step() const { return step_; }
  bool done() const { return done_; }
  int furthest() const { return furthest_; }
  const std::vector<LessonEvent>& events() const { return events_; }
  // The current step, or null when done.
  const LessonStep* currentStep() const;
  std::vector<ConditionState> conditions() const;
  bool complete() const;
  bool advancePending() const { return advanceAt_ >= 0; }
  LessonPanelView view() const;

 private:
  void go(int k);
  void begin(const std::string& lessonId, ProjectDocument doc, const std::string& message);
  LessonContext context() const;

  const Lesson* lesson_;
  const Clock& clock_;
  LessonTimer& timer_;
  LessonHost host_;
  int step_ = 0;
  bool done_ = false;
  int furthest_ = 0;
  std::vector<LessonEvent> events_;
  std::size_t stepStart_ = 0;
  bool fresh_ = false;  // new events since the step began
  std::int64_t advanceAt_ = -1;
};
}  // namespace tw::lessons
