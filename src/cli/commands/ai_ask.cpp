// tilwick-cli ai ask: the chat panel's request headless. The project file is the open project,
// every command one undo step of a real history; --save writes it back (also after a failure).
#include <optional>
#include <ostream>

#include "cli/commands/ai_subcommands.h"
#include "cli/commands/ai_support.h"
#include "cli/commands/headless_editor.h"
#include "core/assistant/agent.h"
#include "core/assistant/chat_client.h"
#include "core/assistant/chat_send.h"
#include "core/assistant/command_error.h"
#include "core/assistant/command_lookup.h"
#include "core/assistant/command_table.h"
#include "core/editing/document_identity.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/util/jsnum.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "platform/qt_http_client.h"

namespace tw::cli {
namespace {
const char* kAskUsage =
    "用法：tilwick-cli ai ask 工程文件 \"需求\" [--scene 场景] [--attach 文件]… [--save] [--dry-run]";

// The files as the panel attaches them: in order, failures reported and left out, the same
// name and size once, at most five.
std::vector<ReferenceFile> attach(const std::vector<std::string>& paths, std::ostream& err) {
  std::vector<ReferenceFile> attached;
  std::vector<std::string> messages;
  for (const std::string& path : paths) {
    // Only accepted files count towards the limit; failed and duplicate ones take no place. Once
    // it is reached, the next path ends the loop without being read.
    if (int(attached.size()) >= kMaxReferenceFiles) {
      messages.push_back("最多一次带 5 个参考文件，多出来的没有加进来。");
      break;
    }
    ReferenceFile f = read_reference_path(path);
    bool duplicate = false;
    // Compares name and size, not folder or content: a/x.png and b/x.png of 10 bytes each count as
    // one file.
    for (const auto& a : attached) duplicate = duplicate || (a.name == f.name && a.size == f.size);
    if (duplicate) continue;
    if (f.ok)
      attached.push_back(std::move(f));
    else
      messages.push_back(f.error);
  }
  std::string joined;
  for (std::size_t i = 0; i < messages.size(); ++i) joined += (i ? "；" : "") + messages[i];
  if (!joined.empty()) err << joined << "\n";
  return attached;
}

// Prints a run_commands step as one "›" line per command with its output, and a successful
// get_project as its name alone. Everything else, including a refused step or output that is not a
// JSON array, falls through to the "✗" line.
void print_step(std::ostream& out, const AgentStep& step) {
  if (step.name == "run_commands" && !step.refused) {
    const Json ran = try_parse_json(step.output);
    if (ran.is_array()) {
      for (const auto& entry : ran) {
        out << "› " << entry.value("command", "") << "\n";
        const std::string text = entry.value("output", "");
        if (!text.empty()) out << text << "\n";
      }
      return;
    }
  } else if (step.name == "get_project" && step.ok) {
    out << "› get_project\n";
    return;
  }
  out << "✗ " << step.output << "\n";
}

int run_ask(const Args& input, std::ostream& out, std::ostream& err) {
  // Drops the word "ask", so only the file and the request remain once the options are taken out.
  Args args(input.begin() + 1, input.end());
  const std::string scene = take_option(args, "--scene");
  const std::vector<std::string> attachPaths = take_all(args, "--attach");
  const bool save = take_flag(args, "--save");
  const bool dry = take_flag(args, "--dry-run");
  // An option that was not recognised is still in args, so it makes the count wrong and brings up
  // the usage.
  if (args.size() != 2) {
    err << kAskUsage << "\n";
    return 1;
  }
  const std::string path = args[0];
  const std::string text = js::trim(args[1]);
  std::optional<files::FileLock> lock;
  // Taken before the file is read and held until run_ask returns, so it covers the whole
  // conversation with the model and the final write. Without --save the file is only read and no
  // lock is taken.
  if (save) lock.emplace(lock_for_update(path));
  HeadlessEditor editor;
  editor.path = path;
  editor.doc = load_project(read_input(path));
  editor.doc.location = path;
  reserve_ids(editor.doc);
  // The state before any command runs; write_back compares against it and leaves the file alone
  // when nothing changed.
  const ProjectDocument loaded = editor.doc;
  CommandContext ctx = editor.context();
  if (!scene.empty()) {
    try {
      // The option is resolved to an index by lookup_scene, and the editor keeps the id of that
      // scene.
      editor.open_scene = editor.doc.scenes[lookup_scene(editor.doc, ctx, scene)]->id;
    } catch (const CommandError& e) {
      err << e.what() << "\n";
      return 1;
    }
  }
  // Returns true when there was nothing to write. A failed write is printed here and returned as
  // false, so the caller can still finish its own output before it ends with status 1.
  auto write_back = [&]() -> bool {
    if (!save || same_document(loaded, editor.doc)) return true;
    try {
      write_project(path, editor.doc);
      return true;
    } catch (const UserError& e) {
      err << e.what() << "\n";
      return false;
    }
  };

  const std::vector<ReferenceFile> attached = attach(attachPaths, err);
  // An empty request is fine as long as at least one file was attached successfully.
  if (text.empty() && attached.empty()) {
    err << kAskUsage << "\n";
    return 1;
  }
  // "/…" runs as a command script, without any model.
  if (!text.empty() && text[0] == '/') {
    // Tests the paths given, not the files accepted, so a script is refused even if every
    // attachment failed to load.
    if (!attachPaths.empty()) {
      err << kSlashWithAttachmentsText << "\n";
      return 1;
    }
    const CommandResult r = run_script(text.substr(1), ctx);
    for (const auto& line : r.lines) out << line << "\n";
    if (r.lines.empty()) out << "（无输出）\n";
    // Written before r.ok is looked at: the changes a script made before it failed are saved too.
    // With the call inside the && below, a failed script would skip the write.
    const bool wrote = write_back();
    return r.ok && wrote ? 0 : 1;
  }

  AiRun run = load_ai_run();
  const ChatSend send = chat_send(text, attached);
  // Stops before any request is sent if pictures are attached and the model cannot read them.
  if (!send.images.empty() && !supports_vision(run.settings)) {
    err << images_unreadable_text(js::trim(run.settings.model)) << "\n";
    return 1;
  }
  AgentRequest request;
  request.text = send.modelText;
  request.images = send.images;
  request.timeoutSeconds = run.timeoutSeconds;
  if (dry) {
    AiSettings s = run.settings;
    if (s.apiKey.empty()) s.apiKey = "-";  // the address and body do not depend on it
    ChatOptions o;
    o.tools = agent_tools();
    o.onDelta = [](ChatDeltaKind, const std::string&) {};
    const HttpRequest r = chat_http_request(s, agent_messages(ctx, request), o);
    out << "POST " << r.url << "\n" << dump_json(parse_json(r.body), 2) << "\n";
    return 0;
  }

  platform::QtHttpClient http;
  AgentEvents events;
  // Flushed each time, so progress shows at once even when the output is a pipe.
  events.onRound = [&out](int n) { out << "第 " << n << " 轮\n" << std::flush; };
  events.onToolEnd = [&out](const AgentStep& step) {
    print_step(out, step);
    out << std::flush;
  };
  std::optional<AgentResult> result;
  std::shared_ptr<AgentRun> agent;
  bool stopped = false;
  auto ask = [&](const AgentRequest& r) {
    // Needed for the second call: with the old result still there, the wait would end at once and
    // report the first answer.
    result.reset();
    agent = run_agent(http, ctx, run.settings, r, events, [&](const AgentResult& res) { result = res; });
    stopped = wait_interruptible([&] { return result.has_value(); }, [&] { agent->cancel(); });
  };
  ask(request);
  std::string notePrefix;
  // Not tried after Ctrl+C, since the user has already asked to stop.
  if (!stopped && retry_without_images(*result, !request.images.empty())) {
    // The model refused the pictures before anything ran: once more with the text only.
    const std::string note = no_image_note(js::trim(run.settings.model));
    AgentRequest textOnly = request;
    // The retry sends the same text plus a note that the pictures are missing; the same note is
    // put in front of the reply, so the user sees it too.
    textOnly.images.clear();
    textOnly.text += "\n" + note;
    ask(textOnly);
    notePrefix = note + "\n";
  }
  // Comes before the checks for a stop or an error, so commands that ran before either one are
  // still saved.
  const bool wrote = write_back();
  if (stopped) {
    err << kStoppedText << "\n";
    return 1;
  }
  if (!result->ok) {
    err << result->error << "\n";
    return 1;
  }
  out << "AI：" << notePrefix << result->reply << "\n";
  // A good reply still ends with status 1 if the project could not be written.
  return wrote ? 0 : 1;
}

AiRegistrar ask_command{{"ask", run_ask}};
}  // namespace
}  // namespace tw::cli
