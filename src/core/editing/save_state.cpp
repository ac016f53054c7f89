/*
 * Tracks unsaved changes by comparing two revision numbers and arms the timer for automatic saves.
 * A caller takes a revision from begin_save and must end with finish_save or cancel_save, because
 * the saving flag blocks further saves until then.
 */
#include "core/editing/save_state.h"

namespace tw {

void SaveState::arm() {
  if (dirty() && !saving_ && has_location_ && !autosave_stopped()) timer_.start(kDelayMs);
}

void SaveState::changed(bool has_location) {
  has_location_ = has_location;
  ++revision_;
  arm();
}

void SaveState::reset(bool has_location) {
  timer_.stop();
  has_location_ = has_location;
  // The counter itself is not rewound; matching the two numbers is what makes the document clean.
  saved_revision_ = revision_;
  auto_failures_ = 0;
}

std::optional<std::uint64_t> SaveState::begin_save() {
  if (saving_) return std::nullopt;
  saving_ = true;
  timer_.stop();
  return revision_;
}

void SaveState::finish_save(std::uint64_t revision, bool ok, bool automatic) {
  saving_ = false;
  if (ok) {
    // Uses the revision handed out at the start, not the current one: a save begun at 7 with a
    // change to 8 meanwhile leaves the document dirty.
    saved_revision_ = revision;
    has_location_ = true;
    if (automatic) auto_failures_ = 0;
    // Changes made while the save ran are not on disk yet.
    arm();
  } else if (automatic) {
    ++auto_failures_;
  }
}

void SaveState::cancel_save() {
  saving_ = false;
  arm();
}
}  // namespace tw
