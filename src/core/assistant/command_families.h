/*
 * Each function appends its family's entries to the table it is given; build_table calls them in
 * the order declared here and adds help last, so this order becomes the listing order and also
 * decides which entry the name index keeps if two share a name.
 */
#pragma once
// The families of the command table, each in its own file, added in help order.
#include <vector>

#include "core/assistant/command_table.h"

namespace tw::commands {
void add_project_commands(std::vector<CommandEntry>& table);
void add_scene_commands(std::vector<CommandEntry>& table);
void add_tile_commands(std::vector<CommandEntry>& table);
void add_image_commands(std::vector<CommandEntry>& table);
void add_animation_commands(std::vector<CommandEntry>& table);
void add_sprite_commands(std::vector<CommandEntry>& table);
void add_entity_commands(std::vector<CommandEntry>& table);
void add_audio_commands(std::vector<CommandEntry>& table);
void add_window_commands(std::vector<CommandEntry>& table);
void add_variable_commands(std::vector<CommandEntry>& table);
void add_palette_commands(std::vector<CommandEntry>& table);
void add_player_commands(std::vector<CommandEntry>& table);
void add_editor_commands(std::vector<CommandEntry>& table);
}  // namespace tw::commands
