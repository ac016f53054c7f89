/*
 * Holds the program-wide cover generator in a function-local static, created on first use; callers
 * share ownership of the installed object.
 */
#include "editor/publish/cover_generator.h"

namespace tw::editor {
namespace {
std::shared_ptr<CoverGenerator>& slot() {
  static std::shared_ptr<CoverGenerator> generator;
  return generator;
}
}  // namespace

void setCoverGenerator(std::shared_ptr<CoverGenerator> generator) {
  slot() = std::move(generator);
}
std::shared_ptr<CoverGenerator> coverGenerator() {
  return slot();
}

}  // namespace tw::editor
