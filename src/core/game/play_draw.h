#pragma once
// Drawing a play-test frame on the 256 × 240 surface: backdrop, the map cells in view (animated
// tiles by the global tick), entities, players (blinking while hurt, marked when two play),
// bullets, the scene's windows and the hearts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/drawing.h"
#include "core/model/raster.h"

namespace tw::game {
class PlayTest;

// What the window layer gets from the play-test.
struct PlayWindowsInput {
  int origin_x = 0, origin_y = 0;
  const std::vector<std::pair<std::string, int>>* variables = nullptr;
  bool popup_open = false;
  std::string popup_ui, popup_text;
  int popup_selection = 0;
  bool hearts = false;
};
// The scene's windows and the open pop-up; installed by whoever draws windows.
using PlayWindowsDrawer =
    std::function<void(Raster&, const ProjectDocument&, const SceneRecord&, const PlayWindowsInput&)>;

class PlayPainter {
 public:
  PlayPainter();
  ~PlayPainter();
  void set_windows_drawer(PlayWindowsDrawer drawer) { windows_ = std::move(drawer); }
  // Draws the frame into surface (resized to 256 × 240 when needed).
  void draw(Raster& surface, const PlayTest& test);

 private:
  struct Cache;
  std::unique_ptr<Cache> cache_;
  PlayWindowsDrawer windows_;
};

}  // namespace tw::game
