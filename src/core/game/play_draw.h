#pragma once
// Drawing a play-test frame on the 256 × 240 surface: backdrop, the map cells in view (animated
// tiles by the global tick), entities, players (blinking while hurt, marked when two play),
// bullets, the scene's windows and the hearts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/drawing.h"
#include "core/model/raster.h"

namespace tw::game {
class PlayTest;

class PlayPainter {
 public:
  PlayPainter();
  ~PlayPainter();
  // Draws the frame into surface (resized to 256 × 240 when needed).
  void draw(Raster& surface, const PlayTest& test);

 private:
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace tw::game
