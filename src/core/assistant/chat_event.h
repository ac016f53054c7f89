#pragma once
// One event of a chat-completions stream (the JSON text after "data:"): the usage record and
// the delta it carries. ChatEventParser reads the text in one pass without building a document;
// for every text it yields exactly what chat_event_from_json gives for the parsed document
// (the last of duplicate keys wins; invalid JSON, or nesting deeper than kMaxJsonDepth, is no
// event).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.h"

namespace tw {
struct ChatToolPiece {
  long long index = 0;  // the slot: "index", or the position in the list
  std::string id;       // empty: the slot keeps its id
  std::string name;     // fragments to append
  std::string arguments;
  bool operator==(const ChatToolPiece&) const = default;
};

struct ChatEvent {
  std::optional<Json> usage;  // a "usage" object
  bool hasDelta = false;      // the first choice carries a "message" or a "delta" object
  std::string reasoning;      // non-empty: a reasoning delta
  std::string content;        // non-empty: a content delta
  std::vector<ChatToolPiece> calls;
  bool operator==(const ChatEvent&) const = default;
};

// From a parsed document; false when it is not an object (the line is no event).
bool chat_event_from_json(const Json& event, ChatEvent& out);

class ChatEventParser {
 public:
  enum class Fast { NoEvent, Event, Unsure };
  // Reads one event; false when the text is no event. Texts the one-pass reader leaves open
  // (a NUL byte, a number at the edge of the double range) go through the document parser.
  bool parse(std::string_view text, ChatEvent& out);
  // The one-pass reader alone (the fuzz target compares it with the document parser).
  Fast parseFast(std::string_view text, ChatEvent& out);

  // What one "message" or "delta" object holds; kept between events so that a long stream
  // reuses its buffers. The last of duplicate keys wins.
  struct DeltaSlots {
    bool reasoningContentIsText = false;
    enum class Reasoning { None, Text, Object } reasoningKind = Reasoning::None;
    bool reasoningObjectText = false;  // the object's "text" is a string
    bool contentIsText = false;
    std::string reasoningContent, reasoning, content;
    struct Piece {
      bool hasIndex = false, idIsText = false, function = false, nameIsText = false, argumentsIsText = false;
      long long index = 0;
      std::string id, name, arguments;
    };
    std::vector<Piece> pieces;  // one per object entry of "tool_calls", with its position
    std::vector<long long> positions;
    std::size_t count = 0;
  };

 private:
  DeltaSlots message_, delta_;
};
}  // namespace tw
