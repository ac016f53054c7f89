#pragma once
// The "ai" subcommands that live in their own files; ai.cpp dispatches to them.
#include <iosfwd>

#include "cli/cli.h"

namespace tw::cli {
// ai ref FILE... [--json]: the reference files as the assistant would attach them.
int run_ai_ref(Args& args, std::ostream& out, std::ostream& err);
}  // namespace tw::cli
