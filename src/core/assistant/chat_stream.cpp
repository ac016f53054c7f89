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
  Json event = try_parse_json(data);
  if (!event.is_object()) return;
  if (auto u = event.find("usage"); u != event.end() && u->is_object()) usage_ = *u;
  auto choices = event.find("choices");
  if (choices == event.end() || !choices->is_array() || choices->empty()) return;
  const Json& first = (*choices)[0];
  if (!first.is_object()) return;
  if (auto m = first.find("message"); m != first.end() && m->is_object())
    delta(*m);
  else if (auto d = first.find("delta"); d != first.end() && d->is_object())
    delta(*d);
}

void ChatStreamReader::delta(const Json& d) {
  std::string reasoning;
  if (auto r = d.find("reasoning_content"); r != d.end() && r->is_string()) {
    reasoning = r->get<std::string>();
  } else if (auto r2 = d.find("reasoning"); r2 != d.end()) {
    if (r2->is_string())
      reasoning = r2->get<std::string>();
    else if (r2->is_object() && r2->contains("text") && (*r2)["text"].is_string())
      reasoning = (*r2)["text"].get<std::string>();
  }
  if (!reasoning.empty()) {
    reasoning_ += reasoning;
    if (listener_) listener_(ChatDeltaKind::Reasoning, reasoning);
  }
  if (auto c = d.find("content"); c != d.end() && c->is_string() && !c->get<std::string>().empty()) {
    content_ += c->get<std::string>();
    if (listener_) listener_(ChatDeltaKind::Content, c->get<std::string>());
  }
  auto calls = d.find("tool_calls");
  if (calls == d.end() || !calls->is_array()) return;
  long long position = 0;
  for (const Json& call : *calls) {
    long long index = position++;
    if (!call.is_object()) continue;
    if (auto i = call.find("index"); i != call.end() && i->is_number_integer()) index = i->get<long long>();
    CallSlot& s = calls_[index];
    if (auto id = call.find("id");
        id != call.end() && id->is_string() && !id->get_ref<const std::string&>().empty())
      s.id = id->get<std::string>();
    auto fn = call.find("function");
    if (fn == call.end() || !fn->is_object()) continue;
    // Fragments are appended in place: a long argument text never gets copied per piece.
    if (auto n = fn->find("name"); n != fn->end() && n->is_string())
      s.name += n->get_ref<const std::string&>();
    if (auto a = fn->find("arguments"); a != fn->end() && a->is_string())
      s.arguments += a->get_ref<const std::string&>();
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
    for (auto& [index, call] : calls_)
      list.push_back(Json{{"id", call.id},
                          {"type", "function"},
                          {"function", Json{{"name", call.name}, {"arguments", call.arguments}}}});
    m["tool_calls"] = std::move(list);
  }
  return m;
}
}  // namespace tw
