#pragma once
// The start screen's lesson cards and practice documents, from the guided lessons of the core.
#include "editor/start/lesson_catalogue.h"

namespace tw::editor {
class CoreLessonCatalogue final : public LessonCatalogue {
 public:
  std::vector<LessonCard> lessons() const override;
  std::optional<ProjectDocument> build(const std::string& id) const override;
};
}  // namespace tw::editor
