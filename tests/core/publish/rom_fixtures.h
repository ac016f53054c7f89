#pragma once
// Small projects for the ROM tests: a new project whose first scene is resized and filled.
#include <string>

#include "core/model/builders.h"
#include "core/model/document.h"

namespace tw::testing_rom {

// A project (mode "topdown" or "platformer") whose first scene is cols x rows, every cell the
// first image, the spawn at (c, r); no entities and no window slots.
inline ProjectDocument shaped_project(int cols, int rows, int c = 2, int r = 10,
                                      const std::string& mode = "topdown") {
  CreateOptions options;
  options.mode = mode;
  ProjectDocument doc = create_project(options);
  SceneRecord& scene = doc.scenes[0].edit();
  scene.cols = cols;
  scene.rows = rows;
  scene.tiles = TileGrid(cols, rows, doc.assets.images.front()->id);
  scene.spawn = {c, r};
  scene.entities.clear();
  scene.ui.clear();
  scene.bgm.clear();
  doc.meta.edit().playerSetup.start = {};
  doc.activeSceneId = scene.id;
  return doc;
}

// Sets the size as a loaded file may (the editor's own resize keeps to smaller limits).
inline void set_size(ProjectDocument& doc, int cols, int rows) {
  SceneRecord& scene = doc.scenes[0].edit();
  scene.cols = cols;
  scene.rows = rows;
  scene.tiles = TileGrid(cols, rows, doc.assets.images.front()->id);
}

inline const SceneRecord& first_scene(const ProjectDocument& doc) {
  return *doc.scenes.front();
}

}  // namespace tw::testing_rom
