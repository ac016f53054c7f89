/*
 * Joins the data lines of a streamed reply into one assistant message. feed() keeps all bytes in
 * raw_ and hands each completed line to line(), which parses it, passes text deltas to the
 * listener and adds them to the running totals. finish() comes last: it reads an unterminated line
 * and builds the message from those totals.
 */
#include "core/assistant/chat_stream.h"

#include <utility>

#include "core/util/jsnum.h"

namespace tw {
ChatStreamReader::ChatStreamReader(ChatDeltaListener listener) : listener_(std::move(listener)) {}

void ChatStreamReader::feed(std::string_view bytes) {
  raw_.append(bytes);
  for (std::size_t lf; (lf = raw_.find('\n', lineStart_)) != std::string::npos; lineStart_ = lf + 1)
    line(std::string_view(raw_).substr(lineStart_, lf - lineStart_));
}

void ChatStreamReader::line(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  text = js::trim_view(text);
  if (text.substr(0, 5) != "data:") return;
  std::string_view data = js::trim_view(text.substr(5));
  if (data.empty() || data == "[DONE]") return;
  if (!parser_.parse(data, event_)) return;
  // A later usage record replaces an earlier one; an event without one leaves it alone.
  if (event_.usage) usage_ = std::move(event_.usage);
  if (!event_.hasDelta) return;
  if (!event_.reasoning.empty()) {
    reasoning_ += event_.reasoning;
    if (listener_) listener_(ChatDeltaKind::Reasoning, event_.reasoning);
  }
  if (!event_.content.empty()) {
    content_ += event_.content;
    if (listener_) listener_(ChatDeltaKind::Content, event_.content);
  }
  // Fragments are appended in place: a long argument text never gets copied per piece.
  for (const ChatToolPiece& piece : event_.calls) {
    CallSlot& s = calls_[piece.index];
    // The id is replaced, not joined, and an empty one changes nothing; a name sent as "re" and
    // "ad" ends up as "read".
    if (!piece.id.empty()) s.id = piece.id;
    s.name += piece.name;
    s.arguments += piece.arguments;
  }
}

std::optional<Json> ChatStreamReader::finish() {
  if (lineStart_ < raw_.size()) {
    line(std::string_view(raw_).substr(lineStart_));
    lineStart_ = raw_.size();
  }
  if (content_.empty() && reasoning_.empty() && calls_.empty()) return std::nullopt;
  Json m = Json::object();
  m["role"] = "assistant";
  m["content"] = content_.empty() ? Json(nullptr) : Json(content_);
  if (!reasoning_.empty()) m["reasoning_content"] = reasoning_;
  if (!calls_.empty()) {
    Json list = Json::array();
    // The map yields slots in ascending index order, whatever order they arrived in.
    for (auto& [index, call] : calls_)
      list.push_back(Json{{"id", call.id},
                          {"type", "function"},
                          {"function", Json{{"name", call.name}, {"arguments", call.arguments}}}});
    m["tool_calls"] = std::move(list);
  }
  return m;
}
}  // namespace tw
