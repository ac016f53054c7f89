#pragma once
// Cheap "did anything change?" for documents: records are shared between copies, so an edit
// that touched nothing leaves every record pointer as it was.
#include "core/model/document.h"

namespace tw {
// True when both documents hold the very same records and equal top-level fields. A record
// that was copied for editing counts as changed even if its value ended up equal.
bool same_document(const ProjectDocument& a, const ProjectDocument& b);
}  // namespace tw
