#pragma once
// Guided lessons: a practice project plus steps whose conditions are checked while the user
// works. A condition is either a test on the editor's state or a pattern over lesson events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/document.h"

namespace tw::lessons {

// One thing the user did: a shell event ("run", "panel tab", ...) or a difference between two
// documents ("tile paint", "entity add", ...). args keeps its keys in the order they were made.
struct LessonEvent {
  std::string name;
  Json args = Json::object();
  std::string text;
  std::int64_t at = 0;  // milliseconds, from the tracker's clock
};

// What a test may look at: the real document and the editor's state.
struct LessonContext {
  const ProjectDocument* document = nullptr;
  std::string sceneId;         // the scene open in the editor, empty when none
  std::string resourceTab;     // images, animations, sprites, entities, audio, ui
  std::string selectedSprite;  // the sprite selected in the sprites pane, or empty
  std::string playTestScene;   // the scene being play-tested, empty when none
};

using LessonTest = std::function<bool(const LessonContext&)>;

struct Condition {
  std::string label;
  LessonTest check;  // set: a test; else the event pattern below
  std::string cmd;
  std::vector<std::pair<std::string, std::string>> where;  // argument texts that must match
  std::string text;                                        // a text the event must contain
  int min = 1;
};

struct LessonStep {
  std::string title, text;
  std::vector<std::string> allowTabs;  // resource tabs allowed while current (empty: any)
  std::string target;                  // "run": the run button is highlighted
  std::vector<Condition> conditions;
};

struct Lesson {
  std::string id;
  int no = 1;
  std::string title, desc, level, mode, icon;
  std::vector<LessonStep> steps;
};

// The twelve lessons in order.
const std::vector<Lesson>& all_lessons();
const Lesson* lesson_by_id(const std::string& id);
const Lesson* next_lesson(const std::string& id);
// The lesson's practice document (no location), or nothing for an unknown id.
std::optional<ProjectDocument> lesson_document(const std::string& id);
// "{no} 课" style label of the game mode: "横版闯关" / "俯视冒险".
std::string mode_label(const std::string& mode);
// Shown when the last lesson is done.
extern const char* const kAllLessonsDone;

}  // namespace tw::lessons
