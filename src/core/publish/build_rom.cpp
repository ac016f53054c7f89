/*
 * Runs the publishing pipeline for one scene and gathers the result. build_rom picks the scene,
 * encodes it, assembles the engine from the encoded parameters, builds the image and then writes
 * the log, each step using the output of those before it. Errors pass straight through as
 * exceptions, so a caller gets a complete BuildResult or none. The file-name helpers are separate
 * and do not touch the ROM.
 */
#include "core/publish/build_rom.h"

#include "core/model/queries.h"
#include "core/publish/build_log.h"
#include "core/publish/rom_contents.h"
#include "core/publish/rom_image.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {

// An unknown or empty id is not an error as long as the project has a scene. The reference points
// into project, which must outlive it.
const SceneRecord& publish_scene(const ProjectDocument& project, const std::string& scene_id) {
  if (project.scenes.empty()) throw UserError("工程里没有场景，无法发布");
  if (const SceneRecord* s = find_scene(project, scene_id)) return *s;
  if (const SceneRecord* s = find_scene(project, project.activeSceneId)) return *s;
  return *project.scenes.front();
}

BuildResult build_rom(const ProjectDocument& project, const BuildOptions& options) {
  if (project.assets.images.size() > 255)
    throw UserError("背景图片过多（" + std::to_string(project.assets.images.size()) +
                    " > 255），图案表 0 只放得下 255 枚 8×8 图案");
  const SceneRecord& scene = publish_scene(project, options.sceneId);
  // Steps 1-16: the encoders and every layout limit; 17: the engine; 18: the PRG image.
  const RomContents rc = prepare_rom(project, scene);
  // The engine depends on the parameters that the encoders worked out, so it cannot be assembled
  // earlier.
  const AssemblyResult engine = assemble_engine(rc.params);
  BuildResult out;
  out.bytes = rom_image(rc, engine);
  // Comes after the image because the log states its size.
  out.log = build_log(project, rc, engine, out.bytes.size());
  out.sceneId = scene.id;
  out.sceneName = scene.name;
  out.codeLength = static_cast<int>(engine.bytes.size());
  const EngineParams& p = rc.params;
  out.cameraX = p.initCamx;
  out.cameraY = p.initCamy;
  // Spawn and camera are both in map pixels; their difference is the screen position. A spawn at x
  // 300 with the camera at 200 starts at 100.
  out.startX = p.spawnX - p.initCamx;
  out.startY = p.spawnY - p.initCamy;

  RomLayoutSummary& l = out.layout;
  l.codeLength = out.codeLength;
  l.mapLength = rc.map.mapLen;
  l.attributeLength = static_cast<int>(rc.attributes.size());
  l.solidLength = static_cast<int>(rc.map.solid.size());
  l.animationCount = p.animCount;
  l.shooterCount = static_cast<int>(p.shooters.records.size());
  l.popupCount = p.popups.count;
  l.popupLength = static_cast<int>(p.popups.bytes.size());
  l.entityCount = p.entCount;
  l.variableCount = p.varCount;
  l.actionCount = p.actionCount;
  l.audioLength = p.audio.hasAudio ? static_cast<int>(p.audio.bytes.size()) : 0;
  // A missing symbol yields 0, the same value as the summary's default.
  auto sym = [&](const char* name) {
    auto it = engine.symbols.find(name);
    return it == engine.symbols.end() ? 0 : static_cast<int>(it->second);
  };
  l.nmi = sym("nmi");
  l.reset = sym("reset");
  l.irq = sym("irq");
  return out;
}

// Works on code points, so the cut at 40 never splits a UTF-8 character. Each bad character
// becomes one "_", so "a/b" gives "a_b" and the length is kept.
std::string clean_file_stem(const std::string& text) {
  std::u32string out;
  for (char32_t c : js::to_u32(js::sanitize_utf8(text))) {
    if (out.size() >= 40) break;
    const bool bad = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == U'\\' || c == U'/' ||
                     c == U':' || c == U'*' || c == U'?' || c == U'"' || c == U'<' || c == U'>' || c == U'|';
    out.push_back(bad ? U'_' : c);
  }
  std::string stem = js::to_utf8(out);
  // A name of dots alone would name the folder itself or its parent.
  if (!stem.empty() && stem.find_first_not_of('.') == std::string::npos) stem = std::string(stem.size(), '_');
  return stem;
}

std::string rom_file_name(const ProjectDocument& project) {
  std::string stem = clean_file_stem(project.meta->name);
  // Trimming is only the test for a blank name; a stem with other text keeps its outer spaces.
  if (js::trim(stem).empty()) stem = "game";
  return stem + ".nes";
}

}  // namespace tw
