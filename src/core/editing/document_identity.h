#pragma once
// Cheap "did anything change?" for documents: records are shared between copies, so an edit
// that touched nothing leaves most record pointers as they were, and only the copied records
// need a closer look.
#include "core/model/document.h"

namespace tw {
// True when both documents have equal top-level fields and equal records. Shared records are
// equal at once; a record that was copied for editing is compared by value.
bool same_document(const ProjectDocument& a, const ProjectDocument& b);
}  // namespace tw
