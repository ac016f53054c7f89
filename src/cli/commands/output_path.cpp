/*
 * Turns an -o value into the path to write; the error_code keeps a failed folder test from
 * throwing, so a path that doesn't exist yet counts as a file.
 */
#include "cli/commands/output_path.h"

#include <filesystem>
#include <system_error>

namespace tw::cli {

std::string output_file_path(const std::string& output, const std::string& file_name) {
  std::error_code ec;
  const bool folder = output.ends_with('/') || std::filesystem::is_directory(output, ec);
  if (!folder) return output;
  return output.ends_with('/') ? output + file_name : output + "/" + file_name;
}

}  // namespace tw::cli
