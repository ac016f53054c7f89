// tilwick-cli lesson list|new|events|replay: the guided lessons without a window.
#include "core/lessons/lesson.h"

#include <filesystem>
#include <ostream>
#include <sstream>

#include "cli/cli.h"
#include "core/lessons/lesson_tracker.h"
#include "core/lessons/project_events.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {
using namespace tw::lessons;
namespace fs = std::filesystem;

const char* kUsage =
    "lesson list | lesson new ID -o 输出文件 | lesson events 旧工程 新工程 | lesson replay ID 操作脚本 "
    "[--base 工程文件]  "
    "向导课程";

void list(std::ostream& out) {
  for (const auto& l : all_lessons())
    out << "第 " << l.no << " 课 · " << l.id << " · " << l.title << " · " << l.level << " · "
        << mode_label(l.mode) << " · ≡ " << l.steps.size() << " 步\n";
}

ProjectDocument load_file(const std::string& path) {
  return load_project(read_input(path));
}

// The replay's stand-in for the editor: one document with undo and redo, the open scene, the
// resource tab, the sprites pane's selection and the clock the tracker waits on.
class Replay final : public LessonTimer {
 public:
  // Builds the tracker around callbacks that capture this, and hands it clock_ and the object
  // itself as its timer, so a Replay must stay at one address. resetView runs first because the
  // context callback reads the scene, tab and sprite. shownStep_ is set last, so the opening step
  // counts as already shown and only a later change is printed.
  Replay(const std::string& lessonId, ProjectDocument base, std::ostream& out)
      : out_(out), doc_(std::move(base)), lessonId_(lessonId) {
    resetView();
    LessonHost host;
    host.context = [this] {
      LessonContext c;
      // The tracker gets a pointer to the member, not a copy. Later edits assign into doc_, so the
      // address stays valid while its content changes.
      c.document = &doc_;
      c.sceneId = scene_;
      c.resourceTab = tab_;
      c.selectedSprite = sprite_;
      return c;
    };
    // Swaps in a new lesson document. Both histories are dropped because their entries belong to
    // the previous document, and the view is reset since the old scene id may not exist in the new
    // one.
    host.reset = [this](const std::string& id, ProjectDocument doc) {
      lessonId_ = id;
      doc_ = std::move(doc);
      undo_.clear();
      redo_.clear();
      resetView();
    };
    host.toast = [this](const std::string& text, const std::string& kind) {
      out_ << "[" << kind << "] " << text << "\n";
    };
    host.changed = [this] { reportStep(); };
    tracker_ = std::make_unique<LessonTracker>(lessonId, clock_, *this, std::move(host));
    shownStep_ = lessonId_ + stepText();
  }

  // Holds one deadline as an absolute clock time, so a second start replaces the first. With the
  // clock at 200, start(500) sets 700; -1 means that nothing is pending.
  void start(int ms) override { deadline_ = clock_.now_ms() + ms; }
  void stop() override { deadline_ = -1; }

  // One line of the script; throws UserError with the reason.
  void line(const std::string& text, const fs::path& folder) {
    std::istringstream words(text);
    std::string op, arg;
    words >> op;
    std::getline(words, arg);
    arg = js::trim(arg);
    auto need = [&](const char* what) {
      if (arg.empty()) throw UserError(op + " 后面要写" + what);
    };
    if (op == "doc") {
      need("工程文件");
      const fs::path p = fs::path(arg).is_absolute() ? fs::path(arg) : folder / arg;
      // Loading comes before any state is touched, so an unreadable file leaves the document and
      // histories as they were. The events are the difference between old and new, so they must be
      // worked out before doc_ is overwritten.
      ProjectDocument next = load_file(p.string());
      auto events = project_events(doc_, next);
      undo_.push_back(doc_);
      redo_.clear();
      doc_ = std::move(next);
      // The open scene is kept when the new document still has it; otherwise the first scene is
      // opened.
      if (!find_scene(doc_, scene_)) resetScene();
      record(std::move(events));
    } else if (op == "undo" || op == "redo") {
      // Undo and redo are one move with the stacks swapped. With undo_ = [A] and doc_ = B, undo
      // pushes B on redo_ and makes A current; redo reverses that. No lesson events are recorded,
      // so only a changed step is reported.
      auto& from = op == "undo" ? undo_ : redo_;
      auto& to = op == "undo" ? redo_ : undo_;
      if (from.empty()) throw UserError(op == "undo" ? "没有可撤销的操作" : "没有可重做的操作");
      to.push_back(doc_);
      doc_ = std::move(from.back());
      from.pop_back();
      if (!find_scene(doc_, scene_)) resetScene();
      reportStep();
    } else if (op == "tab") {
      need("资源页");
      const LessonStep* step = tracker_->currentStep();
      // A step with an empty allowTabs lets every tab through. A refused tab is a printed notice,
      // not an error, so the script goes on with the old tab still open.
      if (step && !step->allowTabs.empty() &&
          std::find(step->allowTabs.begin(), step->allowTabs.end(), arg) == step->allowTabs.end()) {
        out_ << "[info] 本步骤先完成「" << step->title << "」，条件达成后才能切页\n";
        return;
      }
      // Choosing the tab that is already open records no event, so it can't count towards a step
      // twice.
      if (arg == tab_) return;
      tab_ = arg;
      record(event("panel tab", "tab", arg));
    } else if (op == "brush") {
      need("图块");
      record(event("panel brush", "asset", arg));
    } else if (op == "sprite") {
      need("精灵");
      sprite_ = arg;
      record(event("panel sprite", "sprite", arg));
    } else if (op == "scene") {
      need("场景");
      if (!find_scene(doc_, arg)) throw UserError("工程里没有 ID 为「" + arg + "」的场景");
      scene_ = arg;
      reportStep();
    } else if (op == "run") {
      record(event("run", "scene", scene_));
    } else if (op == "wait") {
      auto ms = js::parse_number(arg);
      // Fractions are accepted but cut off by the cast: 1.5 waits 1 ms.
      if (!ms || *ms < 0 || arg.empty()) throw UserError("wait 后面要写毫秒数");
      wait(static_cast<std::int64_t>(*ms));
    } else if (op == "next" || op == "prev") {
      // The view is read before the press, so the label and reason printed describe the button as
      // it was. The short-circuit keeps next() or prev() from being called on a hidden or disabled
      // button, and a press that returns false prints the same notice.
      const LessonPanelView v = tracker_->view();
      const PanelButton& b = op == "next" ? v.next : v.prev;
      if (!b.visible || !b.enabled || !(op == "next" ? tracker_->next() : tracker_->prev()))
        out_ << "（" << b.label << "不可用：" << (b.title.empty() ? std::string("这里没有这个按钮") : b.title)
             << "）\n";
    } else if (op == "restart") {
      tracker_->restart();
    } else if (op == "next-lesson") {
      // Taken before the call because v.done picks the reason to print: a finished lesson with no
      // successor, or a lesson still in progress.
      const LessonPanelView v = tracker_->view();
      if (!tracker_->nextLesson())
        out_ << "（" << v.nextLesson.label << "不可用：" << (v.done ? "已经是最后一课" : "这一课还没完成")
             << "）\n";
    } else if (op == "status") {
      status();
    } else {
      throw UserError("不认识的动作「" + op + "」");
    }
  }

 private:
  static LessonEvent event(const std::string& name, const std::string& key, const std::string& value) {
    LessonEvent e;
    e.name = name;
    e.args[key] = value;
    return e;
  }

  void resetScene() { scene_ = doc_.scenes.empty() ? std::string() : doc_.scenes.front()->id; }
  void resetView() {
    resetScene();
    tab_ = "images";
    sprite_.clear();
  }

  // Once the lesson is done, events are neither printed nor passed on. The lines are printed
  // before the tracker sees the events, so each "+" line comes ahead of any step change or toast
  // it causes.
  void record(std::vector<LessonEvent> events) {
    if (tracker_->done()) return;
    for (const auto& e : events) out_ << "+ " << event_line(e) << "\n";
    tracker_->record(std::move(events));
  }
  void record(LessonEvent e) {
    std::vector<LessonEvent> list;
    list.push_back(std::move(e));
    record(std::move(list));
  }

  // Moves the clock forward by ms, stopping at each deadline on the way. From 0 with a deadline at
  // 500, wait 1200 sets the clock to 500 and fires; if that starts a 300 ms timer, it fires at
  // 800, and the clock ends at 1200. A deadline beyond the end stays pending for a later wait.
  void wait(std::int64_t ms) {
    const std::int64_t end = clock_.now_ms() + ms;
    while (deadline_ >= 0 && deadline_ <= end) {
      clock_.set(deadline_);
      // Cleared before the call because timerFired may start a new timer, which clearing
      // afterwards would erase.
      deadline_ = -1;
      tracker_->timerFired();
    }
    clock_.set(end);
  }

  // step() counts from zero, so one is added for display.
  std::string stepText() const {
    if (tracker_->done()) return "→ 已完成";
    const LessonStep* s = tracker_->currentStep();
    return "→ 第 " + std::to_string(tracker_->step() + 1) + " / " +
           std::to_string(tracker_->lesson().steps.size()) + " 步：" + (s ? s->title : std::string());
  }

  // Prints the step only when it differs from the last one shown. The lesson id is part of the
  // comparison, so moving to another lesson is reported even if the step text is identical.
  void reportStep() {
    // The changed callback can run while the tracker is still being constructed, when tracker_ is
    // null.
    if (!tracker_) return;
    const std::string now = lessonId_ + stepText();
    if (now == shownStep_) return;
    shownStep_ = now;
    out_ << stepText() << "\n";
  }

  void status() {
    const LessonPanelView v = tracker_->view();
    out_ << v.number << " · " << v.title << " · " << v.progress << "\n";
    if (v.done) {
      out_ << v.doneTitle << v.doneText << "\n";
    } else {
      out_ << v.stepTitle << "：" << v.stepText << "\n";
      for (const auto& c : v.conditions)
        out_ << (c.ok ? "✓ " : "○ ") << c.label << (c.hint.empty() ? "" : "（" + c.hint + "）") << "\n";
    }
    out_ << v.footer << "\n";
  }

  std::ostream& out_;
  // Starts at zero and moves only in wait, so a replay doesn't depend on real time.
  FixedClock clock_{0};
  std::int64_t deadline_ = -1;
  ProjectDocument doc_;
  // Whole documents, newest at the back.
  std::vector<ProjectDocument> undo_, redo_;
  std::string lessonId_, scene_, tab_, sprite_;
  // Declared after the clock and document it works with, so it is destroyed before them.
  std::unique_ptr<LessonTracker> tracker_;
  std::string shownStep_;
};

int replay(Args args, std::ostream& out) {
  const std::string base = take_option(args, "--base");
  if (args.size() != 2) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  const std::string& id = args[0];
  if (!lesson_by_id(id)) throw UserError("找不到向导课程：" + id);
  ProjectDocument doc = base.empty() ? *lesson_document(id) : load_file(base);
  const std::string script = read_input(args[1]);
  // Relative paths in "doc" lines are resolved against the script's folder, not the current
  // directory.
  const fs::path folder = fs::path(args[1]).parent_path();
  Replay run(id, std::move(doc), out);
  std::istringstream lines(script);
  std::string text;
  for (int n = 1; std::getline(lines, text); ++n) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string t = js::trim(text);
    // Skipped lines still raise n, so the number in an error matches the line in the script file.
    if (t.empty() || t[0] == '#') continue;
    try {
      run.line(t, folder);
    } catch (const UserError& e) {
      // The first failing line ends the replay; output from earlier lines has already been
      // written.
      throw UserError("第 " + std::to_string(n) + " 行：" + e.what());
    }
  }
  return 0;
}

int run_lesson(const Args& input, std::ostream& out, std::ostream&) {
  Args args = input;
  if (args.empty()) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  const std::string what = args[0];
  // With the subcommand removed, the sizes tested below count only its own arguments. A known word
  // with a wrong count falls through to the usage error at the end.
  args.erase(args.begin());
  if (what == "list" && args.empty()) {
    list(out);
    return 0;
  }
  if (what == "new") {
    const std::string path = take_option(args, "-o");
    if (args.size() != 1 || path.empty()) throw UserError("用法：tilwick-cli lesson new ID -o 输出文件");
    auto doc = lesson_document(args[0]);
    if (!doc) throw UserError("找不到向导课程：" + args[0]);
    write_new_file(path, serialize_project(*doc));
    out << path << "\n";
    return 0;
  }
  if (what == "events" && args.size() == 2) {
    for (const auto& e : project_events(load_file(args[0]), load_file(args[1]))) out << event_line(e) << "\n";
    return 0;
  }
  if (what == "replay") return replay(args, out);
  throw UserError(std::string("用法：tilwick-cli ") + kUsage);
}

Registrar reg{{"lesson", kUsage, run_lesson}};
}  // namespace
}  // namespace tw::cli
