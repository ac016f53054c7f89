#pragma once
// The storage and preferences the application runs on: project files through the native host,
// or only the key-value store (--kv-storage). Preferences are always in the key-value store.
#include <memory>
#include <string>

#include "core/util/user_error.h"

class QWidget;

namespace tw::editor {
class ProjectStorage;
class Preferences;

// The key-value store cannot be opened (a damaged database file) while the projects live in it.
class DamagedStore : public UserError {
 public:
  DamagedStore(const std::string& message, std::string path) : UserError(message), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class AppServices {
 public:
  // With project files, a store that cannot be opened does not stop the editor: preferences
  // then live in memory for this run and storeProblem() says why. Without files the store holds
  // the projects: throws DamagedStore (or UserError when even a fresh store cannot be made).
  static std::unique_ptr<AppServices> create(bool keyValueStorage);
  // Why the key-value store is not in use ("" when it is).
  virtual std::string storeProblem() const = 0;
  virtual ~AppServices() = default;
  virtual ProjectStorage& storage() = 0;
  virtual Preferences& prefs() = 0;
  // The window the file dialogs belong to.
  virtual void setDialogParent(QWidget* window) = 0;
};
}  // namespace tw::editor
