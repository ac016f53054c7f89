#pragma once
// Built-in music and sound: templates and the five default sounds of a new project.
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
// au_demo_bgm, au_demo_battle, au_demo_dungeon, au_demo_jump, au_demo_coin, in this order.
std::vector<AudioRecord> default_sounds();
}  // namespace tw
