#include "core/editing/undo_history.h"

#include "core/editing/document_identity.h"

namespace tw {

void UndoHistory::begin_edit(const ProjectDocument& current) {
  pending_ = current;
}

bool UndoHistory::install(const ProjectDocument& current, const ProjectDocument& next) {
  if (same_document(current, next)) return false;
  if (pending_) {
    undo_.push_back(std::move(*pending_));
    pending_.reset();
    if (undo_.size() > kLimit) undo_.pop_front();
    redo_.clear();
  }
  return true;
}

std::optional<ProjectDocument> UndoHistory::undo(const ProjectDocument& current) {
  pending_.reset();
  if (undo_.empty()) return std::nullopt;
  ProjectDocument restored = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(current);
  restored.location = current.location;
  return restored;
}

std::optional<ProjectDocument> UndoHistory::redo(const ProjectDocument& current) {
  pending_.reset();
  if (redo_.empty()) return std::nullopt;
  ProjectDocument restored = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(current);
  if (undo_.size() > kLimit) undo_.pop_front();
  restored.location = current.location;
  return restored;
}

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
  pending_.reset();
}
}  // namespace tw
