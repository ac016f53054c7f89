#pragma once
// Where an export goes: "-o FILE", or "-o FOLDER/" (or an existing folder) with a default name.
#include <string>

namespace tw::cli {

// output itself, or output joined with file_name when output ends in "/" or names a folder.
std::string output_file_path(const std::string& output, const std::string& file_name);

}  // namespace tw::cli
