#pragma once
// The real editor window for tests that drive it whole: over the shell's stand-ins (saves to real
// files, preferences in memory), a fixed clock and an autosave countdown the test runs by hand.
// A test class derives from it, calls showWindow() in init() and closeWindow() in cleanup().
#include <QSize>
#include <QTest>
#include <cstdint>
#include <memory>

#include "core/util/clock.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/shell_fakes.h"

namespace tw::editor::testing {

class WindowFixture {
 public:
  explicit WindowFixture(std::int64_t nowMs = 1'700'000'000'000) : clock_(nowMs) {}
  ~WindowFixture() { closeWindow(); }
  WindowFixture(const WindowFixture&) = delete;
  WindowFixture& operator=(const WindowFixture&) = delete;

 protected:
  // A new main window, the clock installed, shown (at `size` when given) and exposed. Returns
  // whether it appeared: QVERIFY(showWindow()).
  [[nodiscard]] bool showWindow(QSize size = {}) {
    set_app_clock(&clock_);
    window_ = std::make_unique<MainWindow>(storage_, prefs_);
    window_->setAutosaveTimer(&timer_);
    if (size.isValid()) window_->resize(size);
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
  }
  void closeWindow() {
    window_.reset();
    set_app_clock(nullptr);
  }

  // The open project's session and actions (a project must be open).
  EditorSession& session() { return window_->editorView()->session(); }
  ActionRegistry& actions() { return window_->editorView()->actions(); }

  FixedClock clock_;
  FileStorage storage_;
  MemoryPreferences prefs_;
  ManualTimer timer_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace tw::editor::testing
