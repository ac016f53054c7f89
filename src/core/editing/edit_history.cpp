/*
 * Holds the current document and routes edits, gestures, undo and redo through it. Edits install a
 * new document and record the old one, unless a gesture is open; then the copy taken at the
 * outermost begin() is recorded when it closes.
 */
#include "core/editing/edit_history.h"

#include "core/editing/document_identity.h"
#include "core/model/record_deletes.h"

namespace tw {

EditHistory::EditHistory(ProjectDocument doc) : doc_(std::move(doc)) {}

std::optional<EditHistory::Installed> EditHistory::apply(const std::string& label, const Change& change) {
  ProjectDocument next = doc_;
  change(next);
  repair_after_edit(doc_, next);
  next.location = doc_.location;  // edits never move the project
  // Compared after the repairs, so an edit that they fully revert counts as no change.
  if (same_document(doc_, next)) return std::nullopt;
  Installed out{std::move(doc_), {}};
  doc_ = std::move(next);
  out.kinds = changed_kinds(out.before, doc_);
  if (!in_gesture()) undo_.record(out.before, label);
  return out;
}

void EditHistory::begin(const std::string& label) {
  // Nested calls keep the outermost label and starting document.
  if (depth_++ > 0) return;
  gesture_label_ = label;
  gesture_start_ = doc_;
}

bool EditHistory::end() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return false;
  bool recorded = false;
  if (gesture_start_ && !same_document(*gesture_start_, doc_)) {
    undo_.record(std::move(*gesture_start_), gesture_label_);
    recorded = true;
  }
  gesture_start_.reset();
  return recorded;
}

bool EditHistory::gesture_changed() const {
  return gesture_start_ && !same_document(*gesture_start_, doc_);
}

void EditHistory::close_gesture() {
  if (depth_ == 0) return;
  // Dropping to one level makes end() close the gesture however deeply it is nested; the callers'
  // own later end() calls find depth 0 and return false.
  depth_ = 1;
  end();
}

std::optional<EditHistory::Installed> EditHistory::undo() {
  close_gesture();
  auto restored = undo_.undo(doc_);
  if (!restored) return std::nullopt;
  Installed out{std::exchange(doc_, std::move(*restored)), {}};
  out.kinds = changed_kinds(out.before, doc_);
  return out;
}

std::optional<EditHistory::Installed> EditHistory::redo() {
  close_gesture();
  auto restored = undo_.redo(doc_);
  if (!restored) return std::nullopt;
  Installed out{std::exchange(doc_, std::move(*restored)), {}};
  out.kinds = changed_kinds(out.before, doc_);
  return out;
}

void EditHistory::reset(ProjectDocument doc) {
  doc_ = std::move(doc);
  undo_.clear();
  // An open gesture is dropped without recording a step.
  depth_ = 0;
  gesture_start_.reset();
}
}  // namespace tw
