#pragma once
// Removing records together with what pointed at them. After each of these the document holds no
// reference to the removed record, exactly as if the file had been saved and loaded again:
// cells showing a removed tile become the scene's fill, entities of a removed sprite go, window
// slots of a removed window go, and entities no longer name actions their sprite lacks. (Windows and
// songs have theirs in window_edits.h and core/audio/audio_edits.h.) Each returns false (and changes nothing)
// when refused.
#include <string>

#include "core/model/document.h"

namespace tw {
bool delete_image(ProjectDocument& doc, const std::string& id);
bool delete_animation(ProjectDocument& doc, const std::string& id);
// The blank sprite cannot be deleted, nor the last sprite.
bool delete_sprite(ProjectDocument& doc, const std::string& id);
// The only scene cannot be deleted.
bool delete_scene(ProjectDocument& doc, const std::string& id);
// The window and every slot of it (window_edits.h has the same as a document-returning edit).
bool delete_ui_window(ProjectDocument& doc, const std::string& id);
// Removes one action (not the first) of a sprite; that sprite's entities stop naming it. No other
// entity is touched.
bool delete_sprite_action(ProjectDocument& doc, const std::string& sprite_id, int action);

// The repairs above for whatever `before` had and `after` lacks, plus the entity action check
// when any sprite changed. Lists that kept their identity are not looked at, so an edit of one
// scene costs a few pointer comparisons. Returns whether anything was repaired.
bool repair_after_edit(const ProjectDocument& before, ProjectDocument& after);
}  // namespace tw
