// tilwick-cli cmd: runs editor command lines on a project file, exactly like a "/" message in the
// editor's chat box, with a real undo history; --save writes the file back when a command changed it.
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands/headless_editor.h"
#include "core/assistant/command_error.h"
#include "core/assistant/command_lookup.h"
#include "core/assistant/command_table.h"
#include "core/editing/document_identity.h"
#include "core/editing/undo_history.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/record_deletes.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {

// Joins all command texts into one script, runs it on a project held in memory, and writes the
// project back if it differs from what was loaded. The commands reach the document through a
// context made from the editor object, so that object must stay in place while they run. Command
// output goes to stdout even when the script fails.
const char* kUsage =
    "cmd 工程文件 -e 命令 [-e 命令…] [-f 脚本] [--scene 场景] [--save]  运行编辑器命令（与聊天框里的 / "
    "命令相同）";
const char* kUsageLine =
    "用法：tilwick-cli cmd 工程文件 -e 命令 [-e 命令…] [-f 脚本] [--scene 场景] [--save]";

struct Options {
  std::string path;
  std::vector<std::string> script;  // -e texts and -f file contents, in the order given
  std::string scene;
  bool save = false;
};

// Gives nothing for a wrong set of arguments, which the caller answers with the usage line, but
// throws when an option lacks its value. A single pass keeps repeated -e and -f in the order
// typed.
std::optional<Options> parse(const Args& args) {
  Options o;
  bool any_script = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    // This test is what keeps every args[++i] below within the list.
    if ((a == "-e" || a == "-f" || a == "--scene") && !has_value) throw UserError("选项 " + a + " 缺少取值");
    if (a == "-e") {
      o.script.push_back(args[++i]);
      any_script = true;
    } else if (a == "-f") {
      // The script file is read during parsing, before the project is locked or loaded.
      o.script.push_back(read_input(args[++i]));
      any_script = true;
    } else if (a == "--scene") {
      o.scene = args[++i];
    } else if (a == "--save") {
      o.save = true;
    } else if (o.path.empty()) {
      o.path = a;
    } else {
      return std::nullopt;
    }
  }
  if (o.path.empty() || !any_script) return std::nullopt;
  return o;
}

int run_cmd(const Args& args, std::ostream& out, std::ostream& err) {
  const std::optional<Options> options = parse(args);
  if (!options) {
    err << kUsageLine << "\n";
    return 1;
  }
  std::optional<files::FileLock> lock;
  if (options->save) lock.emplace(lock_for_update(options->path));
  HeadlessEditor editor;
  editor.path = options->path;
  editor.doc = load_project(read_input(options->path));
  editor.doc.location = options->path;
  reserve_ids(editor.doc);
  // Copied after the location is set and ids are reserved, so that neither step counts as a change
  // when deciding whether to save.
  const ProjectDocument loaded = editor.doc;
  CommandContext ctx = editor.context();
  if (!options->scene.empty()) {
    try {
      // The lookup yields an index into the scenes; the id is what gets stored.
      editor.open_scene = editor.doc.scenes[lookup_scene(editor.doc, ctx, options->scene)]->id;
    } catch (const CommandError& e) {
      err << e.what() << "\n";
      return 1;
    }
  }
  std::string text;
  // The added newline keeps pieces apart: -e a -e b becomes two lines, not ab.
  for (const auto& piece : options->script) text += piece + "\n";
  const CommandResult result = run_script(text, ctx);
  for (const auto& line : result.lines) out << line << "\n";
  int status = result.ok ? 0 : 1;
  // Depends on a difference, not on success: changes that remain after a failed script are still
  // written, with status 1. An unchanged document leaves the file untouched.
  if (options->save && !same_document(loaded, editor.doc)) {
    try {
      write_project(options->path, editor.doc);
    } catch (const UserError& e) {
      err << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}

Registrar reg{{"cmd", kUsage, run_cmd}};
}  // namespace
}  // namespace tw::cli
