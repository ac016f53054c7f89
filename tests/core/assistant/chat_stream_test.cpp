// The event-stream reader, the chat address, the status messages, the key guard and the
// settings rules that need no store.
#include "core/assistant/chat_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assistant/ai_settings.h"
#include "core/assistant/chat_client.h"
#include "core/assistant/chat_event.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// Checks the chat code without a network. Streams are cut into pieces and fed to the reader, whose
// live deltas and final message are both recorded. The fast event parser is held against the
// ordinary JSON parser on valid, odd and broken texts. The rest covers pure rules: which address a
// request uses, where a key may be sent, what an error status says, what a model name implies and
// what switching provider keeps.
struct Read {
  std::optional<Json> message;
  std::string deltas;  // "R:" / "C:" per event
};

// Cuts the body by bytes, with no regard for characters or lines. piece must be above zero, or the
// loop would not advance.
Read read_in_pieces(const std::string& body, std::size_t piece) {
  Read r;
  ChatStreamReader reader([&](ChatDeltaKind k, const std::string& t) {
    r.deltas += (k == ChatDeltaKind::Reasoning ? "R:" : "C:") + t + "|";
  });
  // substr shortens the last piece by itself when fewer bytes are left.
  for (std::size_t i = 0; i < body.size(); i += piece) reader.feed(std::string_view(body).substr(i, piece));
  // Needed even after all bytes are fed: an event with no line break after it is still waiting
  // then.
  r.message = reader.finish();
  return r;
}

TEST(ChatStream, EveryCutGivesTheSameMessage) {
  // Two-byte and three-byte characters, CRLF, comments, junk, an event without LF at the end.
  const std::string body =
      ": keep-alive\r\n"
      "data: {\"choices\":[{\"delta\":{\"reasoning_content\":\"想一想\"}}]}\r\n\r\n"
      "event: message\n"
      "data:{\"choices\":[{\"delta\":{\"content\":\"你好\"}}]}\n"
      "data: not json\n"
      "garbage line\n"
      "data: {\"choices\":[{\"delta\":{\"content\":\"，é世界\"}}]}\n"
      "data: {\"choices\":[],\"usage\":{\"total_tokens\":7}}\n"
      "data: [DONE]";
  // The uncut body is the reference for all the cuts below.
  const Read whole = read_in_pieces(body, body.size());
  ASSERT_TRUE(whole.message);
  EXPECT_EQ((*whole.message)["content"], "你好，é世界");
  EXPECT_EQ((*whole.message)["reasoning_content"], "想一想");
  // One entry per event that has text. The space after "data:" is optional, lines that cannot be
  // read are skipped, and the usage event adds nothing.
  EXPECT_EQ(whole.deltas, "R:想一想|C:你好|C:，é世界|");
  // A piece of 1 splits every multi-byte character, and the other sizes shift the cuts to
  // different places in characters, line ends and JSON.
  for (std::size_t piece : {1, 2, 3, 5, 7}) {
    const Read r = read_in_pieces(body, piece);
    EXPECT_EQ(r.message, whole.message) << piece;
    EXPECT_EQ(r.deltas, whole.deltas) << piece;
  }
}

// Slot 1 arrives first and in two fragments, with slot 0 between them.
TEST(ChatStream, ToolCallFragmentsJoinBySlotIndex) {
  const std::string body =
      "data: "
      "{\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":1,\"id\":\"b\",\"function\":{\"name\":\"run_"
      "command\",\"arguments\":\"{\\\"c\"}}]}}]}\n"
      "data: "
      "{\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"a\",\"function\":{\"name\":\"get_"
      "project\",\"arguments\":\"{}\"}}]}}]}\n"
      "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":1,\"function\":{\"arguments\":\"md\\\":"
      "\\\"x\\\"}\"}}]}}]}\n";
  const Read r = read_in_pieces(body, 4);
  ASSERT_TRUE(r.message);
  const Json& calls = (*r.message)["tool_calls"];
  ASSERT_EQ(calls.size(), 2u);
  // Sorted by index, not by arrival.
  EXPECT_EQ(calls[0]["id"], "a");
  EXPECT_EQ(calls[0]["function"]["name"], "get_project");
  // The second fragment has no id, and the one from the first is kept.
  EXPECT_EQ(calls[1]["id"], "b");
  // No fragment carries a type, so the reader fills it in.
  EXPECT_EQ(calls[1]["type"], "function");
  // Joined from {"c and md":"x"} as plain text; neither half is valid JSON alone.
  EXPECT_EQ(calls[1]["function"]["arguments"], "{\"cmd\":\"x\"}");
  // A reply made of tool calls alone has null content, not an empty string.
  EXPECT_TRUE((*r.message)["content"].is_null());
}

TEST(ChatStream, WholeMessageAndReasoningObjectAndEmptyStream) {
  const Read r = read_in_pieces(
      "data: {\"choices\":[{\"message\":{\"content\":\"整条\"}}]}\n"
      "data: {\"choices\":[{\"delta\":{\"reasoning\":{\"text\":\"因为\"}}}]}\n",
      3);
  ASSERT_TRUE(r.message);
  // A complete "message" is accepted in place of a delta, and reasoning may be an object whose
  // text is used.
  EXPECT_EQ((*r.message)["content"], "整条");
  EXPECT_EQ((*r.message)["reasoning_content"], "因为");
  // The end mark alone does not make a message.
  EXPECT_FALSE(read_in_pieces("data: [DONE]\n\n", 2).message);
}

TEST(ChatEvent, OnePassReaderAgreesWithTheDocumentParser) {
  // These differ by one level of nesting, and each is later wrapped in an object, which adds
  // another.
  const std::string deep = std::string(256, '[') + std::string(256, ']');
  const std::string tooDeep = std::string(257, '[') + std::string(257, ']');
  // No expected results are listed: the document parser is the reference, also for repeated keys,
  // where both must settle on the same value.
  const std::vector<std::string> texts = {
      R"({"choices":[{"delta":{"content":"\u4f60\u597d\ud83d\ude00\n\"\/","reasoning":"x"}}]})",
      R"({"choices":[{"delta":{"reasoning_content":5,"reasoning":{"text":"a","text":"b"}}}]})",
      R"({"choices":[{"delta":{"content":"a"},"message":{"content":"m"}}],"choices":[{"delta":{"content":"b"}}]})",
      R"({"choices":[{"message":"x","delta":{"content":"d"}}],"usage":{"total_tokens":3},"usage":7})",
      R"({"usage":{"total_tokens":1.5e3},"choices":[]})",
      R"({"choices":[7,{"delta":{}}]})",
      R"({"choices":[{"delta":{"tool_calls":[3,{"id":"","function":{"name":"n"}},{"index":2.0},{"index":-3},)"
      R"({"index":18446744073709551615},{"index":"1","id":"z","function":[]},{"index":1,"index":0}]}}]})",
      R"({"choices":[{"delta":{"tool_calls":[{"index":0}],"tool_calls":"no"}}]})",
      R"({"choices":[{"delta":{"content":"\ud83d"}}]})",                 // a lone high surrogate
      R"({"choices":[{"delta":{"content":"\udc00x"}}]})",                // a lone low surrogate
      "{\"choices\":[{\"delta\":{\"content\":\"\xC0\xAF\"}}]}",          // an overlong form
      "{\"choices\":[{\"delta\":{\"content\":\"\xED\xA0\x80\"}}]}",      // a surrogate in UTF-8
      "{\"choices\":[{\"delta\":{\"content\":\"\xF4\x90\x80\x80\"}}]}",  // above U+10FFFF
      "{\"choices\":[{\"delta\":{\"content\":\"tab\there\"}}]}",         // a raw control character
      "\xEF\xBB\xBF {\"choices\":[{\"delta\":{\"content\":\"bom\"}}]} \r\n",
      R"({"choices":[{"delta":{"content":"x"}}]} trailing)",
      R"({"a":1e309,"choices":[{"delta":{"content":"x"}}]})",
      R"({"a":-0.0000e999,"b":1e-999,"c":123456789012345678901234567890,"choices":[{"delta":{"content":"x"}}]})",
      R"({"a":01})",
      R"({"a":1.})",
      R"({"a":-})",
      R"({"a":tru})",
      R"({"a":[1,]})",
      R"({"a" 1})",
      R"({"con\u0074ent":1,"choices":[{"\u0064elta":{"\u0063ontent":"esc"}}]})",
      R"([{"choices":[]}])",
      R"("text")",
      "{\"a\":" + deep + "}",
      "{\"a\":" + tooDeep + "}",
      "",
  };
  // One parser serves all the texts, so anything left over from one input would show up in the
  // next.
  ChatEventParser parser;
  for (const std::string& text : texts) {
    ChatEvent fast, slow;
    const auto verdict = parser.parseFast(text, fast);
    // For these texts the fast path has to decide by itself, without falling back.
    ASSERT_NE(verdict, ChatEventParser::Fast::Unsure) << text;
    const bool event = chat_event_from_json(try_parse_json(text), slow);
    EXPECT_EQ(verdict == ChatEventParser::Fast::Event, event) << text;
    // The contents count only when the text is an event; after a refusal they are not compared.
    if (event) {
      EXPECT_TRUE(fast == slow) << text;
    }
  }
  // What the reader cannot settle alone goes to the document parser: the same answer.
  for (const std::string& text :
       {std::string("{\"a\":1.7e308,\"choices\":[{\"delta\":{\"content\":\"x\"}}]}"),
        std::string("{\"a\":1.8e308}"), std::string("{\"a\":1}\0junk", 12)}) {
    // The largest double is about 1.797e308, so 1.7e308 lies just below it and 1.8e308 above. The
    // third text is given its length, 7 + 1 + 4 = 12, because the zero byte would otherwise end
    // it.
    ChatEvent fast, slow;
    EXPECT_EQ(parser.parseFast(text, fast), ChatEventParser::Fast::Unsure) << text;
    // Reuses the event that the unsure attempt was given, so parse has to cope with whatever that
    // attempt left there.
    EXPECT_EQ(parser.parse(text, fast), chat_event_from_json(try_parse_json(text), slow)) << text;
    EXPECT_TRUE(fast == slow) << text;
  }
}

TEST(ChatClient, EndpointStatusAndKeyGuard) {
  // Spaces, a closing slash and a path that is already complete all lead to the same address.
  for (const char* base :
       {"https://h/v1", "https://h/v1/", " https://h/v1/chat/completions", "https://h/v1/chat/completions/"})
    EXPECT_EQ(chat_endpoint(base), "https://h/v1/chat/completions") << base;
  // Nothing is left once the spaces and the slash are removed.
  EXPECT_THROW(chat_endpoint("  / "), UserError);

  EXPECT_EQ(status_error_text(503, "x"), "模型服务暂时不可用（503）");
  EXPECT_EQ(status_error_text(400, ""), "请求失败（400）");
  EXPECT_EQ(status_error_text(401, "x"), "API Key 无效或已过期（401）");
  EXPECT_EQ(status_error_text(404, ""), "接口地址不存在（404），检查 Base URL 是否少了 /v1");
  // A status without a text of its own quotes the reply, cut here from 300 characters to 200.
  EXPECT_EQ(status_error_text(418, std::string(300, 'a')), "请求失败（418）：" + std::string(200, 'a'));

  struct Case {
    const char* url;
    bool allowed;
  };
  // Over https any host will do; plain http is only for this machine, meaning localhost, 127.x.x.x
  // and [::1]. The host is compared whole, so localhost.evil.com fails. In the address with two @
  // signs the host is evil.com, as the second @ is part of the path.
  for (const Case& c : std::vector<Case>{{"https://api.example.com/v1", true},
                                         {"HTTPS://api.example.com", true},
                                         {"http://localhost:11434/v1", true},
                                         {"http://127.0.0.1:8080/v1", true},
                                         {"http://127.9.8.7/v1", true},
                                         {"http://[::1]:80/v1", true},
                                         {"http://api.example.com/v1", false},
                                         {"http://localhost.evil.com/v1", false},
                                         {"http://127.0.0.1.evil.com/v1", false},
                                         {"http://user@evil.com/@127.0.0.1", false},
                                         {"http://128.0.0.1/v1", false},
                                         {"ftp://localhost/v1", false},
                                         {"file:///etc/passwd", false}})
    EXPECT_EQ(key_may_go_to(c.url), c.allowed) << c.url;

  AiSettings s;
  s.apiKey = "sk-guarded";
  s.baseUrl = "http://api.example.com/v1";
  // Caught by hand, not with EXPECT_THROW, so that the text can be compared too. FAIL covers the
  // case where nothing is thrown.
  try {
    chat_http_request(s, Json::array(), {});
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), kKeyNeedsHttpsText);
  }
  s.apiKey = "";
  s.baseUrl = "https://api.example.com";
  // The address is now https, but without a key the request is still refused.
  EXPECT_THROW(chat_http_request(s, Json::array(), {}), UserError);
  EXPECT_EQ(hide_key("bad key sk-abc and sk-abc", "sk-abc"), "bad key *** and ***");
}

TEST(AiSettingsRules, VisionCoverAndProviderSwitch) {
  AiSettings s;
  struct Case {
    const char* model;
    bool vision;
  };
  // "vl" counts only as a separate part of the name, so my-vl-model passes and qwen-vlx does not.
  // Letter case makes no difference.
  for (const Case& c : std::vector<Case>{{"deepseek-chat", false},
                                         {"qwen2.5-vl", true},
                                         {"my-vl-model", true},
                                         {"qwen-vlx", false},
                                         {"glm-4v", true},
                                         {"GLM-4.6V", true},
                                         {"gpt-4o-mini", true},
                                         {"doubao-seed-1.6", true}}) {
    s.model = c.model;
    EXPECT_EQ(supports_vision(s), c.vision) << c.model;
  }
  s.model = "qwen2.5-vl";
  // The table has this model as capable by name, so the false below comes from the manual setting,
  // which wins.
  s.vision = false;
  EXPECT_FALSE(supports_vision(s));
  EXPECT_EQ(vision_text(s), "手动设定");

  AiSettings d;
  d.apiKey = "sk-one";
  // Switching puts the current key away under the old provider. The new one has none yet, so the
  // field becomes empty.
  choose_provider(d, "doubao");
  EXPECT_EQ(d.apiKey, "");
  EXPECT_EQ(cover_model(d), "doubao-seedream-5-0-260128");
  d.apiKey = "ark-two";
  d.imageBaseUrl = " https://img.example.com// ";
  // The image address loses its outer spaces and both closing slashes.
  EXPECT_EQ(cover_base_url(d), "https://img.example.com");
  choose_provider(d, "deepseek");
  // The first key comes back, so a new AiSettings starts out on deepseek. The image address is
  // cleared by the switch, and covers fall back to the provider's own address.
  EXPECT_EQ(d.apiKey, "sk-one");
  EXPECT_EQ(d.imageBaseUrl, "");
  EXPECT_EQ(cover_base_url(d), "https://api.deepseek.com");
  choose_provider(d, "doubao");
  EXPECT_EQ(d.apiKey, "ark-two");
  EXPECT_FALSE(ai_configured(AiSettings{}));
  EXPECT_TRUE(ai_configured(d));
}
}  // namespace
}  // namespace tw

namespace tw {
namespace {
TEST(ChatClient, VisionReplyVerdict) {
  // English colour words must stand alone, in any letter case and with punctuation allowed around
  // them. "required" and "Ignored" end in "red" and still fail. 大红 passes with 红 as part of a
  // longer word.
  for (const char* yes : {"红色", "大红", "Red", "Crimson", "a scarlet square", "(red)"})
    EXPECT_TRUE(vision_reply_passes(yes)) << yes;
  for (const char* no : {"required", "蓝色", "Ignored", "blue"}) EXPECT_FALSE(vision_reply_passes(no)) << no;
}
}  // namespace
}  // namespace tw
