#include "core/editing/undo_history.h"

#include "core/editing/document_identity.h"

namespace tw {

void UndoHistory::record(ProjectDocument before, std::string label) {
  undo_.push_back({std::move(before), std::move(label)});
  if (undo_.size() > kLimit) undo_.pop_front();
  redo_.clear();
}

bool UndoHistory::install(const ProjectDocument& current, const ProjectDocument& next) {
  if (same_document(current, next)) return false;
  if (pending_) {
    record(std::move(*pending_), {});
    pending_.reset();
  }
  return true;
}

std::optional<ProjectDocument> UndoHistory::undo(const ProjectDocument& current) {
  pending_.reset();
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back({current, step.label});
  step.doc.location = current.location;
  return std::move(step.doc);
}

std::optional<ProjectDocument> UndoHistory::redo(const ProjectDocument& current) {
  pending_.reset();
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
  pending_.reset();
}
}  // namespace tw
