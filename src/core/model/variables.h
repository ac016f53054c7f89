#pragma once
// The project's variable table (meta.vars): at most 20 integer variables, each named by a letter
// followed by letters, digits or underscores (8 characters at most), values -99999..999999.
// Each operation changes the document it is given; a refusal is a UserError and changes nothing.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/document.h"

namespace tw {
inline constexpr int kMaxVariables = 20;
inline constexpr int kVariableMin = -99999;
inline constexpr int kVariableMax = 999999;

// The name with a leading "$" and surrounding white space removed, or empty when it is not a
// valid variable name.
std::string normalise_variable_name(std::string_view raw);
// Rounded (halves up) and clamped into the value range.
int clamp_variable_value(double value);
// The variable's value, or nothing when the table lacks it.
std::optional<int> variable_value(const ProjectDocument& doc, std::string_view name);

// The refusal when the table is full: "变量最多 20 个，先 var delete 掉不用的".
extern const char* const kVariablesFull;

// "＋ 新建变量": adds the first of A..Z not yet in the table with value 0 and returns its name.
// Refuses at 20 variables.
std::string add_next_variable(ProjectDocument& doc);
// Declares a variable used by an entity effect or a window (value 0 unless given): an existing
// name keeps its value; a new one at 20 variables is refused. The name must be valid (else a
// UserError "变量名要字母开头、最多 8 个字符（可带数字下划线），收到「{name}」"). True when added.
bool declare_variable(ProjectDocument& doc, std::string_view name, int value = 0);
// Creates or changes a variable's initial value (clamped). True when it is new.
bool set_variable(ProjectDocument& doc, std::string_view name, double value);
// Renames in place, keeping value and position. An invalid, unchanged or taken new name, or an
// unknown old one, is ignored (false). Texts and scripts that use the old name are not touched.
bool rename_variable(ProjectDocument& doc, std::string_view from, std::string_view to);
// False when there is no such variable.
bool delete_variable(ProjectDocument& doc, std::string_view name);
}  // namespace tw
