// The chat-completions event-stream reader on any bytes: whatever the cut of the body into
// pieces (all at once, byte by byte, or pieces sized by the input), the deltas passed on and the
// finished message are the same, and nothing crashes. The one-pass event reader agrees with
// the document parser on every line of the body (and on the body as one text).
#include "core/assistant/chat_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/assistant/chat_event.h"

namespace {
struct Run {
  std::string deltas;
  std::string message;
};

template <class Cut>
Run read(std::string_view body, Cut cut) {
  Run run;
  tw::ChatStreamReader reader([&](tw::ChatDeltaKind kind, const std::string& text) {
    run.deltas += kind == tw::ChatDeltaKind::Reasoning ? 'R' : 'C';
    run.deltas += text;
    run.deltas += '\0';
  });
  std::size_t at = 0, i = 0;
  while (at < body.size()) {
    const std::size_t n = std::min(body.size() - at, cut(i++));
    reader.feed(body.substr(at, n));
    at += n;
  }
  if (auto m = reader.finish()) run.message = m->dump();
  if (reader.raw() != body) std::abort();
  return run;
}

void same_as_document(std::string_view text) {
  static tw::ChatEventParser parser;
  tw::ChatEvent fast, slow;
  const auto verdict = parser.parseFast(text, fast);
  if (verdict == tw::ChatEventParser::Fast::Unsure) return;
  const bool event = tw::chat_event_from_json(tw::try_parse_json(text), slow);
  if (event != (verdict == tw::ChatEventParser::Fast::Event)) std::abort();
  if (event && !(fast == slow)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte seeds the piece sizes; the rest is the body.
  const unsigned seed = data[0];
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  same_as_document(body);
  for (std::size_t at = 0; at <= body.size();) {
    const std::size_t lf = std::min(body.find('\n', at), body.size());
    same_as_document(body.substr(at, lf - at));
    at = lf + 1;
  }
  const Run whole = read(body, [&](std::size_t) { return body.size() + 1; });
  const Run bytes = read(body, [](std::size_t) { return std::size_t(1); });
  const Run pieces = read(body, [&](std::size_t i) { return std::size_t(1 + (seed * 31 + i * 7) % 23); });
  if (whole.deltas != bytes.deltas || whole.deltas != pieces.deltas) std::abort();
  if (whole.message != bytes.message || whole.message != pieces.message) std::abort();
  return 0;
}
