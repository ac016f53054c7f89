// The reference-file readers on real files: the same workbook saved as xlsx, ods and xls by an
// office suite, PDFs of 1 and 45 pages and one of a picture only, a zip bomb, text encodings.
#include "platform/reference/reference_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/util/jsnum.h"
#include "platform/reference/pdf_text_reader.h"
#include "platform/reference/sheet_reader.h"
#include "platform/reference/text_decoding.h"
#include "platform/reference/zip_archive.h"

namespace tw {
namespace {
// A file that can't be opened gives an empty string rather than an error; read() below checks for
// that, so a lost fixture shows up under its own name.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/platform/fixtures/reference/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ReferenceFile read(const std::string& name, const platform::ReferenceReadOptions& o = {}) {
  const std::string bytes = fixture(name);
  EXPECT_FALSE(bytes.empty()) << name;
  return platform::read_reference_file(bytes, name, media_type_for_name(name), -1, o);
}

// The same Chinese text arrives in several encodings. The UTF-16 case states its length, 8,
// because its last byte is zero and a plain literal would end there; 60 4F is U+4F60 with the low
// byte first. Bytes that fit no encoding become one replacement character each in the FF 80 case,
// and a lone GBK lead byte becomes a single one.
TEST(TextDecoding, EncodingsBecomeUtf8) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"\xEF\xBB\xBF你好", "你好"},                                    // UTF-8 with its mark
      {std::string("\xFF\xFE\x60\x4F\x7D\x59\x0A\x00", 8), "你好\n"},  // UTF-16LE with its mark
      {"plain ascii", "plain ascii"},
      {"关卡", "关卡"},                          // UTF-8 without a mark
      {"\xC4\xE3\xBA\xC3\xA3\xAC", "你好，"},    // GBK
      {"\xFF\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // neither: replacement characters
      {"\xC4", "\xEF\xBF\xBD"},                  // cut inside a GBK character
  };
  for (const Case& c : cases) EXPECT_EQ(platform::decode_text_file(c.bytes), c.text);
}

// FreeXL does not read the cached results of formula cells, which is how the suite saves
// TRUE / FALSE into xls.
std::string expected_sheet(bool booleans) {
  // The tab belongs to the optional piece: without booleans a row ends at its date and leaves no
  // empty cell behind. The heading still says 5 columns either way.
  const std::string f = booleans ? "\tFALSE" : "", t_ = booleans ? "\tTRUE" : "";
  // The row count in a heading includes the row of column names: 4 rows are that one and three of
  // data.
  std::string t =
      "## 工作表：角色（4 行 × 5 列）\n名字\t血量\t速度\t登场日期\t会飞\n史莱姆\t3\t0.5\t2024-03-05" + f +
      "\n蝙蝠\t1\t1.25\t2024-03-06" + t_ + "\nBoss 龙\t20\t0.75\t2024-03-07" + t_ +
      "\n## 工作表：宽表（2 行 × 45 列）\n";
  // The wide sheet announces 45 columns but only the first 40 are written out, in the name row and
  // in the number row. Cells are joined by tabs, and c == 39 ends the line instead.
  for (int c = 0; c < 40; ++c) t += "列" + std::to_string(c + 1) + (c < 39 ? "\t" : "\n");
  for (int c = 0; c < 40; ++c) t += std::to_string(c + 1) + (c < 39 ? "\t" : "\n");
  // Of 301 rows the first 300 are kept, row r holding its label, r and 2 * r, so the last one ends
  // in 300 and 600. The closing note has no line break after it.
  t += "## 工作表：长表（301 行 × 3 列）\n";
  for (int r = 1; r <= 300; ++r)
    t += "第" + std::to_string(r) + "行\t" + std::to_string(r) + "\t" + std::to_string(2 * r) + "\n";
  return t + "…（本工作表只取前 300 行）";
}

TEST(SheetReader, SameWorkbookInThreeFormats) {
  for (const char* name : {"sheet.xlsx", "sheet.ods", "sheet.xls"}) {
    const ReferenceFile f = read(name);
    ASSERT_TRUE(f.ok) << name << ": " << f.error;
    EXPECT_EQ(f.kind, ReferenceKind::Sheet);
    EXPECT_EQ(f.text, expected_sheet(std::string(name) != "sheet.xls")) << name;
    // Rows and columns left out of a sheet do not set this flag; the 45-page PDF below shows it
    // set when the whole text is too long.
    EXPECT_FALSE(f.truncated);
  }
}

TEST(SheetReader, ZipBombIsRefused) {
  const ReferenceFile f = read("bomb.xlsx");
  EXPECT_FALSE(f.ok);
  // The refusal comes back inside the result, prefixed with the file's name, whereas ZipArchive
  // itself throws it as a UserError.
  EXPECT_EQ(f.error, "bomb.xlsx 读取失败：" + platform::zip_bomb_text(platform::kZipInflateLimit));
}

TEST(SheetReader, DamagedAndMisnamedFiles) {
  std::string cut = fixture("sheet.xlsx");
  // A zip keeps its directory at the end, so half a file still starts like an archive but can't be
  // opened as one. That gives a different message from plain text under an xlsx name, which has no
  // known signature at all.
  cut.resize(cut.size() / 2);
  EXPECT_EQ(platform::read_reference_file(cut, "半个.xlsx", "", -1).error,
            "半个.xlsx 读取失败：不是有效的压缩包（文件可能已损坏）");
  EXPECT_EQ(platform::read_reference_file("a,b\n1,2", "表.xlsx", "", -1).error,
            "表.xlsx 读取失败：不是能识别的表格文件（可能已损坏，或扩展名不对）");
  // The signature decides: an xls saved under an xlsx name still reads.
  EXPECT_TRUE(platform::read_reference_file(fixture("sheet.xls"), "改名.xlsx", "", -1).ok);
  // Recognising content has a limit: a PDF under an xls name fails instead of being passed on to
  // the PDF reader.
  EXPECT_FALSE(platform::read_reference_file(fixture("doc-1.pdf"), "假.xls", "", -1).ok);
}

TEST(SheetReader, DeadlinePassed) {
  platform::ReferenceReadOptions o;
  // A limit of zero seconds has run out as soon as reading starts, so the timeout is reached
  // without a slow workbook.
  o.sheetSeconds = 0;
  EXPECT_EQ(read("sheet.ods", o).error,
            "sheet.ods 解析超时（表格太大或文件损坏），另存成 CSV 再试会快很多。");
}

// Day 1 is 1900-01-01, but Excel counts a 29 February 1900 that never existed as day 60, so 59 and
// 61 are neighbouring real dates. The fraction is the time of day: 45356.75 keeps only its date,
// and 0.5 is noon. With true, counting starts at 0 on 1904-01-01.
TEST(SheetReader, DatesAndFormats) {
  EXPECT_EQ(platform::excel_date_text(1, false), "1900-01-01");
  EXPECT_EQ(platform::excel_date_text(59, false), "1900-02-28");
  EXPECT_EQ(platform::excel_date_text(61, false), "1900-03-01");
  EXPECT_EQ(platform::excel_date_text(45356.75, false), "2024-03-05");
  EXPECT_EQ(platform::excel_date_text(0, true), "1904-01-01");
  EXPECT_EQ(platform::excel_time_text(0.5), "12:00:00");
  // The results here are 0 for a plain number, 1 for a date, 2 for date with time and 3 for time
  // alone. Number 14 is a built-in date format and needs no pattern. Letters in quotes or in a
  // colour tag must not count, so "dm" and [Red] stay numbers although they contain a d, while [h]
  // is a real hour field.
  EXPECT_EQ(platform::excel_format_kind(14, ""), 1);
  EXPECT_EQ(platform::excel_format_kind(0, ""), 0);
  EXPECT_EQ(platform::excel_format_kind(164, "yyyy\"年\"m\"月\"d\"日\""), 1);
  EXPECT_EQ(platform::excel_format_kind(165, "0.00\"dm\""), 0);
  EXPECT_EQ(platform::excel_format_kind(166, "[h]:mm"), 3);
  EXPECT_EQ(platform::excel_format_kind(167, "yyyy-mm-dd hh:mm"), 2);
  EXPECT_EQ(platform::excel_format_kind(168, "[Red]0.0"), 0);
}

TEST(PdfReader, OnePageFortyFivePagesAndAPicture) {
  const ReferenceFile one = read("doc-1.pdf");
  ASSERT_TRUE(one.ok) << one.error;
  // rfind with position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(one.text.rfind("--- 第 1 页 ---\n关卡设计说明\n第一关：草原，3 个史莱姆，10 枚金币。\n", 0), 0u)
      << one.text;
  EXPECT_NE(one.text.find("第二关：洞穴。"), std::string::npos);
  EXPECT_EQ(one.text.find("金币。 "), std::string::npos);  // spaces before a line break are gone
  EXPECT_EQ(one.text.find("\n\n\n"), std::string::npos);

  // The page limit cuts the list to 40 while pageCount keeps the real 45; pdf_text needs both to
  // write its closing note.
  const platform::PdfPages pages = platform::read_pdf_pages(fixture("doc-45.pdf"), kReferencePdfPages);
  EXPECT_EQ(pages.pageCount, 45);
  ASSERT_EQ(pages.pages.size(), 40u);
  const std::string text = pdf_text(pages.pages, pages.pageCount);
  EXPECT_NE(text.find("--- 第 40 页 ---\n"), std::string::npos);
  EXPECT_EQ(text.find("--- 第 41 页 ---"), std::string::npos);
  EXPECT_NE(text.find("…（这份 PDF 共 45 页，只读了前 40 页）"), std::string::npos);
  const ReferenceFile many = read("doc-45.pdf");  // longer than a file may bring
  EXPECT_TRUE(many.truncated);
  // The total is the length before cutting, in UTF-16 units rather than UTF-8 bytes, so it equals
  // the length of the full text built by hand above.
  EXPECT_EQ(many.total, std::int64_t(js::utf16_length(text)));

  // A PDF that opens but holds no text gets its own message, distinct from one that can't be
  // parsed.
  EXPECT_EQ(read("scan.pdf").error, "scan.pdf 里没有读到文字（多半是扫描件 / 图片版 PDF）。");
  EXPECT_EQ(platform::read_reference_file("%PDF-1.4 garbage", "坏.pdf", "", -1).error,
            "坏.pdf 读取失败：不是有效的 PDF 文件（可能已损坏）");
}

TEST(ReferenceReader, ImagesSizesAndTypes) {
  // Four bytes are enough: the picture is passed on as base64 under its media type without being
  // decoded here.
  const ReferenceFile png = platform::read_reference_file("\x89PNG", "截图.png", "image/png", -1);
  EXPECT_TRUE(png.ok);
  EXPECT_EQ(png.dataUrl, "data:image/png;base64,iVBORw==");
  EXPECT_EQ(platform::read_reference_file("x", " ", "", -1).error, "不支持的文件类型：未命名文件");
  EXPECT_EQ(platform::read_reference_file("x", "a.exe", "", -1).error, "不支持的文件类型：a.exe");
  // The fourth argument is a stated size that is judged instead of the single byte supplied: 9 <<
  // 20 reads as 9.0 MB.
  EXPECT_EQ(platform::read_reference_file("x", "大.png", "", 9 << 20).error,
            "图片 大.png 太大（9.0 MB），上限 8.0 MB。");
  // One byte over the limit is already refused, though rounding makes both figures read 40.0 MB.
  EXPECT_EQ(platform::read_reference_file("x", "大.pdf", "", (40 << 20) + 1).error,
            "大.pdf 太大了（40.0 MB），上限 40.0 MB。");
  const ReferenceFile csv = platform::read_reference_file("\xC3\xFB\xD7\xD6,1", "名单.csv", "text/csv", -1);
  EXPECT_EQ(csv.text, "名字,1");
  // A file known only by its media type.
  EXPECT_EQ(platform::read_reference_file("a,b", "clip", "text/csv", -1).text, "a,b");
}
}  // namespace
}  // namespace tw

namespace tw {
namespace {
TEST(ZipArchive, EveryInflatedByteCounts) {
  const std::string bytes = fixture("sheet.xlsx");
  // A bound of 4000 bytes lets an ordinary workbook reach the limit: workbook.xml still fits, the
  // fourth worksheet does not.
  platform::ZipArchive zip(bytes, 4000);
  EXPECT_TRUE(zip.read_all("xl/workbook.xml").has_value());
  try {
    zip.read_all("xl/worksheets/sheet4.xml");
    FAIL() << "read past the bound";
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()), platform::zip_bomb_text(4000));
  }
  // An absent entry is an empty optional, not an exception, even after a refused read.
  EXPECT_FALSE(zip.read_all("missing.xml").has_value());
}
}  // namespace
}  // namespace tw
