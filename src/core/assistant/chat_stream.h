#pragma once
// Reads a chat-completions event stream: bytes are cut at LF before any decoding, so a character
// or a "data:" split across pieces is never damaged; tool-call fragments are joined in slots
// keyed by their index.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/assistant/chat_event.h"
#include "core/util/json.h"

namespace tw {
enum class ChatDeltaKind { Reasoning, Content };
using ChatDeltaListener = std::function<void(ChatDeltaKind kind, const std::string& text)>;

class ChatStreamReader {
 public:
  explicit ChatStreamReader(ChatDeltaListener listener = {});
  // Feeds the next piece of the body (any cut).
  void feed(std::string_view bytes);
  // Ends the stream (reads a last line without LF). Returns the assistant message, or nothing
  // when it has neither content, tool calls nor reasoning.
  std::optional<Json> finish();
  const std::optional<Json>& usage() const { return usage_; }
  // The whole body as received.
  const std::string& raw() const { return raw_; }

 private:
  void line(std::string_view text);

  ChatDeltaListener listener_;
  std::string raw_;
  std::size_t lineStart_ = 0;
  std::string content_;
  std::string reasoning_;
  struct CallSlot {
    std::string id, name, arguments;
  };
  std::map<long long, CallSlot> calls_;
  std::optional<Json> usage_;
  ChatEventParser parser_;
  ChatEvent event_;
};
}  // namespace tw
