#pragma once
// The picture panes' way to read and change the record they have selected in one of the
// document's asset lists.
#include <functional>
#include <string>

#include "core/model/resource_edits.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {

template <class T>
const T* record_by_id(const std::vector<Cow<T>>& list, const std::string& id) {
  int at = index_of(list, id);
  return at < 0 ? nullptr : &*list[std::size_t(at)];
}

// Changes the record with that id in doc.assets.*list and installs the copy; with undo an undo
// snapshot is taken first. Nothing happens when the id names no record.
template <class T>
void edit_record(EditorContext& ctx, std::vector<Cow<T>> Assets::*list, const std::string& id,
                 const std::function<void(T&)>& change, bool undo = false) {
  int at = index_of(ctx.document().assets.*list, id);
  if (at < 0) return;
  if (undo) ctx.pushUndo();
  ProjectDocument doc = ctx.document();
  change((doc.assets.*list)[std::size_t(at)].edit());
  ctx.replaceDocument(std::move(doc));
}

}  // namespace tw::editor
