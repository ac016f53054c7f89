/*
 * Cuts command text in stages: split_script yields lines, tokenize_command yields the words of one
 * line, and resolve_command matches the leading words against the table. raw_args_after then walks
 * the same line again to find where the arguments start in the untouched text. It relies on
 * space_at and is_quote just as the tokenizer does, since both must agree on where a token ends.
 * The switch words are compared through in_words.
 */
#include "core/assistant/command_text.h"

#include <array>

#include "core/assistant/command_error.h"
#include "core/assistant/command_table.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// Byte length of the white-space character at i (the script engine's \s set), or 0.
std::size_t space_at(std::string_view s, std::size_t i) {
  // Plain char may be signed, so without the cast bytes from 0x80 up could be negative and pass
  // for ASCII below.
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c < 0x80) return 0;
  char32_t cp = 0;
  std::size_t len = 0;
  if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
    cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
    len = 2;
  } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
    // The ideographic space is the bytes E3 80 80: 3 shifted left by 12 gives 0x3000, so the
    // result is 3 bytes.
    cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
         (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    len = 3;
  } else {
    // Four-byte characters, stray continuation bytes and sequences cut off by the end of the text
    // count as ordinary content; the white space tested below needs at most three bytes.
    return 0;
  }
  const bool space = cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
                     cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
  return space ? len : 0;
}

bool is_quote(char c) {
  return c == '"' || c == '\'';
}

// Only the word is lowered, so the list entries must be written in lower case.
bool in_words(std::string_view word, std::initializer_list<std::string_view> words) {
  const std::string lower = js::ascii_lower(word);
  for (auto w : words)
    if (lower == w) return true;
  return false;
}
}  // namespace

std::vector<std::string> tokenize_command(std::string_view line) {
  std::vector<std::string> tokens;
  std::string current;
  bool has = false;  // a token is open (it may still be empty after "")
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::size_t sp = space_at(line, i)) {
      if (has && !current.empty()) tokens.push_back(std::move(current));
      // The string may just have been moved from; clear() gives it a known empty state before
      // reuse.
      current.clear();
      has = false;
      i += sp;
      continue;
    }
    has = true;
    const char c = line[i];
    if (is_quote(c)) {
      // Only the same quote character closes the stretch, so "it's" in double quotes keeps its
      // apostrophe. Without a closing quote, the stretch runs to the end of the line.
      const std::size_t end = line.find(c, i + 1);
      const std::size_t stop = end == std::string_view::npos ? line.size() : end;
      current.append(line.substr(i + 1, stop - i - 1));
      i = end == std::string_view::npos ? line.size() : end + 1;
      continue;
    }
    current.push_back(c);
    ++i;
  }
  if (has && !current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

const std::string& ResolvedCommand::name() const {
  static const std::string none;
  return entry ? entry->name : none;
}

ResolvedCommand resolve_command(const std::vector<std::string>& tokens) {
  if (tokens.empty()) return {};
  if (tokens[0].find('.') != std::string::npos) {
    const CommandEntry* e = find_command(tokens[0]);
    return e ? ResolvedCommand{e, 1} : ResolvedCommand{};
  }
  // Longer names go first so that a short name does not swallow part of a long one. For "audio bgm
  // off", audio.bgm.off is not found, audio.bgm is, and "off" remains an argument.
  if (tokens.size() >= 3)
    if (const CommandEntry* e = find_command(tokens[0] + "." + tokens[1] + "." + tokens[2])) return {e, 3};
  if (tokens.size() >= 2)
    if (const CommandEntry* e = find_command(tokens[0] + "." + tokens[1])) return {e, 2};
  if (const CommandEntry* e = find_command(tokens[0])) return {e, 1};
  return {};
}

// For the line audio bgm "My  Song" and k = 2, the walk stops right after bgm, so the result keeps
// the space, the quotes and both inner blanks.
std::string raw_args_after(std::string_view line, std::size_t k) {
  std::size_t i = 0;
  std::size_t skipped = 0;
  while (skipped < k && i < line.size()) {
    while (i < line.size())
      if (std::size_t sp = space_at(line, i))
        i += sp;
      else
        break;
    if (i >= line.size()) break;
    // A token made only of empty quotes is not counted, because tokenize_command drops it;
    // counting it would end the walk one token too early.
    bool content = false;
    while (i < line.size() && !space_at(line, i)) {
      const char c = line[i];
      if (is_quote(c)) {
        ++i;
        while (i < line.size() && line[i] != c) {
          content = true;
          i += line[i] == '\\' ? 2 : 1;
        }
        if (i < line.size()) ++i;
        // The two-byte step over a backslash can pass the end of the line, so the position is
        // pulled back.
        if (i > line.size()) i = line.size();
      } else {
        content = true;
        ++i;
      }
    }
    if (content) ++skipped;
  }
  return std::string(line.substr(std::min(i, line.size())));
}

std::vector<std::string> split_script(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // The loop runs one step past the last character so that a final piece without a separator is
  // also stored.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != ';') continue;
    std::string piece = js::trim(text.substr(start, i - start));  // also drops the CR of CR LF
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = i + 1;
  }
  return pieces;
}

bool is_on_word(std::string_view word) {
  return in_words(word, {"on", "1", "true", "yes", "是", "开"});
}
bool is_off_word(std::string_view word) {
  return in_words(word, {"off", "0", "false", "no", "否", "关"});
}

// An empty word is in neither list, so a missing argument is refused as well.
bool switch_value(std::string_view word) {
  if (is_on_word(word)) return true;
  if (is_off_word(word)) return false;
  throw CommandError("需要一个开关值（on / off），收到「" + std::string(word) + "」");
}

std::string join_args(const std::vector<std::string>& args, std::size_t from, const char* sep) {
  std::string out;
  for (std::size_t i = from; i < args.size(); ++i) {
    if (i > from) out += sep;
    out += args[i];
  }
  return out;
}
}  // namespace tw
