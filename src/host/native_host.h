#pragma once
// The ten native commands, as plain functions over JSON arguments, and their dispatcher.
// A failed command throws HostError carrying one string: prefix, ": ", the system's text.
#include <string>

#include "core/util/json.h"
#include "core/util/user_error.h"

namespace tw::host {
class HostError : public UserError {
 public:
  explicit HostError(const std::string& message) : UserError(message) {}
};

// The command names, in the order they are documented.
inline constexpr const char* kCommandNames[] = {
    "list_recent_projects", "list_saved_projects", "project_dir",      "new_project_path", "save_project",
    "export_binary",        "read_text_file",      "remember_project", "delete_project",   "reveal_file"};

// Runs one native command by name; unknown names and malformed arguments fail with a HostError.
Json run_command(const std::string& name, const Json& args);

Json list_recent_projects();
Json list_saved_projects();
std::string project_dir();
std::string new_project_path(const std::string& name);
void save_project(const std::string& path, const std::string& content);
void export_binary(const std::string& path, const std::string& bytes);
std::string read_text_file(const std::string& path);
void remember_project(const std::string& path, const std::string& name);
void delete_project(const std::string& path);
void reveal_file(const std::string& path);
}  // namespace tw::host
