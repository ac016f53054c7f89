#pragma once
// Open and save dialogs ("plugin:dialog|open" / "plugin:dialog|save"). The editor shows real
// dialogs; tests script the answers. Each returns the chosen path, or nothing when cancelled.
#include <optional>
#include <string>
#include <vector>

namespace tw {
struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;  // without dots
};

struct OpenDialogOptions {
  std::string title;
  bool multiple = false;
  bool directory = false;  // choose a folder instead of a file
  std::vector<DialogFilter> filters;
};

struct SaveDialogOptions {
  std::string title;
  std::string defaultPath;  // proposed file name
  std::vector<DialogFilter> filters;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<std::string> open(const OpenDialogOptions& options) = 0;
  virtual std::optional<std::string> save(const SaveDialogOptions& options) = 0;
};
}  // namespace tw
