/*
 * Turns the JSON text of one stream event into a ChatEvent along two routes that have to agree.
 * The Scanner walks the bytes once, checking syntax as it goes and decoding the wanted strings
 * into slots that live on between events. The slots are copied to the event only after the whole
 * text has proved valid. chat_event_from_json picks the same fields out of a parsed document and
 * serves the texts the Scanner leaves open. A change to which field is read, or which type it
 * accepts, therefore belongs in both.
 */
#include "core/assistant/chat_event.h"

#include <cstring>

namespace tw {
namespace {
using Slots = ChatEventParser::DeltaSlots;

// Length of a well-formed UTF-8 sequence of two to four bytes at s, or 0 (the ranges a strict
// JSON reader accepts: no overlong forms, no surrogates, nothing above U+10FFFF).
int utf8_sequence(const unsigned char* s, const unsigned char* e) {
  // ASCII bytes give 0 here as well, so callers handle them first. Stray continuation bytes (0x80
  // to 0xBF) and the lead bytes 0xC0 and 0xC1, which could only start overlong forms, are refused
  // by the same test.
  const unsigned char c = s[0];
  auto in = [&](int i, unsigned char lo, unsigned char hi) { return s + i < e && s[i] >= lo && s[i] <= hi; };
  if (c < 0xC2) return 0;
  if (c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  // E0 A0 80 is U+0800, the first code point that needs three bytes; a smaller second byte would
  // be an overlong form. Likewise ED stops at 9F because ED A0 80 would be the surrogate U+D800.
  if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (c <= 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  return 0;
}

// Does no checking: string() has already refused lone surrogates, and a joined pair cannot exceed
// U+10FFFF. For example 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A validating one-pass JSON reader over one event text. Values at the places an event is read
// from are decoded into the slots; everything else is only checked.
class Scanner {
 public:
  Scanner(std::string_view text, Slots& message, Slots& delta)
      : p_(text.data()), e_(text.data() + text.size()), message_(message), delta_(delta) {}

  ChatEventParser::Fast event(ChatEvent& out) {
    using Fast = ChatEventParser::Fast;
    if (e_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;  // a byte-order mark is skipped
    ws();
    if (p_ == e_ || *p_ != '{') return Fast::NoEvent;  // invalid, or not an object
    // Only the byte range of the usage object is kept here. It is parsed after the scan, because a
    // later duplicate may still replace it or the text may turn out invalid.
    const char* usage = nullptr;
    const char* usageEnd = nullptr;
    bool choice = false, hasMessage = false, hasDelta = false;
    const bool ok = object([&](std::string_view key) {
      if (key == "usage") {
        const char* at = p_;
        if (!value()) return false;
        usage = *at == '{' ? at : nullptr;
        usageEnd = p_;
        return true;
      }
      if (key != "choices") return value();
      choice = false;
      if (*p_ != '[') return value();
      return array([&](std::size_t i) {
        if (i != 0 || *p_ != '{') return value();
        choice = true;
        hasMessage = hasDelta = false;
        return object([&](std::string_view k) {
          // The assignment inside the condition records the type of this occurrence, so a
          // duplicate that is not an object clears the flag again.
          if (k == "message") return (hasMessage = *p_ == '{') ? delta(message_) : value();
          if (k == "delta") return (hasDelta = *p_ == '{') ? delta(delta_) : value();
          return value();
        });
      });
    });
    if (!ok) return Fast::NoEvent;
    ws();
    if (p_ != e_) return Fast::NoEvent;
    // Tested after the syntax, so a text that is broken elsewhere is still NoEvent; out has not
    // been filled at this point.
    if (unsure_) return Fast::Unsure;
    if (usage) out.usage = try_parse_json(std::string_view(usage, std::size_t(usageEnd - usage)));
    if (choice && (hasMessage || hasDelta)) resolve(hasMessage ? message_ : delta_, out);
    return Fast::Event;
  }

 private:
  // A reasoning_content string wins even when it is empty; reasoning is consulted only when the
  // former is absent or not a string.
  static void resolve(Slots& s, ChatEvent& out) {
    out.hasDelta = true;
    if (s.reasoningContentIsText)
      out.reasoning = s.reasoningContent;
    else if (s.reasoningKind == Slots::Reasoning::Text ||
             (s.reasoningKind == Slots::Reasoning::Object && s.reasoningObjectText))
      out.reasoning = s.reasoning;
    if (s.contentIsText) out.content = s.content;
    for (std::size_t i = 0; i < s.count; ++i) {
      const Slots::Piece& p = s.pieces[i];
      ChatToolPiece& c = out.calls.emplace_back();
      c.index = p.hasIndex ? p.index : s.positions[i];
      if (p.idIsText) c.id = p.id;
      // function has to be tested first: nameIsText and argumentsIsText are reset only when a
      // function object is entered, so without one they may hold values from an earlier event.
      if (p.function && p.nameIsText) c.name = p.name;
      if (p.function && p.argumentsIsText) c.arguments = p.arguments;
    }
  }

  // A "message" or "delta" object.
  bool delta(Slots& s) {
    // Clearing the flags is enough to hide old text. The strings stay as they are to keep their
    // capacity, and string() empties one before writing to it.
    s.reasoningContentIsText = s.contentIsText = false;
    s.reasoningKind = Slots::Reasoning::None;
    s.count = 0;
    return object([&](std::string_view key) {
      if (key == "reasoning_content")
        return (s.reasoningContentIsText = *p_ == '"') ? string(&s.reasoningContent) : value();
      if (key == "content") return (s.contentIsText = *p_ == '"') ? string(&s.content) : value();
      if (key == "reasoning") {
        if (*p_ == '"') {
          s.reasoningKind = Slots::Reasoning::Text;
          return string(&s.reasoning);
        }
        if (*p_ != '{') {
          s.reasoningKind = Slots::Reasoning::None;
          return value();
        }
        s.reasoningKind = Slots::Reasoning::Object;
        s.reasoningObjectText = false;
        return object([&](std::string_view k) {
          if (k != "text") return value();
          return (s.reasoningObjectText = *p_ == '"') ? string(&s.reasoning) : value();
        });
      }
      if (key != "tool_calls") return value();
      // Reset before the type test, so a duplicate that is not a list drops the pieces of the
      // earlier one.
      s.count = 0;
      if (*p_ != '[') return value();
      return array([&](std::size_t position) {
        if (*p_ != '{') return value();
        // The vectors grow but do not shrink; entries from count onwards are leftovers whose
        // buffers the next event reuses.
        if (s.pieces.size() <= s.count) {
          s.pieces.resize(s.count + 1);
          s.positions.resize(s.count + 1);
        }
        Slots::Piece& piece = s.pieces[s.count];
        // Entries that are not objects still use up a position: in [null,{}] the object gets 1, as
        // in chat_event_from_json.
        s.positions[s.count++] = (long long)position;
        piece.hasIndex = piece.idIsText = piece.function = false;
        return object([&](std::string_view k) {
          if (k == "index") {
            // A string or null index must not reach number(), which would fail the whole text; it
            // is checked as an ordinary value and the position is used instead.
            if (*p_ != '-' && !is_digit(*p_)) {
              piece.hasIndex = false;
              return value();
            }
            return number(&piece.hasIndex, &piece.index);
          }
          if (k == "id") return (piece.idIsText = *p_ == '"') ? string(&piece.id) : value();
          if (k != "function") return value();
          if (!(piece.function = *p_ == '{')) return value();
          piece.nameIsText = piece.argumentsIsText = false;
          return object([&](std::string_view f) {
            if (f == "name") return (piece.nameIsText = *p_ == '"') ? string(&piece.name) : value();
            if (f == "arguments")
              return (piece.argumentsIsText = *p_ == '"') ? string(&piece.arguments) : value();
            return value();
          });
        });
      });
    });
  }

  void ws() {
    while (p_ != e_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // Any value, checked. p_ is at its first byte (white space already skipped).
  bool value() {
    if (p_ == e_) return false;
    switch (*p_) {
      case '{':
        return object([&](std::string_view) { return value(); });
      case '[':
        return array([&](std::size_t) { return value(); });
      case '"':
        return string(nullptr);
      case 't':
        return literal("true", 4);
      case 'f':
        return literal("false", 5);
      case 'n':
        return literal("null", 4);
      default:
        return number(nullptr, nullptr);
    }
  }

  // Does not look at the byte after the word: in truex the x is refused by the enclosing object or
  // array, which wants a comma or its closing bracket.
  bool literal(const char* word, std::size_t n) {
    if (std::size_t(e_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  // member(key) reads the value (p_ at its first byte) and leaves p_ after it.
  template <class Member>
  bool object(Member&& member) {
    // The outermost object has depth 1. A failed scan leaves depth_ raised, which does no harm
    // because false travels straight up and ends the whole read.
    if (++depth_ > kMaxJsonDepth) return false;
    ++p_;
    ws();
    if (p_ != e_ && *p_ == '}') {
      ++p_;
      --depth_;
      return true;
    }
    // A decoded key is a view into this buffer and lasts until the next key of the same object;
    // nested objects have their own buffer.
    std::string scratch;
    for (;;) {
      if (p_ == e_ || *p_ != '"') return false;
      std::string_view key;
      if (!keyText(key, scratch)) return false;
      ws();
      if (p_ == e_ || *p_ != ':') return false;
      ++p_;
      ws();
      // The end test here lets member callbacks look at *p_ without a check of their own.
      if (p_ == e_ || !member(key)) return false;
      ws();
      if (p_ == e_) return false;
      if (*p_ == ',') {
        ++p_;
        ws();
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      --depth_;
      return true;
    }
  }

  template <class Element>
  bool array(Element&& element) {
    if (++depth_ > kMaxJsonDepth) return false;
    ++p_;
    ws();
    if (p_ != e_ && *p_ == ']') {
      ++p_;
      --depth_;
      return true;
    }
    for (std::size_t i = 0;; ++i) {
      if (p_ == e_ || !element(i)) return false;
      ws();
      if (p_ == e_) return false;
      if (*p_ == ',') {
        ++p_;
        ws();
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      --depth_;
      return true;
    }
  }

  // A key: a view of the input when it has no escape, else decoded into scratch.
  bool keyText(std::string_view& key, std::string& scratch) {
    // p_ stays on the opening quote until the closing one is found, so after a backslash string()
    // can read the key again from its start.
    const char* start = p_ + 1;
    for (const char* q = start; q != e_;) {
      const unsigned char c = (unsigned char)*q;
      if (c == '"') {
        key = std::string_view(start, std::size_t(q - start));
        p_ = q + 1;
        return true;
      }
      if (c == '\\') break;
      if (c < 0x20) return false;
      if (c < 0x80) {
        ++q;
        continue;
      }
      const int n = utf8_sequence((const unsigned char*)q, (const unsigned char*)e_);
      if (!n) return false;
      q += n;
    }
    if (!string(&scratch)) return false;
    key = scratch;
    return true;
  }

  // A string at p_, checked; with out, its decoded text replaces *out.
  bool string(std::string* out) {
    if (out) out->clear();
    // run marks the first byte not yet copied. Plain stretches are appended in one piece when an
    // escape or the closing quote ends them.
    const char* run = ++p_;
    while (p_ != e_) {
      const unsigned char c = (unsigned char)*p_;
      if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
        ++p_;
        continue;
      }
      if (c == '"') {
        if (out) out->append(run, std::size_t(p_ - run));
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const int n = utf8_sequence((const unsigned char*)p_, (const unsigned char*)e_);
        if (!n) return false;
        p_ += n;
        continue;
      }
      // A backslash.
      if (out) out->append(run, std::size_t(p_ - run));
      if (++p_ == e_) return false;
      char plain = 0;
      switch (*p_) {
        case '"':
        case '\\':
        case '/':
          plain = *p_;
          break;
        case 'b':
          plain = '\b';
          break;
        case 'f':
          plain = '\f';
          break;
        case 'n':
          plain = '\n';
          break;
        case 'r':
          plain = '\r';
          break;
        case 't':
          plain = '\t';
          break;
        case 'u': {
          ++p_;
          unsigned cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          // A high surrogate must be followed directly by an escaped low one. D83D and DE00 give
          // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (e_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          if (out) append_utf8(*out, cp);
          // hex4 has already moved past the last digit, so the step over the escape letter at the
          // foot of the loop has to be skipped.
          run = p_;
          continue;
        }
        default:
          return false;
      }
      if (out) *out += plain;
      run = ++p_;
    }
    return false;
  }

  bool hex4(unsigned& cp) {
    if (e_ - p_ < 4) return false;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      unsigned v;
      if (c >= '0' && c <= '9')
        v = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        v = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v = unsigned(c - 'A' + 10);
      else
        return false;
      cp = cp * 16 + v;
    }
    return true;
  }

  // A number. An integer is one without fraction or exponent that fits 64 bits (signed when
  // negative, unsigned otherwise; a large unsigned one wraps into the signed value). Any other
  // number must be a finite double: one clearly beyond the range makes the text invalid, one
  // at the edge is left to the document parser.
  bool number(bool* isInteger, long long* integer) {
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == e_) return false;
    const char* digits = p_;
    // A leading zero ends the integer part. For 01 the scan stops before the 1, which the
    // enclosing container then refuses.
    if (*p_ == '0')
      ++p_;
    else if (*p_ >= '1' && *p_ <= '9')
      while (p_ != e_ && is_digit(*p_)) ++p_;
    else
      return false;
    const char* intEnd = p_;
    const char* fraction = nullptr;
    const char* fractionEnd = nullptr;
    bool exponent = false, exponentNegative = false;
    long long exponentValue = 0;
    if (p_ != e_ && *p_ == '.') {
      fraction = ++p_;
      if (p_ == e_ || !is_digit(*p_)) return false;
      while (p_ != e_ && is_digit(*p_)) ++p_;
      fractionEnd = p_;
    }
    if (p_ != e_ && (*p_ == 'e' || *p_ == 'E')) {
      exponent = true;
      ++p_;
      if (p_ != e_ && (*p_ == '+' || *p_ == '-')) exponentNegative = *p_++ == '-';
      if (p_ == e_ || !is_digit(*p_)) return false;
      while (p_ != e_ && is_digit(*p_)) {
        // Growth stops at nine digits at most, so an absurdly long exponent cannot overflow; the
        // remaining digits are still consumed.
        if (exponentValue < 100000000) exponentValue = exponentValue * 10 + (*p_ - '0');
        ++p_;
      }
    }
    const long long intDigits = intEnd - digits;
    // Set before the later exits, so 1.5 or an integer beyond 64 bits is accepted as a number
    // without giving an index.
    if (isInteger) *isInteger = false;
    if (!fraction && !exponent) {
      unsigned long long magnitude = 0;
      bool fits = true;
      for (const char* q = digits; q != intEnd && fits; ++q)
        fits = !__builtin_mul_overflow(magnitude, 10ull, &magnitude) &&
               !__builtin_add_overflow(magnitude, (unsigned long long)(*q - '0'), &magnitude);
      // A negative value may go down to -2^63, the smallest signed one. The negation is done
      // unsigned, where it cannot overflow; a positive 18446744073709551615 comes out as -1.
      if (fits && negative) fits = magnitude <= (1ull << 63);
      if (fits) {
        if (isInteger) {
          *isInteger = true;
          *integer = negative ? (long long)(0ull - magnitude) : (long long)magnitude;
        }
        return true;
      }
    }
    // Decimal position of the first non-zero digit; a zero mantissa is always finite.
    long long position;
    // 123.4 gives 2 and 0.005 gives -3, the power of ten of the leading digit.
    if (*digits != '0') {
      position = intDigits - 1;
    } else {
      const char* q = fraction;
      while (q && q != fractionEnd && *q == '0') ++q;
      if (!q || q == fractionEnd) return true;
      position = -(q - fraction) - 1;
    }
    // 12e307 gives 1 + 307 = 308 and goes to the document parser. Very small numbers such as
    // 1e-400 pass the first test, since underflow still leaves a finite value.
    const long long magnitude = position + (exponentNegative ? -exponentValue : exponentValue);
    if (magnitude <= 307) return true;   // below 1e308
    if (magnitude >= 309) return false;  // at least 1e309: the document parser refuses it
    unsure_ = true;                      // near the largest double
    return true;
  }

  const char* p_;
  const char* e_;
  Slots& message_;
  Slots& delta_;
  int depth_ = 0;
  bool unsure_ = false;
};
}  // namespace

// Returns true for any object, even one without a usable choice, so that an event carrying only
// usage still counts. out is emptied first in every case.
bool chat_event_from_json(const Json& event, ChatEvent& out) {
  out = ChatEvent{};
  if (!event.is_object()) return false;
  if (auto u = event.find("usage"); u != event.end() && u->is_object()) out.usage = *u;
  auto choices = event.find("choices");
  if (choices == event.end() || !choices->is_array() || choices->empty()) return true;
  const Json& first = (*choices)[0];
  if (!first.is_object()) return true;
  const Json* d = nullptr;
  if (auto m = first.find("message"); m != first.end() && m->is_object())
    d = &*m;
  else if (auto dd = first.find("delta"); dd != first.end() && dd->is_object())
    d = &*dd;
  if (!d) return true;
  out.hasDelta = true;
  if (auto r = d->find("reasoning_content"); r != d->end() && r->is_string()) {
    out.reasoning = r->get<std::string>();
  } else if (auto r2 = d->find("reasoning"); r2 != d->end()) {
    if (r2->is_string())
      out.reasoning = r2->get<std::string>();
    else if (r2->is_object())
      if (auto t = r2->find("text"); t != r2->end() && t->is_string()) out.reasoning = t->get<std::string>();
  }
  if (auto c = d->find("content"); c != d->end() && c->is_string()) out.content = c->get<std::string>();
  auto calls = d->find("tool_calls");
  if (calls == d->end() || !calls->is_array()) return true;
  long long position = 0;
  for (const Json& call : *calls) {
    long long index = position++;
    if (!call.is_object()) continue;
    if (auto i = call.find("index"); i != call.end() && i->is_number_integer()) index = i->get<long long>();
    ChatToolPiece& piece = out.calls.emplace_back();
    piece.index = index;
    if (auto id = call.find("id"); id != call.end() && id->is_string()) piece.id = id->get<std::string>();
    auto fn = call.find("function");
    if (fn == call.end() || !fn->is_object()) continue;
    if (auto n = fn->find("name"); n != fn->end() && n->is_string()) piece.name = n->get<std::string>();
    if (auto a = fn->find("arguments"); a != fn->end() && a->is_string())
      piece.arguments = a->get<std::string>();
  }
  return true;
}

ChatEventParser::Fast ChatEventParser::parseFast(std::string_view text, ChatEvent& out) {
  // Fields are cleared one by one so the caller's strings and vector keep their capacity from
  // event to event. This happens before the scan, so out is empty for NoEvent and Unsure too.
  out.usage.reset();
  out.hasDelta = false;
  out.reasoning.clear();
  out.content.clear();
  out.calls.clear();
  // The document parser ends its input at a NUL byte outside a string: left to it.
  if (std::memchr(text.data(), '\0', text.size())) return Fast::Unsure;
  return Scanner(text, message_, delta_).event(out);
}

bool ChatEventParser::parse(std::string_view text, ChatEvent& out) {
  switch (parseFast(text, out)) {
    case Fast::Event:
      return true;
    case Fast::NoEvent:
      return false;
    case Fast::Unsure:
      break;
  }
  return chat_event_from_json(try_parse_json(text), out);
}
}  // namespace tw
