#pragma once
// Edits of windows and their scene slots. Each takes a document and returns the changed copy;
// an id the document does not hold changes nothing.
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
// The anchor ids joined for messages: "tl / tc / tr / ml / mc / mr / bl / bc / br".
std::string anchor_ids();
// Places the window into the scene at the anchor (empty: the kind's default anchor), or moves its
// slot there. Throws UserError "没有这个锚点：{a}（可选 …）" for an unknown anchor.
ProjectDocument place_window(const ProjectDocument& doc, const std::string& scene_id,
                             const std::string& window_id, const std::string& anchor = "");
// Moves the window's slot in the scene to (c, r), clamped so the window stays on the first screen.
ProjectDocument move_window_slot(const ProjectDocument& doc, const std::string& scene_id,
                                 const std::string& window_id, int c, int r);
ProjectDocument remove_window_slot(const ProjectDocument& doc, const std::string& scene_id,
                                   const std::string& window_id);
// Removes the window and every slot of it in every scene.
ProjectDocument delete_window(const ProjectDocument& doc, const std::string& window_id);
// The slot of the window in the scene, or nullptr.
const UiSlot* window_slot(const SceneRecord& scene, const std::string& window_id);

// Field edits (values clamped as the inspector shows them: width 4..32, height 2..30, palette
// 0..3; a size dimension equal to the stored one is kept as stored; an unknown kind or font
// changes nothing).
ProjectDocument set_window_name(const ProjectDocument& doc, const std::string& id, const std::string& name);
ProjectDocument set_window_kind(const ProjectDocument& doc, const std::string& id, const std::string& kind);
ProjectDocument set_window_size(const ProjectDocument& doc, const std::string& id, int w, int h);
ProjectDocument set_window_palette(const ProjectDocument& doc, const std::string& id, int pal);
ProjectDocument set_window_font(const ProjectDocument& doc, const std::string& id, const std::string& font);
ProjectDocument set_window_text(const ProjectDocument& doc, const std::string& id, const std::string& text);
ProjectDocument set_window_popup(const ProjectDocument& doc, const std::string& id, bool popup);
// Choices are normalised and at most 3 are kept.
ProjectDocument set_window_choices(const ProjectDocument& doc, const std::string& id,
                                   std::vector<ChoiceRecord> choices);
// "1 PLAYER" (players 1) and "2 PLAYERS" (players 2).
std::vector<ChoiceRecord> player_count_choices();

// Why the name cannot be declared ("变量名最多 8 个字符", "变量名要以字母开头，只用字母、数字和下划线",
// "最多 20 个变量", "已经有变量 {name}"), or empty when it can.
std::string declare_problem(const ProjectDocument& doc, const std::string& name);
// Declares the variable with the value; throws UserError with declare_problem's text.
ProjectDocument declare_variable(const ProjectDocument& doc, const std::string& name, int value = 0);
}  // namespace tw
