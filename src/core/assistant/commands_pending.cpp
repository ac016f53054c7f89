/*
 * Defines command registration functions with empty bodies, so calling one leaves the table passed
 * to it exactly as it was.
 */
#include "core/assistant/command_families.h"
namespace tw::commands {
void add_entity_commands(std::vector<CommandEntry>&) {}
void add_audio_commands(std::vector<CommandEntry>&) {}
void add_window_commands(std::vector<CommandEntry>&) {}
void add_variable_commands(std::vector<CommandEntry>&) {}
void add_player_commands(std::vector<CommandEntry>&) {}
}  // namespace tw::commands
