// Reference files: kinds, sizes, cutting, the request's text budget and the sheet / PDF texts.
#include "core/assistant/reference_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/util/jsnum.h"

namespace tw {
namespace {
// The file's size is not set, which is why its line in the list shows 0 B however long the text
// is.
ReferenceFile text_file(const std::string& name, const std::string& text) {
  ReferenceFile f;
  f.kind = ReferenceKind::Text;
  f.name = name;
  return finish_reference_text(f, text);
}

TEST(ReferenceFile, KindByExtensionThenMediaType) {
  struct Case {
    const char* name;
    const char* type;
    ReferenceKind kind;
  } cases[] = {
      {"a.PNG", "", ReferenceKind::Image},
      {"a.jpeg", "", ReferenceKind::Image},
      {"设计.pdf", "", ReferenceKind::Pdf},
      {"表.XLSX", "", ReferenceKind::Sheet},
      {"b.xlsm", "", ReferenceKind::Sheet},
      {"b.ods", "", ReferenceKind::Sheet},
      {"c.yml", "", ReferenceKind::Text},
      {"c.tsv", "text/csv", ReferenceKind::Text},
      {"noext", "image/webp", ReferenceKind::Image},
      {"noext", "application/pdf", ReferenceKind::Pdf},
      {"x.bin", "text/csv", ReferenceKind::Sheet},
      {"x.bin", "application/vnd.ms-excel", ReferenceKind::Sheet},
      {"x.bin", "text/html", ReferenceKind::Text},
      {"x.exe", "application/octet-stream", ReferenceKind::Unknown},
      {"archive.tar.gz", "", ReferenceKind::Unknown},
  };
  // The extension decides first: c.tsv stays Text although its media type text/csv would make it a
  // Sheet, as it does for x.bin. The media type counts only when the extension is missing or
  // unknown.
  for (const Case& c : cases) EXPECT_EQ(reference_kind(c.name, c.type), c.kind) << c.name << " " << c.type;
  EXPECT_EQ(media_type_for_name("shot.JPG"), "image/jpeg");
  EXPECT_EQ(media_type_for_name("t.xlsx"),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  EXPECT_EQ(media_type_for_name("t.weird"), "");
}

TEST(ReferenceFile, SizeText) {
  // Not a number and negative sizes both mean that no size can be shown.
  EXPECT_EQ(format_size(std::nan("")), "—");
  EXPECT_EQ(format_size(-1), "—");
  EXPECT_EQ(format_size(0), "0 B");
  // Below 1024 the size is rounded to whole bytes; from there on one decimal is kept, so 1536 /
  // 1024 gives 1.5 KB.
  EXPECT_EQ(format_size(1023.4), "1023 B");
  EXPECT_EQ(format_size(1024), "1.0 KB");
  EXPECT_EQ(format_size(1536), "1.5 KB");
  EXPECT_EQ(format_size(1024 * 1024), "1.0 MB");
  EXPECT_EQ(format_size(40.0 * 1024 * 1024), "40.0 MB");
}

TEST(ReferenceFile, EmptyAndLongTexts) {
  ReferenceFile pdf;
  pdf.kind = ReferenceKind::Pdf;
  pdf.name = "扫描.pdf";
  // Text of nothing but white space counts as empty. The message depends on the kind: a PDF is
  // probably a scan, a text file simply has no content.
  EXPECT_EQ(finish_reference_text(pdf, " \n\t").error,
            "扫描.pdf 里没有读到文字（多半是扫描件 / 图片版 PDF）。");
  EXPECT_EQ(text_file("空.txt", "\u3000\n").error, "空.txt 里没有内容。");

  const ReferenceFile f = text_file("长.txt", std::string(20000, 'a'));
  EXPECT_TRUE(f.ok);
  EXPECT_TRUE(f.truncated);
  // total keeps the length before the cut, which the notice needs.
  EXPECT_EQ(f.total, 20000);
  EXPECT_EQ(f.text, std::string(16000, 'a') + "\n…（以下内容已截断：原文 20000 字符，只保留前 16000 字符）");
  EXPECT_EQ(reference_line(f), "📎 长.txt · 0 B · 已截断");

  // Characters are UTF-16 units: a cut never splits a surrogate pair.
  std::string emoji;
  // Each emoji is two units, so 8001 of them make 16002 and the limit of 16000 falls right after
  // the 8000th.
  for (int i = 0; i < 8001; ++i) emoji += "😀";
  const ReferenceFile e = text_file("e.txt", emoji);
  EXPECT_EQ(e.total, 16002);
  // The notice starts with a line break, so everything before the first one is the kept text.
  EXPECT_EQ(js::utf16_length(e.text.substr(0, e.text.find('\n'))), 16000u);
}

TEST(ReferenceFile, ThreeLongFilesShareTheBudget) {
  std::vector<ReferenceFile> files;
  for (const char* n : {"一.txt", "二.txt", "三.txt", "四.txt"})
    files.push_back(text_file(n, std::string(20000, 'x')));
  ReferenceFile image;
  image.kind = ReferenceKind::Image;
  image.ok = true;
  image.name = "图.png";
  // Neither the image nor the failed file added below may appear in the block or use up any of the
  // budget.
  files.insert(files.begin() + 1, image);
  ReferenceFile failed;
  failed.kind = ReferenceKind::Text;
  failed.name = "坏.txt";
  failed.error = "坏";
  files.push_back(failed);

  const std::string block = reference_text_block(files);
  const std::string full =
      std::string(16000, 'x') + "\n…（以下内容已截断：原文 20000 字符，只保留前 16000 字符）";
  // The first two files take 16000 characters each and the third gets the 4000 left, 36000 in all;
  // the notices are not counted. The third notice gives the new limit with the original length.
  // The fourth file gets no text, only a line saying so, so that the model knows it exists.
  EXPECT_EQ(block, "【一.txt】\n" + full + "\n【二.txt】\n" + full + "\n【三.txt】\n" +
                       std::string(4000, 'x') +
                       "\n…（以下内容已截断：原文 20000 字符，只保留前 4000 字符）\n"
                       "【四.txt】因整体篇幅上限没有展开，需要的话请单独再发一次。");
}

TEST(ReferenceFile, ShortFilesAreKeptWhole) {
  EXPECT_EQ(reference_text_block({text_file("a.md", "# 标题\n正文"), text_file("b.csv", "1,2")}),
            "【a.md】\n# 标题\n正文\n【b.csv】\n1,2");
  EXPECT_EQ(reference_text_block({}), "");
}

TEST(ReferenceFile, SheetText) {
  // The last value is the column count, given separately from the rows.
  SheetText roles{"角色", {{"名字", "血量"}, {"史莱姆", "3"}}, 2};
  SheetText empty{"空表", {}, 0};
  SheetText wide{"宽", {{}}, 45};
  for (int c = 0; c < 45; ++c) wide.rows[0].push_back(std::to_string(c + 1));
  SheetText long_sheet{"长", {}, 1};
  for (int r = 0; r < 301; ++r) long_sheet.rows.push_back({std::to_string(r + 1)});
  // The empty sheet leaves no heading behind. The headings give the full size, 45 columns and 301
  // rows, although only 40 columns and 300 rows are written, and only the row cut has a notice.
  const std::string text = sheet_text({roles, empty, wide, long_sheet});
  std::string expected =
      "## 工作表：角色（2 行 × 2 列）\n名字\t血量\n史莱姆\t3\n## 工作表：宽（1 行 × 45 列）\n";
  // Tabs go between cells, so the 40th is followed by the line break instead.
  for (int c = 0; c < 40; ++c) expected += std::to_string(c + 1) + (c < 39 ? "\t" : "\n");
  expected += "## 工作表：长（301 行 × 1 列）\n";
  for (int r = 0; r < 300; ++r) expected += std::to_string(r + 1) + "\n";
  expected += "…（本工作表只取前 300 行）";
  EXPECT_EQ(text, expected);
  EXPECT_TRUE(blank_row({"", " ", "\t"}));
  EXPECT_FALSE(blank_row({"", "0"}));
}

TEST(ReferenceFile, PdfText) {
  // Blanks at line ends go. A single blank line stays, as between b and c, but two or more in a
  // row vanish completely, so c and d end up on neighbouring lines.
  EXPECT_EQ(clean_pdf_page("a  \t\nb\n\nc\n\n\nd\n\n\n\n\ne \n"), "a\nb\n\nc\nd\ne");
  // A blank page is left out without renumbering the others: the third stays page 3.
  EXPECT_EQ(pdf_text({"一页", " \n ", "三页"}, 3), "--- 第 1 页 ---\n一页\n--- 第 3 页 ---\n三页");
  std::vector<std::string> pages(40, "字");
  // The second argument is the page count of the whole document, so the notice can say 45 although
  // 40 pages were passed.
  const std::string forty = pdf_text(pages, 45);
  EXPECT_NE(forty.find("--- 第 40 页 ---\n字\n…（这份 PDF 共 45 页，只读了前 40 页）"), std::string::npos);
  EXPECT_EQ(pdf_text({"", ""}, 45), "");  // nothing read: the empty-text message follows
}

TEST(ReferenceFile, JsonRoundTrip) {
  const ReferenceFile f = text_file("长.txt", std::string(20000, 'a'));
  const ReferenceFile back = reference_from_json(reference_to_json(f));
  EXPECT_EQ(back.kind, ReferenceKind::Text);
  EXPECT_EQ(back.text, f.text);
  EXPECT_TRUE(back.truncated);
  EXPECT_EQ(back.total, 20000);
  // Equal blocks show that a file restored from JSON is sent just like a fresh one, with the same
  // notice about its 20000 characters.
  EXPECT_EQ(reference_text_block({back}), reference_text_block({f}));
}
}  // namespace
}  // namespace tw
