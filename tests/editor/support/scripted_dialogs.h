#pragma once
// File dialogs answered by the test: each open or save dialog takes the next answer (a path, or
// nullopt for "cancelled"; none left is cancelled too), and the path a save dialog suggested is
// kept for the test to check.
#include <QFile>
#include <QString>
#include <deque>
#include <optional>
#include <string>

#include "core/storage/file_dialogs.h"

namespace tw::editor::testing {

class ScriptedDialogs final : public FileDialogs {
 public:
  std::deque<std::optional<std::string>> answers;
  std::string lastDefault;  // the last save dialog's suggested path

  std::optional<std::string> open(const OpenDialogOptions&) override { return next(); }
  std::optional<std::string> save(const SaveDialogOptions& o) override {
    lastDefault = o.defaultPath;
    return next();
  }

 private:
  std::optional<std::string> next() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

}  // namespace tw::editor::testing
