#pragma once
// File dialogs that answer from a script and remember what they were asked.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/file_dialogs.h"

namespace tw::test {
class ScriptedDialogs final : public FileDialogs {
 public:
  std::deque<std::optional<std::string>> answers;  // nothing = the user cancels
  std::vector<OpenDialogOptions> opened;
  std::vector<SaveDialogOptions> saved;

  std::optional<std::string> open(const OpenDialogOptions& options) override {
    opened.push_back(options);
    return next();
  }
  std::optional<std::string> save(const SaveDialogOptions& options) override {
    saved.push_back(options);
    return next();
  }

 private:
  std::optional<std::string> next() {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
}  // namespace tw::test
