#pragma once
// The command table of the editor command language: one entry per command in the help order,
// and the runners over it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/command_context.h"

namespace tw {
// What a command's run receives: its argument tokens, the editor's context, the whole trimmed
// line and the line's text after the command name.
struct CommandCall {
  std::string name;  // the command's dotted name, also the label of its undo step
  const std::vector<std::string>& args;
  const CommandContext& ctx;
  std::string raw;
  std::string rawArgs;

  std::size_t size() const { return args.size(); }
  // The argument at i, or empty.
  const std::string& arg(std::size_t i) const;
};

using CommandOutput = std::vector<std::string>;

struct CommandEntry {
  std::string name;
  std::string usage;
  std::string desc;
  std::function<CommandOutput(const CommandCall&)> run;
};

// All 108 commands, in help order.
const std::vector<CommandEntry>& command_table();
const CommandEntry* find_command(std::string_view name);

struct CommandResult {
  bool ok = true;
  std::vector<std::string> lines;
  // The command the line resolved to (empty for a comment or an unknown command); for a script,
  // every resolved command in order.
  std::vector<std::string> commands;
};

// One line.
CommandResult run_command(std::string_view line, const CommandContext& ctx);
// Several lines; stops at the first failure (with "（已停止：后面的命令未执行）" when lines remain).
CommandResult run_script(std::string_view text, const CommandContext& ctx);

// The help command: the whole listing, or one command's two lines (refused when unknown).
std::vector<std::string> command_help(const std::vector<std::string>& args = {});
// "{usage} — {desc}" for every command except help, one per line.
std::string command_reference();
}  // namespace tw
