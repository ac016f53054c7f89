#pragma once
// One line of headless play output: the state after a frame as compact JSON.
#include <string>
#include <vector>

#include "core/game/play_types.h"

namespace tw::game {
class PlaySession;

struct FrameLineOptions {
  bool entities = false;  // adds "ents" and "bullets"
  bool report = false;    // adds "report", "header" and "footer"
};

// {"f","scene","t","players","vars","cam","popup",["ents","bullets"],"sounds","log",
//  ["report","header","footer"]}
std::string frame_line(long long frame, const PlaySession& session, const std::vector<std::string>& sounds,
                       const std::vector<PlayMessage>& log, const FrameLineOptions& options);
}  // namespace tw::game
