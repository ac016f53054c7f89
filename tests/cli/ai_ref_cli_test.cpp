// tilwick-cli ai ref: files attached as the chat panel attaches them, in text and as JSON.
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "core/util/json.h"

namespace tw {
namespace {
// Runs the command in this process on files written to a temporary folder and on stored fixtures,
// then checks both streams and the exit status. As text, stdout lists the accepted files, then a
// blank line and their contents under 【name】 headings, while stderr names what was rejected. With
// --json, failures are reported inside the object on stdout.
std::string ref(const std::string& name) {
  return std::string(TW_TEST_DATA) + "/platform/fixtures/reference/" + name;
}

TEST(AiRefCli, LinesThenTheBlock) {
  test::CliFolder dir("ai_ref_");
  const std::string note = dir.write("说明.txt", "\xC4\xE3\xBA\xC3");  // GBK
  // The eight bytes give the picture its 8 B line, but it gets no section of its own: the expected
  // block goes straight from 说明.txt to the PDF.
  const std::string picture = dir.write("图.png", "\x89PNG....");
  auto r = test::run_cli({"ai", "ref", note, picture, ref("doc-45.pdf")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      r.out.rfind(
          "📎 说明.txt · 4 B\n📎 图.png（图片） · 8 B\n📎 doc-45.pdf · 61.2 KB · 已截断\n\n【说明.txt】\n你好\n"
          "【doc-45.pdf】\n--- 第 1 页 ---\n",
          0),
      0u)
      << r.out;
  EXPECT_NE(r.out.find("…（以下内容已截断：原文 "), std::string::npos);
}

TEST(AiRefCli, FailuresDuplicatesAndTheFiveFileLimit) {
  test::CliFolder dir("ai_ref_");
  std::vector<std::string> args = {"ai", "ref", ref("scan.pdf"), dir.write("a.exe", "x")};
  for (int i = 0; i < 7; ++i)
    args.push_back(dir.write("f" + std::to_string(i) + ".md", "# " + std::to_string(i)));
  // Index 4 is f0.md, after ai, ref, scan.pdf and a.exe. The copy draws no message and takes no
  // place among the five, so f0 to f4 are accepted and only f5 and f6 go over.
  args.insert(args.begin() + 4, args[4]);  // the same file twice
  auto r = test::run_cli(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "scan.pdf 里没有读到文字（多半是扫描件 / 图片版 PDF）。；不支持的文件类型：a.exe；"
            "最多一次带 5 个参考文件，多出来的没有加进来。\n");
  EXPECT_EQ(r.out,
            "📎 f0.md · 3 B\n📎 f1.md · 3 B\n📎 f2.md · 3 B\n📎 f3.md · 3 B\n📎 f4.md · 3 B\n\n"
            "【f0.md】\n# 0\n【f1.md】\n# 1\n【f2.md】\n# 2\n【f3.md】\n# 3\n【f4.md】\n# 4\n");
}

TEST(AiRefCli, JsonForTheEditor) {
  test::CliFolder dir("ai_ref_");
  // missing.txt is only named, never written, which puts one failure beside one success.
  auto r = test::run_cli({"ai", "ref", "--json", ref("sheet.ods"), dir.file("missing.txt")});
  EXPECT_EQ(r.status, 1);
  const Json j = parse_json(r.out);
  ASSERT_EQ(j["files"].size(), 2u);
  EXPECT_EQ(j["files"][0]["kind"], "sheet");
  EXPECT_EQ(j["files"][0]["ok"], true);
  EXPECT_EQ(j["files"][0]["text"].get<std::string>().rfind("## 工作表：角色（4 行 × 5 列）", 0), 0u);
  EXPECT_EQ(j["files"][1]["ok"], false);
  EXPECT_EQ(j["files"][1]["error"], "无法读取文件：" + dir.file("missing.txt"));
  EXPECT_EQ(j["messages"].size(), 1u);
  EXPECT_EQ(j["block"].get<std::string>().rfind("【sheet.ods】\n## 工作表：", 0), 0u);
}
}  // namespace
}  // namespace tw
