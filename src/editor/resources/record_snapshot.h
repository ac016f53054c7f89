#pragma once
// Remembers which records a pane last drew, so a refresh can tell by identity (not by content)
// whether anything it shows changed. Comparing is a pointer check per record.
#include <vector>

#include "core/util/cow.h"

namespace tw::editor {
template <class T>
class RecordSnapshot {
 public:
  // True when the list or the palettes differ from the last call (and remembers the new ones).
  template <class P>
  bool changed(const std::vector<Cow<T>>& list, const Cow<P>& palettes, Cow<P>& lastPalettes) {
    bool same = valid_ && lastPalettes.same(palettes) && list.size() == last_.size();
    for (std::size_t i = 0; same && i < list.size(); ++i) same = last_[i].same(list[i]);
    if (same) return false;
    last_ = list;
    lastPalettes = palettes;
    valid_ = true;
    return true;
  }
  void invalidate() { valid_ = false; }

 private:
  std::vector<Cow<T>> last_;
  bool valid_ = false;
};
}  // namespace tw::editor
