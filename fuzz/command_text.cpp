// Properties of the command line's text rules on any input: tokens are never empty, the raw text
// after k tokens is a suffix of the line and (without backslashes) tokenizes to the remaining
// tokens, a resolved name never takes more tokens than there are, and script pieces are trimmed
// and non-empty. Nothing may crash.
#include "core/assistant/command_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/assistant/command_table.h"
#include "core/util/jsnum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto tokens = tw::tokenize_command(line);
  for (const auto& t : tokens)
    if (t.empty()) std::abort();
  for (std::size_t k = 0; k <= tokens.size() + 1; ++k) {
    const std::string rest = tw::raw_args_after(line, k);
    if (rest.size() > line.size() || line.compare(line.size() - rest.size(), rest.size(), rest) != 0)
      std::abort();
    if (line.find('\\') == std::string::npos) {
      const auto after = tw::tokenize_command(rest);
      const std::size_t from = std::min(k, tokens.size());
      if (after != std::vector<std::string>(tokens.begin() + std::ptrdiff_t(from), tokens.end()))
        std::abort();
    }
  }
  const tw::ResolvedCommand found = tw::resolve_command(tokens);
  if (found.entry && (found.name_tokens == 0 || found.name_tokens > tokens.size())) std::abort();
  for (const auto& piece : tw::split_script(line))
    if (piece.empty() || piece != tw::js::trim(piece)) std::abort();
  return 0;
}
