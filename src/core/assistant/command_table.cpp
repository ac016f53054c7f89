/*
 * Holds the command table, built once on first use, and runs text against it. A line is trimmed,
 * cut into tokens and resolved to an entry by its leading tokens; the entry's run gets the
 * remaining ones, and its exceptions are turned into a failed result. Scripts feed their pieces
 * through the same path one at a time. Help and reference texts are produced from the same
 * entries.
 */
#include "core/assistant/command_table.h"

#include <exception>
#include <unordered_map>

#include "core/assistant/command_error.h"
#include "core/assistant/command_families.h"
#include "core/assistant/command_text.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
constexpr std::size_t kUsageWidth = 38;

// Nothing called here may reach table(), because re-entering the initialisation of a
// function-local static is undefined. The help entry does so only later, when it is run.
std::vector<CommandEntry> build_table() {
  std::vector<CommandEntry> t;
  commands::add_project_commands(t);
  commands::add_scene_commands(t);
  commands::add_tile_commands(t);
  commands::add_image_commands(t);
  commands::add_animation_commands(t);
  commands::add_sprite_commands(t);
  commands::add_entity_commands(t);
  commands::add_audio_commands(t);
  commands::add_window_commands(t);
  commands::add_variable_commands(t);
  commands::add_palette_commands(t);
  commands::add_player_commands(t);
  commands::add_editor_commands(t);
  t.push_back({"help", "help [命令]", "列出所有命令",
               [](const CommandCall& call) { return command_help(call.args); }});
  return t;
}

// Member order matters: by_name is initialised from entries, and holds views of their names and
// pointers to them. Changing entries afterwards, or copying a Table, would leave the index
// pointing at the wrong storage. For a repeated name, emplace keeps the first entry.
struct Table {
  std::vector<CommandEntry> entries = build_table();
  std::unordered_map<std::string_view, const CommandEntry*> by_name = [this] {
    std::unordered_map<std::string_view, const CommandEntry*> m;
    for (const auto& e : entries) m.emplace(e.name, &e);
    return m;
  }();
};
const Table& table() {
  static const Table t;
  return t;
}
}  // namespace

const std::string& CommandCall::arg(std::size_t i) const {
  // A static empty string, so the returned reference stays valid for an index past the end.
  static const std::string none;
  return i < args.size() ? args[i] : none;
}

const std::vector<CommandEntry>& command_table() {
  return table().entries;
}

const CommandEntry* find_command(std::string_view name) {
  const auto& m = table().by_name;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

CommandResult run_command(std::string_view line_in, const CommandContext& ctx) {
  const std::string line = js::trim(line_in);
  if (line.empty() || line[0] == '#') return {};
  std::vector<std::string> tokens = tokenize_command(line);
  const ResolvedCommand found = resolve_command(tokens);
  if (!found.entry) {
    // A line holding nothing but empty quotes yields no tokens, hence the check before tokens[0].
    return {false,
            {"✗ 未知命令「" + (tokens.empty() ? std::string() : tokens[0]) + "」，输入 help 查看全部命令"},
            {}};
  }
  CommandResult result;
  // Recorded before the run, so a command that fails is still reported as resolved.
  result.commands.push_back(found.entry->name);
  // CommandCall stores only a reference to the arguments, so they need a local that outlives the
  // run. For "audio new Tune bgm" the name takes 2 tokens, leaving "Tune" and "bgm".
  const std::vector<std::string> args(tokens.begin() + std::ptrdiff_t(found.name_tokens), tokens.end());
  CommandCall call{found.entry->name, args, ctx, line, raw_args_after(line, found.name_tokens)};
  try {
    for (auto& out : found.entry->run(call))
      if (!out.empty()) result.lines.push_back(std::move(out));
  } catch (const CommandError& e) {
    result.ok = false;
    result.lines = {"✗ " + std::string(e.what())};
  } catch (const std::exception& e) {
    result.ok = false;
    const std::string what = e.what();
    result.lines = {"✗ " + (what.empty() ? std::string("命令执行失败") : what)};
  }
  return result;
}

CommandResult run_script(std::string_view text, const CommandContext& ctx) {
  CommandResult all;
  const std::vector<std::string> pieces = split_script(text);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    CommandResult one = run_command(pieces[i], ctx);
    // Output of the failing piece is kept too, and the effects of earlier pieces are not undone
    // here.
    for (auto& l : one.lines) all.lines.push_back(std::move(l));
    for (auto& c : one.commands) all.commands.push_back(std::move(c));
    if (!one.ok) {
      all.ok = false;
      if (i + 1 < pieces.size()) all.lines.push_back("（已停止：后面的命令未执行）");
      break;
    }
  }
  return all;
}

std::vector<std::string> command_help(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::vector<std::string> lines{"编辑器 CLI · 所有操作都可以写成命令（AI 走的是同一套）"};
    for (const auto& e : command_table()) {
      if (e.name == "help") continue;
      std::string usage = e.usage;
      // Padding counts code points because usages contain Chinese text, where bytes would
      // overstate the length. "grid <on|off>" has 13, so 25 spaces follow.
      const std::size_t n = js::code_points(usage);
      if (n < kUsageWidth) usage.append(kUsageWidth - n, ' ');
      lines.push_back("  " + usage + " " + e.desc);
    }
    lines.push_back("多条命令用 ; 或换行分隔；参数含空格时用引号包起来。");
    return lines;
  }
  const CommandEntry* e = find_command(args[0]);
  const std::string joined = join_args(args);
  if (!e) e = find_command(joined);
  if (!e) throw CommandError("没有命令「" + joined + "」");
  return {e->name + " — " + e->desc, "用法：" + e->usage};
}

std::string command_reference() {
  std::string out;
  for (const auto& e : command_table()) {
    if (e.name == "help") continue;
    if (!out.empty()) out += '\n';
    out += e.usage + " — " + e.desc;
  }
  return out;
}
}  // namespace tw
