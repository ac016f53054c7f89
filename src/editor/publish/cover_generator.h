#pragma once
// Where the publish dialog gets an AI cover for the cartridge label. The assistant installs its
// generator at start-up with setCoverGenerator(); until one is installed the dialog asks the
// user to set up a language-model service.
#include <functional>
#include <memory>
#include <string>

#include "core/model/document.h"

namespace tw::editor {

class CoverGenerator {
 public:
  using Done = std::function<void(std::string pictureBytes, std::string error)>;
  virtual ~CoverGenerator() = default;
  // False while no language-model service is configured.
  virtual bool ready() const = 0;
  // Starts one cover for the project (sceneId: the scene being published). done runs once, on
  // the interface thread: picture bytes (PNG, JPEG …) and an empty error, or an error message
  // without the "封面生成失败：" prefix. Never called after cancel().
  virtual void start(const ProjectDocument& project, const std::string& sceneId, Done done) = 0;
  // Stops the cover in progress, if any (the dialog closes).
  virtual void cancel() = 0;
};

// The program's generator (null: none installed).
void setCoverGenerator(std::shared_ptr<CoverGenerator> generator);
std::shared_ptr<CoverGenerator> coverGenerator();

}  // namespace tw::editor
