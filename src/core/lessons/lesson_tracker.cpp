/*
 * Drives one lesson from its first step to its last and produces the texts and button states of
 * the panel. Events enter through record, which evaluates the current step and, when it is
 * complete, arms the timer; timerFired checks again and moves on through go. The panel's buttons
 * reach the same go, while restart and nextLesson replace the practice document through begin.
 * Events of the whole lesson stay in one list, and stepStart_ marks where those of the current
 * step begin. Host callbacks are optional and are tested before each call.
 */
#include "core/lessons/lesson_tracker.h"

#include <stdexcept>

namespace tw::lessons {

// The clock and the timer are kept by reference and must outlive the tracker; the destructor still
// uses the timer.
LessonTracker::LessonTracker(std::string lessonId, const Clock& clock, LessonTimer& timer, LessonHost host)
    : lesson_(lesson_by_id(lessonId)), clock_(clock), timer_(timer), host_(std::move(host)) {
  if (!lesson_) throw std::invalid_argument("unknown lesson " + lessonId);
}

// Stopping the timer keeps a pending wait from firing into a destroyed tracker.
LessonTracker::~LessonTracker() {
  timer_.stop();
}

LessonContext LessonTracker::context() const {
  return host_.context ? host_.context() : LessonContext{};
}

const LessonStep* LessonTracker::currentStep() const {
  if (done_ || step_ < 0 || step_ >= int(lesson_->steps.size())) return nullptr;
  return &lesson_->steps[std::size_t(step_)];
}

std::vector<ConditionState> LessonTracker::conditions() const {
  const LessonStep* s = currentStep();
  if (!s) return {};
  // Only events since the step began are evaluated, so work done in an earlier step cannot satisfy
  // this one. stepStart_ never exceeds the list's size: it is set to that size in go and to zero
  // when begin clears the list.
  const std::span<const LessonEvent> since(events_.data() + stepStart_, events_.size() - stepStart_);
  return evaluate_step(*s, since, context());
}

bool LessonTracker::complete() const {
  return step_complete(conditions());
}

void LessonTracker::record(LessonEvent event) {
  std::vector<LessonEvent> list;
  list.push_back(std::move(event));
  record(std::move(list));
}

void LessonTracker::record(std::vector<LessonEvent> events) {
  // An empty batch returns early so that it neither marks the step as fresh nor restarts the wait.
  if (done_ || events.empty()) return;
  const std::int64_t now = clock_.now_ms();
  for (auto& e : events) {
    // The whole batch gets one timestamp, replacing whatever the caller had set.
    e.at = now;
    events_.push_back(std::move(e));
  }
  fresh_ = true;
  if (complete()) {
    // Each further event pushes the deadline back. Completion at 1000 ms sets 1900; another event
    // at 1500 moves it to 2400.
    advanceAt_ = now + kAdvanceDelayMs;
    timer_.start(kAdvanceDelayMs);
  } else if (advanceAt_ >= 0) {
    // The new events undid the completion, for example by deleting a required entity, so the
    // pending advance is dropped.
    advanceAt_ = -1;
    timer_.stop();
  }
  if (host_.changed) host_.changed();
}

void LessonTracker::timerFired() {
  // A timer that fires after its wait was cancelled finds no deadline and does nothing.
  if (advanceAt_ < 0) return;
  const std::int64_t now = clock_.now_ms();
  if (now < advanceAt_) {
    // The timer fired early by this clock, so it is armed again for the rest: after 880 of 900 ms
    // it waits another 20.
    timer_.start(int(advanceAt_ - now));
    return;
  }
  advanceAt_ = -1;
  // Completion is tested again because the state behind the conditions may have changed during the
  // wait.
  if (done_ || !fresh_ || !complete()) return;
  go(step_ + 1);
}

void LessonTracker::go(int k) {
  const int steps = int(lesson_->steps.size());
  const bool wasDone = done_;
  advanceAt_ = -1;
  timer_.stop();
  // One position past the last step is allowed and means done: with four steps, indexes 0 to 3 are
  // steps and 4 is the end.
  step_ = std::max(0, std::min(k, steps));
  furthest_ = std::max(furthest_, step_);
  done_ = step_ >= steps;
  // Moving in either direction starts an empty event window, so a revisited step needs its events
  // again.
  stepStart_ = events_.size();
  fresh_ = false;
  // The toast appears only on the change to done, but it does so again if the user steps back and
  // finishes once more.
  if (done_ && !wasDone && host_.toast) host_.toast("向导完成 · 这一课全部达成", "ok");
  if (host_.changed) host_.changed();
}

// When the lesson is done, step_ equals the step count, so this reopens the last step.
bool LessonTracker::prev() {
  if (step_ <= 0) return false;
  go(step_ - 1);
  return true;
}

bool LessonTracker::next() {
  if (done_) return false;
  // A step before the furthest one reached may be left without meeting its conditions again.
  if (!(complete() || step_ < furthest_)) return false;
  go(step_ + 1);
  return true;
}

// The tracker's own state is reset before the host is called, so callbacks already see the new
// lesson at step 0. The id must exist in the catalogue; both callers pass the id of a catalogue
// lesson, whose string outlives the change of lesson_.
void LessonTracker::begin(const std::string& lessonId, ProjectDocument doc, const std::string& message) {
  lesson_ = lesson_by_id(lessonId);
  events_.clear();
  step_ = 0;
  furthest_ = 0;
  done_ = false;
  stepStart_ = 0;
  fresh_ = false;
  advanceAt_ = -1;
  timer_.stop();
  if (host_.reset) host_.reset(lessonId, std::move(doc));
  if (host_.status) host_.status(message);
  if (host_.toast) host_.toast(message, "ok");
  if (host_.changed) host_.changed();
}

void LessonTracker::restart() {
  auto doc = lesson_document(lesson_->id);
  if (doc) begin(lesson_->id, std::move(*doc), "已重新开始这一课");
}

bool LessonTracker::nextLesson() {
  const Lesson* next = next_lesson(lesson_->id);
  if (!done_ || !next) return false;
  auto doc = lesson_document(next->id);
  if (!doc) return false;
  begin(next->id, std::move(*doc), "进入第 " + std::to_string(next->no) + " 课 · " + next->title);
  return true;
}

LessonPanelView LessonTracker::view() const {
  LessonPanelView v;
  const int steps = int(lesson_->steps.size());
  v.number = std::to_string(lesson_->no) + " 课";
  v.title = lesson_->title;
  v.done = done_;
  v.progress = done_ ? std::string("已完成")
                     : "第 " + std::to_string(step_ + 1) + " / " + std::to_string(steps) + " 步";
  const Lesson* following = next_lesson(lesson_->id);
  if (const LessonStep* s = currentStep()) {
    v.stepTitle = s->title;
    v.stepText = s->text;
    v.target = s->target;
    v.conditions = conditions();
    int ok = 0;
    for (const auto& c : v.conditions) ok += c.ok ? 1 : 0;
    v.footer = "自动检测 " + std::to_string(ok) + " / " + std::to_string(v.conditions.size()) + " 个条件";
  } else {
    v.doneTitle = "这一课全部完成！";
    v.doneText = following ? "接下来是第 " + std::to_string(following->no) + " 课「" + following->title +
                                 "」，点下面的「进行下一课」继续。"
                           : std::string(kAllLessonsDone);
    v.footer = std::to_string(steps) + " 步全部达成";
  }
  // This reuses the conditions evaluated above, so button and list agree and the tests do not run
  // twice. When done the list is empty, hence the explicit check.
  const bool isComplete = !done_ && step_complete(v.conditions);
  v.prev = {"上一步", "回到上一步", step_ > 0, true};
  // This mirrors next(): below the furthest step the button is enabled whether or not the
  // conditions are met.
  if (!done_ && step_ < furthest_)
    v.next = {"跳到下一步", "这一步之前已经学过，直接前进", true, true};
  else
    v.next = {"下一步", isComplete ? "进入下一步" : "先完成上面的条件", isComplete, !done_};
  v.restart = {"重新开始", "从第 1 步重来，这一课的改动全部丢掉", true, true};
  if (following)
    v.nextLesson = {"进行下一课 →", "进入第 " + std::to_string(following->no) + " 课 · " + following->title,
                    done_, done_};
  else
    v.nextLesson = {"进行下一课 →", {}, false, false};
  v.exit = {"退出学习", "退出学习（回到启动页）", true, true};
  return v;
}
}  // namespace tw::lessons
