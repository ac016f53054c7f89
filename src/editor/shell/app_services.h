#pragma once
// The storage and preferences the application runs on: project files through the native host,
// or only the key-value store (--kv-storage). Preferences are always in the key-value store.
#include <memory>

class QWidget;

namespace tw::editor {
class ProjectStorage;
class Preferences;

class AppServices {
 public:
  // Throws UserError when the key-value store cannot be opened.
  static std::unique_ptr<AppServices> create(bool keyValueStorage);
  virtual ~AppServices() = default;
  virtual ProjectStorage& storage() = 0;
  virtual Preferences& prefs() = 0;
  // The window the file dialogs belong to.
  virtual void setDialogParent(QWidget* window) = 0;
};
}  // namespace tw::editor
