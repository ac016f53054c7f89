#pragma once
// The "ai" subcommands that live in their own files; ai.cpp dispatches to them.
#include <iosfwd>

#include "cli/cli.h"

namespace tw::cli {
// ai ref FILE... [--json]: the reference files as the assistant would attach them.
int run_ai_ref(Args& args, std::ostream& out, std::ostream& err);
}  // namespace tw::cli

#include "core/assistant/ai_settings.h"

namespace tw::cli {
// The settings of one run: the editor's, overridden by the TILWICK_AI_* variables.
struct AiRunSettings {
  AiSettings settings;
  int timeoutSeconds = 300;
};
AiRunSettings load_ai_run_settings();

// ai script PATH --entity ID|NAME [--scene ID] "request" [--save]
int run_ai_script(Args& args, std::ostream& out, std::ostream& err);
// ai music "description" [--kind bgm|sfx]
int run_ai_music(Args& args, std::ostream& out, std::ostream& err);
// ai cover PATH -o OUT.png
int run_ai_cover(Args& args, std::ostream& out, std::ostream& err);
}  // namespace tw::cli
