#pragma once
// Gestures of the edit path held by views: a stroke or drag that is open until it ends, and the
// focus session of a field, in which everything typed is one undo step.
#include <QString>

class QWidget;

namespace tw::editor {
class EditorContext;

// One gesture at a time; closes itself when the view goes away in the middle of it.
class EditGesture {
 public:
  explicit EditGesture(EditorContext& ctx) : ctx_(ctx) {}
  ~EditGesture() { end(); }
  EditGesture(const EditGesture&) = delete;
  EditGesture& operator=(const EditGesture&) = delete;

  void begin(const QString& label);
  void end();
  bool open() const { return open_; }

 private:
  EditorContext& ctx_;
  bool open_ = false;
};

// Every focus session of `field` (from focus in to focus out) becomes one gesture named `label`.
void groupFocusEdits(QWidget* field, EditorContext& ctx, const QString& label);
}  // namespace tw::editor
