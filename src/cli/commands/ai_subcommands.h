#pragma once
// The "ai" subcommands that live in their own files; ai.cpp dispatches to them.
#include <iosfwd>

#include "cli/cli.h"
#include "core/assistant/reference_file.h"

namespace tw::cli {
// ai ref FILE... [--json]: the reference files as the assistant would attach them.
int run_ai_ref(Args& args, std::ostream& out, std::ostream& err);
// One file read as the assistant attaches it (its failure in the result, never thrown).
ReferenceFile read_reference_path(const std::string& path);
}  // namespace tw::cli

