#pragma once
// The guided lessons the start screen lists. The lessons module fills it; an empty catalogue
// shows the wizard page with its texts and no cards.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw::editor {

struct LessonCard {
  std::string id, icon, title, description;
  int number = 1;
  std::string level;  // "简单", "一般", "进阶" or "挑战"
  int steps = 0;
};

class LessonCatalogue {
 public:
  virtual ~LessonCatalogue() = default;
  virtual std::vector<LessonCard> lessons() const = 0;
  // The lesson's practice document (no location), or none for an unknown id.
  virtual std::optional<ProjectDocument> build(const std::string& id) const = 0;
};
}  // namespace tw::editor
