#pragma once
// Reference files a user attaches to an assistant request: what kind a file is, the limits, how
// extracted text is cut and how the texts of several files share one request's budget. The
// readers themselves (text decoders, PDF, spreadsheets) live in platform/.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.h"

namespace tw {
enum class ReferenceKind { Image, Pdf, Sheet, Text, Unknown };

inline constexpr int kMaxReferenceFiles = 5;
inline constexpr std::int64_t kReferenceFileLimit = std::int64_t(40) << 20;
inline constexpr std::int64_t kReferenceImageLimit = std::int64_t(8) << 20;
inline constexpr std::size_t kReferenceTextLimit = 16000;  // characters kept per file
inline constexpr std::size_t kReferenceBudget = 36000;     // characters of all files in one request
inline constexpr int kReferencePdfPages = 40;
inline constexpr int kReferenceSheetRows = 300;
inline constexpr int kReferenceSheetCols = 40;
inline constexpr int kReferenceSheetSeconds = 30;
inline constexpr int kReferencePdfSeconds = 60;

struct ReferenceFile {
  ReferenceKind kind = ReferenceKind::Unknown;
  std::string name;
  std::int64_t size = 0;
  bool ok = false;
  std::string mediaType;
  std::string dataUrl;  // images
  std::string text;     // the kept text, followed by the truncation note when cut
  bool truncated = false;
  std::int64_t total = 0;  // characters before cutting
  std::string error;
};

const char* reference_kind_id(ReferenceKind kind);  // "image", "pdf", "sheet", "text", "unknown"
// By the extension (lower case, after the last "."), else by the media type.
ReferenceKind reference_kind(std::string_view name, std::string_view mediaType);
// The media type a file's name implies ("image/png", "application/pdf", …), "" when unknown.
std::string media_type_for_name(std::string_view name);
// The extensions the file chooser offers.
const std::vector<const char*>& reference_extensions();

// "—", "{n} B", "{x.x} KB", "{x.x} MB".
std::string format_size(double bytes);

// "…（以下内容已截断：原文 {total} 字符，只保留前 {limit} 字符）".
std::string truncation_note(std::int64_t total, std::size_t limit);

// A file read as text: empty (after trimming) is an error ("… 里没有读到文字…" for a PDF,
// "{name} 里没有内容。" otherwise); longer than 16 000 characters it is cut and noted.
ReferenceFile finish_reference_text(ReferenceFile file, const std::string& text);
// A failure with its whole message.
ReferenceFile failed_reference(ReferenceFile file, const std::string& message);

// The text appended to a request for the good non-image attachments, within 36 000 characters
// of file text (the headers and notes do not count against it).
std::string reference_text_block(const std::vector<ReferenceFile>& files);

// Spreadsheet text: one block per sheet with rows.
struct SheetText {
  std::string name;
  std::vector<std::vector<std::string>> rows;  // the non-blank rows read (at most 301), ≤ 40 cells each
  int cols = 0;                                // the widest of those rows
};
std::string sheet_text(const std::vector<SheetText>& sheets);
// True when no cell of the row holds anything but white space.
bool blank_row(const std::vector<std::string>& row);

// PDF text: spaces and tabs before a line break removed, runs of three or more line breaks
// made one; pages with text as "--- 第 {n} 页 ---" blocks, and the note when pages were left.
std::string clean_pdf_page(std::string text);
std::string pdf_text(const std::vector<std::string>& pages, int pageCount);

Json reference_to_json(const ReferenceFile& file);
ReferenceFile reference_from_json(const Json& json);
// The attachment line of a good file: "📎 {name}[（图片）] · {size}[ · 已截断]".
std::string reference_line(const ReferenceFile& file);
}  // namespace tw
