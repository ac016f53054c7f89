// Property: any text either fails to parse with a message and a line, or parses to a program
// whose printed form parses again to the same tree and prints identically. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/game/script_parser.h"
#include "core/game/script_printer.h"
#include "core/game/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tw::game::ScriptParse first = tw::game::parse_script(text);
  if (!first.ok) {
    if (first.message.empty() || first.line < 1) std::abort();
    return 0;
  }
  std::string printed = tw::game::print_program(first.program);
  tw::game::ScriptParse second = tw::game::parse_script(printed);
  if (!second.ok) std::abort();
  if (tw::game::print_program(second.program) != printed) std::abort();
  tw::game::ScriptParse third = tw::game::parse_script(tw::game::print_program(second.program));
  if (tw::game::dump_program(third.program) != tw::game::dump_program(second.program)) std::abort();
  // Running with no host at all must end, wait or fail, never misbehave.
  tw::game::ScriptRun run(std::make_shared<const tw::game::ScriptProgram>(first.program), {});
  for (int i = 0; i < 1000 && !run.finished(); ++i) run.resume();
  return 0;
}
