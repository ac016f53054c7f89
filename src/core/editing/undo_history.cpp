/*
 * Moves whole-document snapshots between two stacks. Undo stores the current document for redo
 * under the same label, and redo does the reverse, so a step keeps its name in both directions.
 */
#include "core/editing/undo_history.h"

namespace tw {

void UndoHistory::record(ProjectDocument before, std::string label) {
  undo_.push_back({std::move(before), std::move(label)});
  if (undo_.size() > kLimit) undo_.pop_front();
  redo_.clear();
}

std::optional<ProjectDocument> UndoHistory::undo(const ProjectDocument& current) {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back({current, step.label});
  step.doc.location = current.location;
  // A member of a local is not moved implicitly on return; without std::move the whole document
  // would be copied.
  return std::move(step.doc);
}

std::optional<ProjectDocument> UndoHistory::redo(const ProjectDocument& current) {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back({current, step.label});
  if (undo_.size() > kLimit) undo_.pop_front();
  step.doc.location = current.location;
  return std::move(step.doc);
}

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
}
}  // namespace tw
