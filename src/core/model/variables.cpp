/*
 * Keeps the variable table in the document's meta as an ordered list of name and value pairs. The
 * operations check first and call doc.meta.edit() only once a change is certain, so a refusal or a
 * no-op leaves shared meta untouched. Names being declared, set or renamed to are normalised
 * first, while lookup, deletion and the old name of a rename use the text exactly as given.
 */
#include "core/model/variables.h"

#include <algorithm>
#include <cmath>

#include "core/model/load_rules.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
const char* const kVariablesFull = "变量最多 20 个，先 var delete 掉不用的";

namespace {
using Table = std::vector<std::pair<std::string, int>>;

Table::const_iterator find_var(const Table& vars, std::string_view name) {
  return std::find_if(vars.begin(), vars.end(), [&](const auto& v) { return v.first == name; });
}

std::string require_name(std::string_view raw) {
  std::string name = normalise_variable_name(raw);
  if (name.empty())
    throw UserError("变量名要字母开头、最多 8 个字符（可带数字下划线），收到「" + std::string(raw) + "」");
  return name;
}
}  // namespace

std::string normalise_variable_name(std::string_view raw) {
  return load::variable_name(raw);
}

int clamp_variable_value(double value) {
  // NaN is caught first because converting it to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(js::clamp(js::round_half(value), kVariableMin, kVariableMax));
}

std::optional<int> variable_value(const ProjectDocument& doc, std::string_view name) {
  auto it = find_var(doc.meta->vars, name);
  if (it == doc.meta->vars.end()) return std::nullopt;
  return it->second;
}

std::string add_next_variable(ProjectDocument& doc) {
  const Table& vars = doc.meta->vars;
  if (static_cast<int>(vars.size()) >= kMaxVariables) throw UserError(kVariablesFull);
  // Fills gaps before moving on: a table with A and C gets B.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name(1, letter);
    if (find_var(vars, name) != vars.end()) continue;
    doc.meta.edit().vars.emplace_back(name, 0);
    return name;
  }
  throw UserError(kVariablesFull);  // 20 < 26: some letter is always free
}

bool declare_variable(ProjectDocument& doc, std::string_view raw, int value) {
  std::string name = require_name(raw);
  const Table& vars = doc.meta->vars;
  // Tested before the limit, so a full table still accepts a name it already holds.
  if (find_var(vars, name) != vars.end()) return false;
  if (static_cast<int>(vars.size()) >= kMaxVariables) throw UserError(kVariablesFull);
  doc.meta.edit().vars.emplace_back(name, clamp_variable_value(value));
  return true;
}

bool set_variable(ProjectDocument& doc, std::string_view raw, double value) {
  std::string name = require_name(raw);
  const int v = clamp_variable_value(value);
  auto it = find_var(doc.meta->vars, name);
  if (it != doc.meta->vars.end()) {
    // edit() may detach meta from a shared copy, leaving the iterator in the old table; the
    // position stays valid in either.
    const auto index = static_cast<std::size_t>(it - doc.meta->vars.begin());
    if (it->second != v) doc.meta.edit().vars[index].second = v;
    return false;
  }
  if (static_cast<int>(doc.meta->vars.size()) >= kMaxVariables) throw UserError(kVariablesFull);
  doc.meta.edit().vars.emplace_back(name, v);
  return true;
}

bool rename_variable(ProjectDocument& doc, std::string_view from, std::string_view to) {
  std::string name = normalise_variable_name(to);
  const Table& vars = doc.meta->vars;
  auto it = find_var(vars, from);
  // from must match a stored name exactly, and a name taken by another variable is refused, so
  // names stay distinct.
  if (name.empty() || it == vars.end() || name == from || find_var(vars, name) != vars.end()) return false;
  const auto index = static_cast<std::size_t>(it - vars.begin());
  doc.meta.edit().vars[index].first = name;
  return true;
}

bool delete_variable(ProjectDocument& doc, std::string_view name) {
  auto it = find_var(doc.meta->vars, name);
  if (it == doc.meta->vars.end()) return false;
  // Taken as an offset before edit(), since the iterator belongs to the table as it was before any
  // detaching.
  const auto index = static_cast<std::ptrdiff_t>(it - doc.meta->vars.begin());
  auto& vars = doc.meta.edit().vars;
  vars.erase(vars.begin() + index);
  return true;
}
}  // namespace tw
