/*
 * Adapts the core's guided lessons to the start screen: lessons() copies each into a card, keeping
 * the core's order and only the number of steps, and build() fetches the practice document by id.
 */
#include "editor/lessons/core_lesson_catalogue.h"

#include "core/lessons/lesson.h"

namespace tw::editor {
std::vector<LessonCard> CoreLessonCatalogue::lessons() const {
  std::vector<LessonCard> cards;
  for (const auto& l : lessons::all_lessons()) {
    LessonCard card;
    card.id = l.id;
    card.icon = l.icon;
    card.title = l.title;
    card.description = l.desc;
    card.number = l.no;
    card.level = l.level;
    card.steps = int(l.steps.size());
    cards.push_back(std::move(card));
  }
  return cards;
}

std::optional<ProjectDocument> CoreLessonCatalogue::build(const std::string& id) const {
  return lessons::lesson_document(id);
}
}  // namespace tw::editor
