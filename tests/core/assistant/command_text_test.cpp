// The language's text rules: tokens, name resolution, the raw text after the name, script
// splitting, on/off words, lookups and the help listing.
#include "core/assistant/command_text.h"

#include <gtest/gtest.h>

#include "command_harness.h"
#include "core/assistant/command_error.h"
#include "core/assistant/command_lookup.h"
#include "core/assistant/command_table.h"
#include "core/assistant/edit_project.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
using Tokens = std::vector<std::string>;

// Either kind of quote groups text and disappears from the token, and text touching the quotes
// joins it, so a"b c"d is the one token ab cd. Empty quotes yield no token, an unclosed quote runs
// to the end of the line, and the other kind of quote inside a quoted part is an ordinary
// character. The full-width space separates too.
TEST(CommandText, Tokens) {
  const std::vector<std::pair<std::string, Tokens>> cases = {
      {"entity add 史莱姆 20 26", {"entity", "add", "史莱姆", "20", "26"}},
      {"  a   b\tc ", {"a", "b", "c"}},
      {"a\"b c\"d", {"ab cd"}},
      {"x '' y", {"x", "y"}},
      {"x ''y", {"x", "y"}},
      {"say \"no end", {"say", "no end"}},
      {"mix 'it\"s' ok", {"mix", "it\"s", "ok"}},
      {"全角　空格", {"全角", "空格"}},
      {"", {}},
  };
  for (const auto& [line, tokens] : cases) EXPECT_EQ(tokens, tokenize_command(line)) << line;
}

TEST(CommandText, LongestNameFirstAndCaseSensitive) {
  auto name = [](const std::string& line) { return resolve_command(tokenize_command(line)).name(); };
  // ui.choice is a command as well, so trying shorter names first would take clear as an argument.
  EXPECT_EQ("ui.choice.clear", name("ui choice clear 菜单"));
  EXPECT_EQ("ui.choice", name("ui choice 菜单 开始"));
  EXPECT_EQ("sprite.action.add", name("sprite action add 球 跑"));
  EXPECT_EQ("tile.set", name("tile.set 草地 1 1"));
  // Words behind the resolved name stay arguments, even when they are parts of other command
  // names.
  EXPECT_EQ("sprite.list", name("sprite list action add"));
  EXPECT_EQ("", name("entity.nothing 1"));
  EXPECT_EQ("", name("scene autospawn"));
  EXPECT_EQ("scene.autoSpawn", name("scene autoSpawn"));
  EXPECT_EQ("help", name("help tile.set"));
  // name_tokens counts the tokens the name used, so here the arguments start at token 2; a dotted
  // name is a single token.
  EXPECT_EQ(2u, resolve_command(tokenize_command("tile set 草地 1 1")).name_tokens);
}

TEST(CommandText, RawArgsKeepSpacingAndSkipEscapedQuotes) {
  // Three tokens are skipped and the rest is returned untouched, including both blanks before add
  // and before 1.
  EXPECT_EQ("  add $A  1", raw_args_after("entity script 1  add $A  1", 3));
  EXPECT_EQ(" \"say \\\"hi\\\"\" x", raw_args_after("entity script \"1\" \"say \\\"hi\\\"\" x", 3).substr(0));
  // The backslash keeps the inner quote from closing the second token, which therefore ends after
  // c.
  EXPECT_EQ(" rest", raw_args_after("a \"b\\\" c\" rest", 2));
  EXPECT_EQ("", raw_args_after("one two", 5));
  // Empty quotes do not count as a token here either, so skipping one token passes both the quotes
  // and a.
  EXPECT_EQ(" b", raw_args_after("\"\" a b", 1));
}

// Quotes do not protect a semicolon: "x;y" is cut into two pieces. Pieces are trimmed, CRLF and LF
// both separate, and blank pieces are dropped.
TEST(CommandText, ScriptPiecesSplitAtEverySemicolon) {
  EXPECT_EQ((Tokens{"a", "b \"x", "y\"", "c", "d"}), split_script("a; b \"x;y\"\r\nc\n\n ;d  "));
}

TEST(CommandText, SwitchWords) {
  for (const char* on : {"on", "ON", "1", "true", "Yes", "是", "开"}) EXPECT_TRUE(switch_value(on)) << on;
  for (const char* off : {"off", "0", "FALSE", "no", "否", "关"}) EXPECT_FALSE(switch_value(off)) << off;
  try {
    // An unknown word throws instead of counting as off; FAIL is reached only if it does not.
    switch_value("maybe");
    FAIL();
  } catch (const CommandError& e) {
    EXPECT_STREQ("需要一个开关值（on / off），收到「maybe」", e.what());
  }
}

TEST(CommandText, LookupOrderAndTwelveNames) {
  std::vector<NamedRef> list;
  std::vector<std::string> names, ids;
  for (int i = 0; i < 14; ++i) names.push_back("n" + std::to_string(i));
  names[3] = "2";  // a name made of digits is found by its name before its position
  names[5] = "Big";
  // The ids are built after the renames, so entry 3 has the id 2_id.
  for (const auto& n : names) ids.push_back(n + "_id");
  for (std::size_t i = 0; i < names.size(); ++i) list.push_back({ids[i], names[i]});
  // The name 2 at index 3 wins over position 2, which would be index 1. Positions count from 1, so
  // the next lookup finds index 0.
  EXPECT_EQ(3u, lookup_index(list, "2", "图片"));
  EXPECT_EQ(0u, lookup_index(list, "1", "图片"));
  EXPECT_EQ(5u, lookup_index(list, "big", "图片"));
  EXPECT_EQ(7u, lookup_index(list, "n7_id", "图片"));
  try {
    lookup_index(list, "zz", "图片");
    FAIL();
  } catch (const CommandError& e) {
    // Only the first twelve of the fourteen names are offered; n12 and n13 are left out.
    EXPECT_STREQ("找不到图片「zz」，可用：n0 / n1 / n2 / 2 / n4 / Big / n6 / n7 / n8 / n9 / n10 / n11",
                 e.what());
  }
}

TEST(CommandText, HelpListsEveryCommandButHelpPadded) {
  ASSERT_EQ(108u, command_table().size());
  const auto lines = command_help();
  // One line for each command except help, plus a heading and a closing line. Adding a command
  // changes both this number and the table size above.
  ASSERT_EQ(107u + 2, lines.size());
  EXPECT_EQ("编辑器 CLI · 所有操作都可以写成命令（AI 走的是同一套）", lines.front());
  EXPECT_EQ("多条命令用 ; 或换行分隔；参数含空格时用引号包起来。", lines.back());
  EXPECT_EQ("  project info                           查看工程概览（玩法 / 人数 / 场景 / 资源数）", lines[1]);
  // The heading and closing line are skipped. The minimum is an indent of 2, a column of 38 and at
  // least one character of description, in code points because a Chinese character takes several
  // bytes.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i)
    EXPECT_GE(js::code_points(lines[i]), 2u + 38 + 1) << lines[i];
  const std::string reference = command_reference();
  EXPECT_EQ(0u, reference.find("project info — 查看工程概览"));
  EXPECT_EQ(std::string::npos, reference.find("help [命令]"));
}

TEST(CommandText, ResultNamesTheResolvedCommand) {
  test::CommandHarness h;
  h.doc = create_project({});
  // The spaced and the dotted spelling are both reported by the dotted name, and the comment piece
  // neither fails the run nor counts as a command.
  const CommandResult r = run_script("tile set 草地 1 1; tile.get 1 1; # note", h.context());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ((Tokens{"tile.set", "tile.get"}), r.commands);
}
}  // namespace
}  // namespace tw

namespace tw {
namespace {
// A change that fails part-way reaches the edit path not at all, and a change that ends where it
// started makes no step.
TEST(EditProject, OneStepOnlyForACompletedChange) {
  ProjectDocument doc = create_project({});
  int snapshots = 0, installs = 0;
  CommandContext ctx;
  ctx.getProject = [&]() -> const ProjectDocument& { return doc; };
  // This apply changes doc directly and compares nothing, so a count of 0 shows that edit_project
  // itself held the change back.
  ctx.apply = [&](const std::string& label, const std::function<void(ProjectDocument&)>& change) {
    ++snapshots;
    ++installs;
    EXPECT_EQ(label, "test");
    change(doc);
    return true;
  };
  const std::string before = doc.meta->name;
  // The callback renames the project before it throws, so doc can keep its old name only if the
  // callback works on a separate copy.
  EXPECT_THROW(edit_project(ctx, "test",
                            [](ProjectEdit& e) -> std::string {
                              e.doc().meta.edit().name = "半途";
                              throw CommandError("中途失败");
                            }),
               CommandError);
  EXPECT_EQ(0, snapshots);
  EXPECT_EQ(0, installs);
  EXPECT_EQ(before, doc.meta->name);
  edit_project(ctx, "test", [](ProjectEdit& e) {
    e.scene().spawn = e.currentScene().spawn;  // detached, but equal
    return std::string();
  });
  EXPECT_EQ(0, snapshots);
  edit_project(ctx, "test", [](ProjectEdit& e) {
    e.doc().meta.edit().name = "新";
    return std::string("ok");
  });
  EXPECT_EQ(1, snapshots);
  EXPECT_EQ(1, installs);
  EXPECT_EQ("新", doc.meta->name);
}
}  // namespace
}  // namespace tw
