#pragma once
// File names for projects in a folder the user picked.
#include <string>

namespace tw {
inline constexpr const char* kProjectExtension = ".tilwproj.json";
inline constexpr const char* kUnnamedProject = "未命名工程";

// Surrounding white space stripped; the nine characters < > : " / \ | ? * and U+0000..U+001F
// become "_"; leading and trailing full stops and spaces stripped; at most 60 UTF-16 units;
// "未命名工程" when nothing is left. The result never holds a path separator and is never "."
// or "..", so it cannot leave the folder it is joined to.
std::string sanitize_project_name(const std::string& name);

// The folder text, stripped of white space and trailing slashes (a root folder stays "/").
std::string clean_folder_text(const std::string& folder);
// True when the text ends in ".json" in any letter case (then it is a file path already).
bool names_json_file(const std::string& path);

// The path a new project would get: a folder text ending in ".json" as it is, else
// folder + "/" + sanitised name + ".tilwproj.json" (the file name alone for an empty folder).
std::string project_path_preview(const std::string& folder, const std::string& name);
}  // namespace tw
