#pragma once
// When the open document needs saving, and when it may be saved automatically.
//
// Every change bumps a revision. A save remembers the revision it wrote; when it ends, the
// document is clean only if no change happened meanwhile, otherwise the automatic save is armed
// again so the later changes are written too. Automatic saves need a storage location and stop
// for good after three failures in a row.
#include <cstdint>
#include <optional>

namespace tw {

// The delay timer of the automatic save (a QTimer in the editor, a plain flag in tests).
class AutosaveTimer {
 public:
  virtual ~AutosaveTimer() = default;
  virtual void start(int ms) = 0;  // (re)starts the countdown
  virtual void stop() = 0;
};

class SaveState {
 public:
  static constexpr int kDelayMs = 1800;
  static constexpr int kMaxAutoFailures = 3;

  explicit SaveState(AutosaveTimer& timer) : timer_(timer) {}

  // The document changed. has_location: it has somewhere to be saved without a dialog.
  void changed(bool has_location);
  // A new document was installed as saved (opened, created, a lesson restarted).
  void reset(bool has_location);
  // The document got (or lost) its storage location, e.g. after a first save.
  void set_has_location(bool has_location) { has_location_ = has_location; }

  // Starts a save: the revision being written, or none while another save runs.
  std::optional<std::uint64_t> begin_save();
  // The save of `revision` ended. automatic: it was started by the timer.
  void finish_save(std::uint64_t revision, bool ok, bool automatic);
  // The save dialog was cancelled: nothing was written.
  void cancel_save();

  bool dirty() const { return revision_ != saved_revision_; }
  bool saving() const { return saving_; }
  int auto_failures() const { return auto_failures_; }
  bool autosave_stopped() const { return auto_failures_ >= kMaxAutoFailures; }
  std::uint64_t revision() const { return revision_; }

 private:
  void arm();

  AutosaveTimer& timer_;
  std::uint64_t revision_ = 0;
  std::uint64_t saved_revision_ = 0;
  bool saving_ = false;
  bool has_location_ = false;
  int auto_failures_ = 0;
};
}  // namespace tw
