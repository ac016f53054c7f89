// The generators' checks: script replies cleaned and parsed, music answers validated, the cover
// prompt, body and the picture-address rule, Base64.
#include <gtest/gtest.h>

#include "core/assistant/cover_generator.h"
#include "core/assistant/model_music.h"
#include "core/assistant/script_writer.h"
#include "core/model/builders.h"
#include "core/util/base64.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// A fenced block wins over the prose around it, with or without a word after the opening
// backticks. Without a fence, everything before the first line that starts like a script is
// dropped, where a # comment counts as such a line. Indentation inside the script is kept, its
// ends are trimmed, and a reply with no script line gives an empty string.
TEST(ScriptReply, CleanedToTheScript) {
  struct Case {
    const char* reply;
    const char* script;
  } cases[] = {
      {"```event\nadd $A 1\nhide\n```", "add $A 1\nhide"},
      {"好的，这是脚本：\n```\nset $A 0\n```\n希望有用", "set $A 0"},
      {"下面这段脚本会在碰到时加分。\n\nadd $A 1\nif $A >= 3 {\n  toast \"门开了\"\n}\n\n\n",
       "add $A 1\nif $A >= 3 {\n  toast \"门开了\"\n}"},
      {"  # 注释开头\r\nstop\r\n", "# 注释开头\nstop"},
      {"settings 说明\nsetting\nset $A 1", "set $A 1"},  // whole words only
      {"只有解释，没有脚本。", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_script_reply(c.reply), c.script) << c.reply;
}

TEST(ScriptReply, CleaningACleanedScriptChangesNothing) {
  // Short lines with runs of CR before the line break (found by the fuzz target): a second pass
  // used to drop one more CR per line.
  const std::string reply = "#\n(\nD\nt\nt\n#\nD\r\r\nt\r\r\r\n toast \"a\r\r\nb\"\r\n";
  const std::string once = clean_script_reply(reply);
  // The whole run of CR before a line break goes in one pass, two after D and three after t, and
  // inside the quoted text as well. The blank before toast stays because only the ends of the
  // script are trimmed.
  EXPECT_EQ(once, "#\n(\nD\nt\nt\n#\nD\nt\n toast \"a\nb\"");
  EXPECT_EQ(clean_script_reply(once), once);
}

TEST(ScriptReply, CheckedByTheParser) {
  // Prose alone cleans to an empty script, which gets its own error instead of being accepted as a
  // script that does nothing.
  EXPECT_EQ(check_script_reply("这件事做不到。").error, "AI 没有返回脚本，换个说法再试一次");
  // The comparison on the second line has no right-hand value, and the error names that line.
  const ScriptResult bad = check_script_reply("add $A 1\nif $A >= {\n}");
  EXPECT_FALSE(bad.ok);
  // Only the start of the message is compared, so the parser's own wording after the colon may
  // change.
  EXPECT_EQ(bad.error.rfind("AI 写的脚本第 2 行有语法问题：", 0), 0u) << bad.error;
  EXPECT_NE(bad.error.find("（可以再生成一次或手动改）"), std::string::npos);
  const ScriptResult good = check_script_reply("```\nadd $A 1\n```");
  EXPECT_TRUE(good.ok);
  EXPECT_EQ(good.code, "add $A 1");
  // A reply's content may be an array of parts; their texts are joined with nothing between them,
  // add and a blank followed by $A 1.
  EXPECT_EQ(reply_text(Json{{"content", Json::array({Json{{"type", "text"}, {"text", "add "}},
                                                     Json{{"type", "text"}, {"text", "$A 1"}}})}}),
            "add $A 1");
}

TEST(ScriptReply, PromptAndContext) {
  const std::string system = script_system_prompt();
  // The count notices a line lost or added anywhere in the prompt, while the checks below compare
  // only a few passages by text.
  EXPECT_EQ(std::count(system.begin(), system.end(), '\n'), 19);
  EXPECT_NE(system.find("\nrepeat 次数 { ... }        # 次数 0–99\n"), std::string::npos);
  EXPECT_NE(system.find("\nhide            # 让这个实体立即消失\n"), std::string::npos);
  EXPECT_NE(system.find("\n\n硬性要求：\n"), std::string::npos);

  ProjectDocument doc = create_project({});
  SceneRecord& scene = doc.scenes[0].edit();
  // The new project's own entities are removed so that the lists in the context hold nothing but
  // the two added here.
  scene.entities.clear();
  EntityRecord a;
  a.id = "en_a";
  a.name = "金币";
  a.spawn = 2;
  EntityRecord b;
  b.id = "en_b";
  b.name = "门";
  b.spawn = 2;
  scene.entities = {a, b};
  doc.meta.edit().vars = {{"A", 3}};
  const std::string ctx = script_context(doc, scene, scene.entities[0]);
  EXPECT_NE(ctx.find("实体：「金币」\n可用变量：$A（当前 3）\n"), std::string::npos) << ctx;
  // Both entities stand at position 2, yet it is listed once. The entity that owns the script is
  // missing from those it can spawn, and an empty list is written as 无.
  EXPECT_NE(ctx.find("\n本场景位置编号：#2\n可刷的实体（spawn 后面写 id）：en_b「门」\n可用消失动作（hide "
                     "后面写 id）：无"),
            std::string::npos)
      << ctx;
  // The context comes first in the message, so cutting off its length leaves the request.
  EXPECT_EQ(script_user_message(doc, scene, scene.entities[0], "集齐 3 个").substr(ctx.size()),
            "\n用户需求：集齐 3 个");

  AiSettings s;
  // A request of blanks is refused with a UserError.
  EXPECT_THROW(script_messages(s, doc, scene.id, "en_a", "  "), UserError);
  try {
    // With default settings a proper request is refused as well, with a message that tells the
    // user where to set up the model.
    script_messages(s, doc, scene.id, "en_a", "开门");
    ADD_FAILURE() << "sent without settings";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "还没有配置 AI 大模型：先在右侧 AI 面板选服务商并填 API Key");
  }

  // The result is a changed copy: doc keeps its empty script. An unknown entity id gives no
  // document at all.
  const auto changed = with_entity_script(doc, scene.id, "en_b", "stop");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->scenes[0]->entities[1].script, "stop");
  EXPECT_EQ(doc.scenes[0]->entities[1].script, "");
  EXPECT_FALSE(with_entity_script(doc, scene.id, "en_gone", "stop"));
}

TEST(MusicAnswer, ValidatedOrLocal) {
  const GeneratedMusic local = generate_local("冒险", "bgm");
  // The JSON object is found between the words around it, and each field is repaired on its own
  // where that is possible.
  const MusicResult ai = music_from_reply(
      "给你：{\"name\":\"一二三四五六七八九十十一十二十三\",\"bpm\":300,\"tracks\":{\"p1\":\" C4:2 E4:2 G4:4 "
      "R:4 \","
      "\"p2\":5,\"tri\":\"C2:16\",\"drum\":\"K:4 S:4 H H\"}} 完",
      local);
  EXPECT_EQ(ai.source, "ai");
  // The name is cut to twelve characters, dropping 十二十三.
  EXPECT_EQ(ai.name, "一二三四五六七八九十十一");
  // 300 is lowered to the upper limit of 200.
  EXPECT_EQ(ai.bpm, 200);
  EXPECT_EQ(ai.tracks.p1, "C4:2 E4:2 G4:4 R:4");
  EXPECT_EQ(ai.tracks.p2, "");  // not a string: empty
  EXPECT_EQ(ai.tracks.drum, "K:4 S:4 H H");

  // Each of these falls back to the local piece as a whole: an unreadable note in p1, a melody in
  // p2 alone, no JSON, broken JSON, and no tracks.
  for (const char* reply : {"{\"tracks\":{\"p1\":\"C4 X4\"}}", "{\"tracks\":{\"p2\":\"C4\"}}", "没有 JSON",
                            "{\"tracks\": broken}", "{\"name\":\"x\"}"}) {
    const MusicResult r = music_from_reply(reply, local);
    EXPECT_EQ(r.source, "local") << reply;
    EXPECT_EQ(r.tracks, local.tracks);
  }
  const MusicResult zero = music_from_reply("{\"bpm\":0,\"tracks\":{\"drum\":\"K\"}}", local);
  // A tempo of 0 counts as not given, so the local tempo is used instead of the lower limit.
  EXPECT_EQ(zero.bpm, local.bpm);
  EXPECT_EQ(zero.name, local.name);
  // A number written as a string is read, and 20 is raised to the lower limit of 50. Local music
  // has at least 60, so this also shows that drums alone are enough for an answer to be accepted.
  EXPECT_EQ(music_from_reply("{\"bpm\":\"20\",\"tracks\":{\"drum\":\"K\"}}", local).bpm, 50);

  // An overlong track is cut to 400 characters, not refused.
  const auto cut = validate_tracks(Json{{"p1", std::string(500, 'C')}});
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->p1.size(), 400u);
  // Both searches must find the same place, so the tempo is written as a whole number directly
  // followed by a comma, without decimals.
  EXPECT_EQ(
      dump_json(music_to_json(local_music(local))).find("\"bpm\":" + std::to_string(int(local.bpm)) + ","),
      dump_json(music_to_json(local_music(local))).find("\"bpm\":"));
}

TEST(Cover, PromptBodyAndAddresses) {
  ProjectDocument doc = create_project({});
  doc.meta.edit().name = "  ";
  doc.meta.edit().note = std::string(130, 'n');
  const std::string prompt = cover_prompt(doc);
  // A name of blanks is replaced by 未命名游戏.
  EXPECT_EQ(prompt.rfind("复古 FC / NES 游戏卡带封面插画，游戏名《未命名游戏》，玩法：俯视冒险。 场景：", 0),
            0u)
      << prompt;
  // The full stop straight after 120 letters shows that the last 10 of the 130 were cut.
  EXPECT_NE(prompt.find("故事：" + std::string(120, 'n') + "。 1990 年代"), std::string::npos);

  // A closing slash on the base is not doubled, and a base that is already the full address stays
  // as it is.
  EXPECT_EQ(cover_endpoint("https://a.example/v1/"), "https://a.example/v1/images/generations");
  EXPECT_EQ(cover_endpoint("https://a.example/v1/images/generations"),
            "https://a.example/v1/images/generations");
  // The model name decides the size and whether a watermark key is sent, and an empty format
  // leaves response_format out. The text is compared whole, so the order of the keys counts too.
  EXPECT_EQ(dump_json(cover_body("doubao-seedream-5-0-260128", "p", "url")),
            "{\"model\":\"doubao-seedream-5-0-260128\",\"prompt\":\"p\",\"n\":1,\"size\":\"2K\","
            "\"watermark\":false,"
            "\"response_format\":\"url\"}");
  EXPECT_EQ(dump_json(cover_body("gpt-image-1", "p", "b64_json")),
            "{\"model\":\"gpt-image-1\",\"prompt\":\"p\",\"n\":1,\"size\":\"1024x1024\",\"response_format\":"
            "\"b64_json\"}");
  EXPECT_EQ(dump_json(cover_body("gpt-image-1", "p", "")),
            "{\"model\":\"gpt-image-1\",\"prompt\":\"p\",\"n\":1,\"size\":\"1024x1024\"}");

  // Any https host is allowed unless the address has a user part, even an empty one before the @.
  // Plain http is allowed only for the host and port of the base, where a missing port means 80.
  // Hosts are compared as written, so localhost is not 127.0.0.1. Other schemes and an empty host
  // are refused.
  struct Case {
    const char* url;
    const char* base;
    bool allowed;
  } cases[] = {
      {"https://cdn.example/x.png", "https://api.example/v1", true},
      {"HTTPS://cdn.example/x.png", "https://api.example/v1", true},
      {"https://user:pw@cdn.example/x.png", "https://api.example/v1", false},
      {"https://@cdn.example/x.png", "https://api.example/v1", false},
      {"http://cdn.example/x.png", "https://api.example/v1", false},
      {"http://127.0.0.1:8080/x.png", "http://127.0.0.1:8080/v1", true},
      {"http://127.0.0.1:8081/x.png", "http://127.0.0.1:8080/v1", false},
      {"http://localhost:8080/x.png", "http://127.0.0.1:8080/v1", false},
      {"http://api.example/x.png", "http://api.example:80/v1", true},
      {"file:///etc/passwd", "https://api.example/v1", false},
      {"qrc:/x.png", "https://api.example/v1", false},
      {"data:image/png;base64,AAAA", "https://api.example/v1", false},
      {"ftp://cdn.example/x.png", "https://api.example/v1", false},
      {"https:///x.png", "https://api.example/v1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(cover_download_allowed(c.url, c.base), c.allowed) << c.url;
}

TEST(Base64, RoundTripAndStrictness) {
  // The lengths 0 to 6 cover each amount of padding. The last string needs its explicit length
  // because it begins with a NUL byte.
  for (const std::string& s : std::vector<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar",
                                                       std::string("\0\xFF\x80", 3)}) {
    const auto back = base64_decode(base64_encode(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
  }
  EXPECT_EQ(base64_encode("foobar"), "Zm9vYmFy");
  // Line breaks inside the text are skipped, but a foreign character, data after the padding or a
  // lone last character, which holds too few bits for a byte, makes the decoding fail.
  EXPECT_EQ(*base64_decode("Zm9v\nYmE="), "fooba");
  EXPECT_FALSE(base64_decode("Zm9v!"));
  EXPECT_FALSE(base64_decode("Zm=9"));
  EXPECT_FALSE(base64_decode("Z"));
}
}  // namespace
}  // namespace tw
