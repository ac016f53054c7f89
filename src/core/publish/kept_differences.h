#pragma once
// What the published game does differently from the editor's play-test, for the project at
// hand: one "注意：" line of the build log per kind of difference that applies, naming the
// entities, windows or variables it concerns. A project where none applies gets no line.
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/publish/rom_contents.h"

namespace tw {

struct KeptDifferences {
  std::vector<std::string> popups;    // after the pop-up lines
  std::vector<std::string> entities;  // after the entity lines: motions, vanishing, variables
  std::vector<std::string> shooting;  // after the players' shot
};

KeptDifferences kept_differences(const ProjectDocument& project, const RomContents& contents);

}  // namespace tw
