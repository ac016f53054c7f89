#pragma once
// Whole-document undo and redo, at most 50 snapshots.
//
// An editor calls begin_edit() at the start of each user edit. The snapshot is only kept once
// the edit really changes the document (install() with a different document), so a click that
// changes nothing leaves both stacks as they were.
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "core/model/document.h"

namespace tw {
class UndoHistory {
 public:
  static constexpr std::size_t kLimit = 50;

  // Remembers the current document as the state before the edit that is about to begin.
  void begin_edit(const ProjectDocument& current);
  // Tells the history that `next` replaces `current`. A pending snapshot is committed (and the
  // redo stack emptied) only when the two differ. Returns whether they differ.
  bool install(const ProjectDocument& current, const ProjectDocument& next);

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  std::size_t undo_size() const { return undo_.size(); }
  std::size_t redo_size() const { return redo_.size(); }
  bool has_pending() const { return pending_.has_value(); }
  // Forgets a snapshot that no change has committed (an edit that changed nothing).
  void discard_pending() { pending_.reset(); }

  // The document to make current, or none when the stack is empty. The restored document keeps
  // the current storage location, so an undo never forgets where the project is saved.
  std::optional<ProjectDocument> undo(const ProjectDocument& current);
  std::optional<ProjectDocument> redo(const ProjectDocument& current);

  void clear();

 private:
  std::deque<ProjectDocument> undo_;
  std::vector<ProjectDocument> redo_;
  std::optional<ProjectDocument> pending_;
};
}  // namespace tw
