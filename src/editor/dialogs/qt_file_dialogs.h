#pragma once
// The open and save dialogs of the storage service as Qt file dialogs. The storage service runs
// off the interface thread; the dialogs are always shown on it (the calling thread waits).
#include <QString>

#include "core/storage/file_dialogs.h"

class QWidget;

namespace tw::editor {
class QtFileDialogs final : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::string> open(const OpenDialogOptions& options) override;
  std::optional<std::string> save(const SaveDialogOptions& options) override;

 private:
  QWidget* parent_;
};

// "Tilwick 工程 (*.json)" lines joined by ";;".
QString dialogFilterText(const std::vector<DialogFilter>& filters);
}  // namespace tw::editor
