#pragma once
// Publishing a scene as an iNES file (mapper 0): the encoders, every cartridge limit in a fixed
// order, the engine, the 32 KB PRG image and a build log in the user's words. Pure and
// deterministic; a violated limit throws UserError with its one message.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {

struct BuildOptions {
  std::string sceneId;  // the scene with this id, else the active scene, else the first
};

// Where the tables went (informative only).
struct RomLayoutSummary {
  int codeStart = 0x8000, codeLength = 0;
  int mapStart = 0xA000, mapLength = 0;
  int attributeStart = 0xC000, attributeLength = 0;
  int solidStart = 0xC400, solidLength = 0;
  int animationStart = 0xC800, animationCount = 0;
  int shooterStart = 0xC840, shooterCount = 0;
  int popupStart = 0xC880, popupCount = 0, popupLength = 0;
  int entityStart = 0xD000, entityCount = 0;
  int variableStart = 0xD780, variableCount = 0;
  int actionStart = 0xD7A0, actionCount = 0;
  int chrStart = 0xD800;
  int audioStart = 0xF800, audioLength = 0;  // 0 without audio
  int paletteStart = 0xFF00;
  int nmi = 0, reset = 0, irq = 0;
};

struct BuildResult {
  std::vector<std::uint8_t> bytes;  // header + PRG
  std::vector<std::string> log;
  std::string sceneId, sceneName;
  int codeLength = 0;
  int startX = 0, startY = 0;    // the player's start on screen, in pixels
  int cameraX = 0, cameraY = 0;  // the initial camera, in map pixels
  RomLayoutSummary layout;
};

BuildResult build_rom(const ProjectDocument& project, const BuildOptions& options = {});

// The scene build_rom publishes for these options; throws UserError "工程里没有场景，无法发布".
const SceneRecord& publish_scene(const ProjectDocument& project, const std::string& scene_id);

// A file-name stem from a user's text: \ / : * ? " < > | and control characters become "_",
// the result is cut to 40 characters (code points); "." and ".." become "_" too.
std::string clean_file_stem(const std::string& text);

// The .nes file name of a project: its cleaned name (or "game") + ".nes".
std::string rom_file_name(const ProjectDocument& project);

}  // namespace tw
