/*
 * Sorts attached files by kind, cuts their extracted text to fixed limits and joins it into one
 * block for a request. Rows and pages become plain text in sheet_text and pdf_text,
 * finish_reference_text applies the limit per file, and reference_text_block shares one budget
 * among the good files. Text lengths count UTF-16 units, not bytes. The truncation note links two
 * steps: it is appended when a file is cut and recognised later by building the same string again,
 * so both must use truncation_note.
 */
#include "core/assistant/reference_file.h"

#include <algorithm>
#include <cmath>

#include "core/util/jsnum.h"

namespace tw {
namespace {
// "a.tar.gz" gives "gz". A name without a dot, or ending in one, gives "", which matches no list
// and leaves the choice to the media type.
std::string extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return js::ascii_lower(name.substr(dot + 1));
}

bool one_of(const std::string& ext, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

bool is_line_space(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

// These ids are also the JSON form: reference_from_json compares against this function, so a
// changed id no longer matches JSON written earlier.
const char* reference_kind_id(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Image:
      return "image";
    case ReferenceKind::Pdf:
      return "pdf";
    case ReferenceKind::Sheet:
      return "sheet";
    case ReferenceKind::Text:
      return "text";
    // Named instead of using a default, so the compiler can warn when a kind is added to the enum
    // but not here.
    case ReferenceKind::Unknown:
      break;
  }
  return "unknown";
}

// The extension wins over the media type: "data.csv" is Text even when sent as "text/csv", which
// the fallback alone would call Sheet.
ReferenceKind reference_kind(std::string_view name, std::string_view mediaType) {
  const std::string ext = extension(name);
  if (one_of(ext, {"png", "jpg", "jpeg", "webp", "gif", "bmp"})) return ReferenceKind::Image;
  if (ext == "pdf") return ReferenceKind::Pdf;
  if (one_of(ext, {"xlsx", "xls", "xlsm", "ods"})) return ReferenceKind::Sheet;
  if (one_of(ext, {"txt", "csv", "tsv", "md", "json", "log", "xml", "ini", "dat", "yaml", "yml"}))
    return ReferenceKind::Text;
  const std::string type = js::ascii_lower(mediaType);
  // rfind with position 0 is a prefix test.
  if (type.rfind("image/", 0) == 0) return ReferenceKind::Image;
  if (type == "application/pdf") return ReferenceKind::Pdf;
  // Has to come before the "text/" test, since "text/csv" would match both.
  if (type.find("spreadsheet") != std::string::npos || type.find("ms-excel") != std::string::npos ||
      type.find("csv") != std::string::npos)
    return ReferenceKind::Sheet;
  if (type.rfind("text/", 0) == 0) return ReferenceKind::Text;
  return ReferenceKind::Unknown;
}

std::string media_type_for_name(std::string_view name) {
  // This table and the lists in reference_kind are kept separately, so a new extension has to be
  // entered in both.
  static const std::pair<const char*, const char*> kTypes[] = {
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"webp", "image/webp"},
      {"gif", "image/gif"},
      {"bmp", "image/bmp"},
      {"pdf", "application/pdf"},
      {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {"xlsm", "application/vnd.ms-excel.sheet.macroEnabled.12"},
      {"xls", "application/vnd.ms-excel"},
      {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
      {"txt", "text/plain"},
      {"log", "text/plain"},
      {"ini", "text/plain"},
      {"dat", "text/plain"},
      {"csv", "text/csv"},
      {"tsv", "text/tab-separated-values"},
      {"md", "text/markdown"},
      {"json", "application/json"},
      {"xml", "application/xml"},
      {"yaml", "application/yaml"},
      {"yml", "application/yaml"},
  };
  const std::string ext = extension(name);
  for (const auto& [e, type] : kTypes)
    if (ext == e) return type;
  return {};
}

const std::vector<const char*>& reference_extensions() {
  static const std::vector<const char*> kList = {"txt", "csv", "tsv",  "md",  "json", "log",  "xml",
                                                 "ini", "dat", "png",  "jpg", "jpeg", "webp", "gif",
                                                 "bmp", "pdf", "xlsx", "xls", "xlsm", "ods"};
  return kList;
}

// Each unit starts at 1024 of the one before: 1023 gives "1023 B" and 1536 gives "1.5 KB".
// Negative and non-finite sizes give the dash.
std::string format_size(double bytes) {
  if (!std::isfinite(bytes) || bytes < 0) return "—";
  if (bytes < 1024) return js::format_number(js::round_half(bytes)) + " B";
  if (bytes < 1024.0 * 1024.0) return js::to_fixed(bytes / 1024.0, 1) + " KB";
  return js::to_fixed(bytes / (1024.0 * 1024.0), 1) + " MB";
}

std::string truncation_note(std::int64_t total, std::size_t limit) {
  return "…（以下内容已截断：原文 " + std::to_string(total) + " 字符，只保留前 " + std::to_string(limit) +
         " 字符）";
}

// Expects kind and name to be filled in already, because the error text depends on both. Trimming
// serves only the emptiness test; the stored text keeps its outer white space.
ReferenceFile finish_reference_text(ReferenceFile file, const std::string& text) {
  if (js::trim(text).empty()) {
    file.ok = false;
    file.error = file.kind == ReferenceKind::Pdf
                     ? file.name + " 里没有读到文字（多半是扫描件 / 图片版 PDF）。"
                     : file.name + " 里没有内容。";
    return file;
  }
  file.ok = true;
  // Measured before the cut, so the note can give the original length: a text of 20000 keeps 16000
  // units plus the note, and total stays 20000.
  file.total = std::int64_t(js::utf16_length(text));
  file.truncated = std::size_t(file.total) > kReferenceTextLimit;
  file.text = file.truncated ? js::utf16_cut(text, kReferenceTextLimit) + "\n" +
                                   truncation_note(file.total, kReferenceTextLimit)
                             : text;
  return file;
}

// Clears text and dataUrl so nothing half-read stays behind, and keeps kind, name and size for
// display.
ReferenceFile failed_reference(ReferenceFile file, const std::string& message) {
  file.ok = false;
  file.error = message;
  file.text.clear();
  file.dataUrl.clear();
  return file;
}

namespace {
// The file's own text without the note a cut added.
std::string kept_body(const ReferenceFile& file) {
  if (!file.truncated) return file.text;
  const std::string note = "\n" + truncation_note(file.total, kReferenceTextLimit);
  // The ending is compared before it is removed, so a text that does not end in the expected note
  // comes back whole.
  if (file.text.size() >= note.size() &&
      file.text.compare(file.text.size() - note.size(), note.size(), note) == 0)
    return file.text.substr(0, file.text.size() - note.size());
  return file.text;
}
}  // namespace

// Files are served in order, each taking what the earlier ones left. With four files of 16000
// units the first two go in whole, the third is cut to the remaining 4000, and the fourth is only
// named.
std::string reference_text_block(const std::vector<ReferenceFile>& files) {
  std::size_t remaining = kReferenceBudget;
  std::string out;
  bool first = true;
  for (const ReferenceFile& f : files) {
    if (!f.ok || f.kind == ReferenceKind::Image) continue;
    std::string part;
    // With fewer than 200 units left the file is named without its text, and the budget stays as
    // it is.
    if (remaining < 200) {
      part = "【" + f.name + "】因整体篇幅上限没有展开，需要的话请单独再发一次。";
    } else {
      // The earlier note is taken off first; otherwise it would use up budget and could stand in
      // front of a second one.
      const std::string body = kept_body(f);
      const std::size_t limit = std::min(remaining, kReferenceTextLimit);
      const std::size_t length = js::utf16_length(body);
      std::string kept = length > limit ? js::utf16_cut(body, limit) : body;
      const bool cut = length > limit || f.truncated;
      remaining -= js::utf16_length(kept);
      // For a file cut earlier, length covers only the part that was kept, so the original length
      // has to come from total.
      const std::int64_t total = f.truncated ? f.total : std::int64_t(length);
      // The note gives the smaller of limit and length, because a body cut earlier can be shorter
      // than the limit now in force.
      part =
          "【" + f.name + "】\n" + kept + (cut ? "\n" + truncation_note(total, std::min(limit, length)) : "");
    }
    if (!first) out += "\n";
    out += part;
    first = false;
  }
  return out;
}

// A row with no cells counts as blank too, since all_of is true for an empty range.
bool blank_row(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& c) { return js::trim(c).empty(); });
}

std::string sheet_text(const std::vector<SheetText>& sheets) {
  std::vector<std::string> lines;
  for (const SheetText& s : sheets) {
    // A sheet without rows gets no heading either, so a workbook of empty sheets yields "" and
    // finish_reference_text reports it as having no content.
    if (s.rows.empty()) continue;
    lines.push_back("## 工作表：" + s.name + "（" + std::to_string(s.rows.size()) + " 行 × " +
                    std::to_string(s.cols) + " 列）");
    const std::size_t n = std::min<std::size_t>(s.rows.size(), kReferenceSheetRows);
    for (std::size_t i = 0; i < n; ++i) {
      const auto& row = s.rows[i];
      std::string line;
      const std::size_t cells = std::min<std::size_t>(row.size(), kReferenceSheetCols);
      for (std::size_t c = 0; c < cells; ++c) {
        if (c) line += '\t';
        line += row[c];
      }
      lines.push_back(std::move(line));
    }
    // Row 301 is never printed; its presence only shows that the sheet went on. The 300 in the
    // message is written out and has to change together with kReferenceSheetRows.
    if (s.rows.size() > std::size_t(kReferenceSheetRows)) lines.push_back("…（本工作表只取前 300 行）");
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

// Works in two passes, and the order matters: once spaces before breaks are gone, lines holding
// only blanks have become bare breaks, which the second pass can count as one run.
std::string clean_pdf_page(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\r') c = '\n';
    if (c == '\n')
      while (!out.empty() && is_line_space(out.back())) out.pop_back();
    out += c;
  }
  std::string joined;
  joined.reserve(out.size());
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != '\n') {
      joined += out[i++];
      continue;
    }
    std::size_t j = i;
    while (j < out.size() && out[j] == '\n') ++j;
    // One or two breaks stay, so a single blank line survives, while "a\n\n\n\nb" becomes "a\nb".
    joined.append(j - i >= 3 ? 1 : j - i, '\n');
    i = j;
  }
  return js::trim(joined);
}

// pages holds the pages read and pageCount the size of the whole document. Numbers follow the
// position in pages, so skipping an empty page 2 leaves pages 1 and 3 under their own numbers.
std::string pdf_text(const std::vector<std::string>& pages, int pageCount) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string page = clean_pdf_page(pages[i]);
    if (!page.empty()) parts.push_back("--- 第 " + std::to_string(i + 1) + " 页 ---\n" + page);
  }
  // Without any text the note is held back, so the result stays empty and finish_reference_text
  // can report that the PDF has no readable text.
  if (pageCount > kReferencePdfPages && !parts.empty())
    parts.push_back("…（这份 PDF 共 " + std::to_string(pageCount) + " 页，只读了前 40 页）");
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '\n';
    out += parts[i];
  }
  return out;
}

// Writes only the fields that fit the state: the error for a failed file, the data URL for an
// image, the text with its counts otherwise.
Json reference_to_json(const ReferenceFile& f) {
  Json j = Json::object();
  j["kind"] = reference_kind_id(f.kind);
  j["name"] = f.name;
  j["size"] = f.size;
  j["ok"] = f.ok;
  j["mediaType"] = f.mediaType;
  if (!f.ok) {
    j["error"] = f.error;
  } else if (f.kind == ReferenceKind::Image) {
    j["dataUrl"] = f.dataUrl;
  } else {
    j["text"] = f.text;
    j["truncated"] = f.truncated;
    j["total"] = f.total;
  }
  return j;
}

// Lenient reading: a non-object gives a default file with ok false, an unrecognised kind stays
// Unknown, and missing numbers become 0.
ReferenceFile reference_from_json(const Json& j) {
  ReferenceFile f;
  if (!j.is_object()) return f;
  const std::string kind = js::string_field(j, "kind");
  for (ReferenceKind k :
       {ReferenceKind::Image, ReferenceKind::Pdf, ReferenceKind::Sheet, ReferenceKind::Text})
    if (kind == reference_kind_id(k)) f.kind = k;
  f.name = js::string_field(j, "name");
  f.size = std::int64_t(js::number_field(j, "size").value_or(0));
  f.ok = js::bool_field(j, "ok", false);
  f.mediaType = js::string_field(j, "mediaType");
  f.dataUrl = js::string_field(j, "dataUrl");
  f.text = js::string_field(j, "text");
  f.truncated = js::bool_field(j, "truncated", false);
  f.total = std::int64_t(js::number_field(j, "total").value_or(0));
  f.error = js::string_field(j, "error");
  return f;
}

std::string reference_line(const ReferenceFile& f) {
  return "📎 " + f.name + (f.kind == ReferenceKind::Image ? "（图片）" : "") + " · " +
         format_size(double(f.size)) + (f.truncated ? " · 已截断" : "");
}
}  // namespace tw
