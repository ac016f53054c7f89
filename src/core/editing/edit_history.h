#pragma once
// The one edit path of an open document. Every change runs on a copy of the current document
// (records it does not touch stay shared), is followed by the repairs a load would make, and is
// installed only when the result differs; outside a gesture that is one undo step carrying the
// edit's label. A gesture (a stroke, a drag, typing in one field) is begin() … end(): its
// changes are installed as they happen and make one step at the end, or none when the document
// ends up as it started. The editor session and test contexts both sit on this class.
#include <functional>
#include <optional>
#include <string>

#include "core/editing/change_kinds.h"
#include "core/editing/undo_history.h"
#include "core/model/document.h"

namespace tw {
class EditHistory {
 public:
  using Change = std::function<void(ProjectDocument&)>;
  // What an install replaced: the previous document and the kinds of records that changed.
  struct Installed {
    ProjectDocument before;
    ChangeKinds kinds;
  };

  explicit EditHistory(ProjectDocument doc = {});

  const ProjectDocument& document() const { return doc_; }
  // The storage location moves only by saving; edits and undo keep it.
  void set_location(std::string location) { doc_.location = std::move(location); }

  // Runs `change` on a copy; none when it changed nothing (no step, redo kept). A change that
  // throws leaves the document as it was.
  std::optional<Installed> apply(const std::string& label, const Change& change);

  // Nested begins are counted; only the outermost end() closes the gesture. end() returns
  // whether the gesture recorded a step.
  void begin(const std::string& label);
  bool end();
  bool in_gesture() const { return depth_ > 0; }
  const std::string& gesture_label() const { return gesture_label_; }
  // True inside a gesture whose changes so far leave the document different from its start.
  bool gesture_changed() const;

  // An open gesture is closed first, so its changes are one step of their own.
  std::optional<Installed> undo();
  std::optional<Installed> redo();
  const UndoHistory& steps() const { return undo_; }

  // A new document with a clean history (a lesson restart).
  void reset(ProjectDocument doc);

 private:
  void close_gesture();

  ProjectDocument doc_;
  UndoHistory undo_;
  int depth_ = 0;
  std::string gesture_label_;
  std::optional<ProjectDocument> gesture_start_;
};
}  // namespace tw
