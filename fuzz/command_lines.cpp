// Generated command lines on a small project: a command of the table chosen by the first byte,
// its arguments cut from the rest. Whatever the line, nothing crashes, a refused line leaves the
// document as it was, a changed one is one undo step that gives the document back, and the
// result saves and loads to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/assistant/command_table.h"
#include "core/editing/document_identity.h"
#include "core/editing/undo_history.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/util/clock.h"

namespace {
struct Editor {
  tw::ProjectDocument doc;
  tw::UndoHistory history;
  std::string open;
  tw::CommandContext context() {
    tw::CommandContext ctx;
    ctx.getProject = [this]() -> const tw::ProjectDocument& { return doc; };
    ctx.setProject = [this](tw::ProjectDocument next) {
      if (history.install(doc, next)) doc = std::move(next);
    };
    ctx.pushUndo = [this] { history.begin_edit(doc); };
    ctx.getSceneId = [this]() -> std::optional<std::string> { return open; };
    ctx.selectScene = [this](const std::string& id) { open = id; };
    ctx.action = [](const std::string&, const tw::Json&) {};
    return ctx;
  }
};

const tw::ProjectDocument& base() {
  static tw::FixedClock clock(1767139200123);
  static const tw::ProjectDocument doc = [] {
    tw::set_app_clock(&clock);
    tw::CreateOptions options;
    options.players = 2;
    return tw::load_project(tw::serialize_project(tw::create_project(options)));
  }();
  return doc;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& table = tw::command_table();
  const tw::CommandEntry& entry = table[data[0] % table.size()];
  if (entry.name == "undo" || entry.name == "redo") return 0;
  std::string line = entry.name;
  for (std::size_t i = 1; i < size; ++i) line += data[i] == 0 ? ' ' : char(data[i]);
  if (line.find('\n') != std::string::npos) return 0;  // one line, not a script

  Editor editor{base(), {}, base().scenes.front()->id};
  const tw::CommandContext ctx = editor.context();
  const tw::CommandResult r = tw::run_command(line, ctx);
  if (editor.history.has_pending()) std::abort();
  // Cheap first: an untouched document still shares every record with the base.
  if (tw::same_document(base(), editor.doc)) {
    if (editor.history.undo_size() != 0) std::abort();  // no empty steps
    return 0;
  }
  if (!r.ok) std::abort();  // a refusal changed the document
  const std::string before = tw::serialize_project(base());
  const std::string after = tw::serialize_project(editor.doc);
  if (after == before) std::abort();  // a change nobody can see in the file
  {
    if (editor.history.undo_size() != 1) std::abort();
    editor.doc = *editor.history.undo(editor.doc);
    if (tw::serialize_project(editor.doc) != before) std::abort();
    editor.doc = *editor.history.redo(editor.doc);
    const std::string loaded = tw::serialize_project(tw::load_project(after));
    if (tw::serialize_project(tw::load_project(loaded)) != loaded) std::abort();
  }
  return 0;
}
