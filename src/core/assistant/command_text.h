#pragma once
// The editor command language's text rules: cutting a script into lines, a line into tokens,
// finding the command name, the raw text after the name, and on/off words.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
struct CommandEntry;

// Tokens of one line: white space separates; a ' or " stretch keeps its spaces (no escapes) and
// joins with what touches it (a"b c"d is "ab cd"); empty tokens are never produced.
std::vector<std::string> tokenize_command(std::string_view line);

// The command a line's tokens name: a dotted first token must be a full name; otherwise the
// longest of t0.t1.t2, t0.t1, t0 that exists. Exact and case-sensitive.
struct ResolvedCommand {
  const CommandEntry* entry = nullptr;  // null when not found
  std::size_t name_tokens = 0;          // how many tokens the name took
  const std::string& name() const;
};
ResolvedCommand resolve_command(const std::vector<std::string>& tokens);

// The line's text after its first k tokens, the white space before the next one included.
// Inside a quoted stretch a backslash also skips the character after it.
std::string raw_args_after(std::string_view line, std::size_t k);

// Pieces of a script: split at LF, CR LF and every ";" (quotes do not protect it), trimmed, empty
// ones dropped.
std::vector<std::string> split_script(std::string_view text);

// "on", "1", "true", "yes", "是", "开" → true; "off", "0", "false", "no", "否", "关" → false
// (ignoring case); anything else is refused.
bool switch_value(std::string_view word);
// The same words, without the refusal.
bool is_on_word(std::string_view word);
bool is_off_word(std::string_view word);

// Arguments from `from` on, joined by single spaces.
std::string join_args(const std::vector<std::string>& args, std::size_t from = 0, const char* sep = " ");
}  // namespace tw
