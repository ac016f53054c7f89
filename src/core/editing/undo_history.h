#pragma once
// Whole-document undo and redo, at most 50 steps, each named by the edit that made it ("画笔",
// "删除图片"…) so the menu can say what an undo will take back. Steps are recorded by the edit
// path (edit_history.h) only when an edit really changed the document.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
class UndoHistory {
 public:
  static constexpr std::size_t kLimit = 50;

  // Records `before` as the state to go back to for the step named `label`; drops the oldest
  // step beyond the limit and empties the redo stack.
  void record(ProjectDocument before, std::string label);

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  std::size_t undo_size() const { return undo_.size(); }
  std::size_t redo_size() const { return redo_.size(); }
  // The name of the step undo or redo would take; empty when there is none.
  std::string undo_label() const { return undo_.empty() ? std::string() : undo_.back().label; }
  std::string redo_label() const { return redo_.empty() ? std::string() : redo_.back().label; }

  // The document to make current, or none when the stack is empty. The restored document keeps
  // the current storage location, so an undo never forgets where the project is saved.
  std::optional<ProjectDocument> undo(const ProjectDocument& current);
  std::optional<ProjectDocument> redo(const ProjectDocument& current);

  void clear();

 private:
  struct Step {
    ProjectDocument doc;
    std::string label;
  };
  std::deque<Step> undo_;
  std::vector<Step> redo_;
};
}  // namespace tw
