#pragma once
// After the sprites change, entities may name actions their sprite no longer has: those names
// are cleared and the move and rest times clamped to 0..25.5 again, as when a file is loaded.
#include "core/model/document.h"

namespace tw {
// Only scenes with an entity that needs the repair are copied. Returns whether anything changed.
bool recheck_entity_actions(ProjectDocument& doc);
}  // namespace tw
