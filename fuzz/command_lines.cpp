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
#include "core/editing/edit_history.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/util/clock.h"

namespace {
// The editor's side: the one edit path (a labelled undo step per change) and the open scene.
struct Editor {
  tw::EditHistory edits;
  std::string open;
  tw::CommandContext context() {
    tw::CommandContext ctx;
    ctx.getProject = [this]() -> const tw::ProjectDocument& { return edits.document(); };
    ctx.apply = [this](const std::string& label, const std::function<void(tw::ProjectDocument&)>& change) {
      return edits.apply(label, change).has_value();
    };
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

  Editor editor{tw::EditHistory(base()), base().scenes.front()->id};
  const tw::CommandContext ctx = editor.context();
  const tw::CommandResult r = tw::run_command(line, ctx);
  const tw::ProjectDocument& doc = editor.edits.document();
  const tw::UndoHistory& steps = editor.edits.steps();
  // Cheap first: an untouched document still shares every record with the base.
  if (tw::same_document(base(), doc)) {
    if (steps.undo_size() != 0) std::abort();  // no empty steps
    return 0;
  }
  if (!r.ok) std::abort();  // a refusal changed the document
  const std::string before = tw::serialize_project(base());
  const std::string after = tw::serialize_project(doc);
  if (after == before) std::abort();  // a change nobody can see in the file
  {
    if (steps.undo_size() != 1) std::abort();
    editor.edits.undo();
    if (tw::serialize_project(editor.edits.document()) != before) std::abort();
    editor.edits.redo();
    if (tw::serialize_project(editor.edits.document()) != after) std::abort();
    const std::string loaded = tw::serialize_project(tw::load_project(after));
    if (tw::serialize_project(tw::load_project(loaded)) != loaded) std::abort();
  }
  return 0;
}
