#pragma once
// The picture panes' way to read the record they have selected in one of the document's asset
// lists (changes go through EditorContext::apply and the functions of core/model/asset_edits.h).
#include <string>

#include "core/model/resource_edits.h"

namespace tw::editor {

template <class T>
const T* record_by_id(const std::vector<Cow<T>>& list, const std::string& id) {
  int at = index_of(list, id);
  return at < 0 ? nullptr : &*list[std::size_t(at)];
}

}  // namespace tw::editor
