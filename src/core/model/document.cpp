/*
 * Gives a player its starting name, mark and keys: index 1 is 2P, and any other index gives 1P.
 */
#include "core/model/document.h"

namespace tw {
PlayerRecord PlayerRecord::defaults(int index) {
  PlayerRecord p;
  if (index == 1) {
    p.name = "2P";
    p.mark = "#ffab3c";
    p.keys = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Comma", "Period"};
  } else {
    p.name = "1P";
    p.mark = "#f8f8f8";
    p.keys = {"KeyA", "KeyD", "KeyW", "KeyS", "KeyJ", "KeyK"};
  }
  return p;
}
}  // namespace tw
