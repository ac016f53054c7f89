#include "platform/reference/reference_reader.h"

#include <QByteArray>
#include <chrono>

#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/reference/pdf_text_reader.h"
#include "platform/reference/sheet_reader.h"
#include "platform/reference/text_decoding.h"

namespace tw::platform {
namespace {
using Clock = std::chrono::steady_clock;
}

std::string sheet_timeout_text(const std::string& name) {
  return name + " 解析超时（表格太大或文件损坏），另存成 CSV 再试会快很多。";
}

std::string pdf_timeout_text(const std::string& name) {
  return name + " 解析超时（这份 PDF 可能太大或损坏）。";
}

std::string reference_too_big_text(const std::string& name, std::int64_t size) {
  return name + " 太大了（" + format_size(double(size)) + "），上限 40.0 MB。";
}

ReferenceFile read_reference_file(std::string_view bytes, std::string_view name, std::string_view mediaType,
                                  std::int64_t size, const ReferenceReadOptions& options) {
  ReferenceFile f;
  f.name = js::trim(name);
  if (f.name.empty()) f.name = "未命名文件";
  f.size = size >= 0 ? size : std::int64_t(bytes.size());
  f.kind = reference_kind(f.name, mediaType);
  f.mediaType = std::string(mediaType);
  if (f.mediaType.empty()) f.mediaType = media_type_for_name(f.name);
  if (f.kind == ReferenceKind::Unknown) return failed_reference(f, "不支持的文件类型：" + f.name);
  if (f.size > kReferenceFileLimit) return failed_reference(f, reference_too_big_text(f.name, f.size));
  try {
    switch (f.kind) {
      case ReferenceKind::Image: {
        if (f.size > kReferenceImageLimit)
          return failed_reference(
              f, "图片 " + f.name + " 太大（" + format_size(double(f.size)) + "），上限 8.0 MB。");
        const std::string type = f.mediaType.rfind("image/", 0) == 0 ? f.mediaType : std::string("image/png");
        f.ok = true;
        f.dataUrl = "data:" + type + ";base64," +
                    QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64().toStdString();
        return f;
      }
      case ReferenceKind::Text:
        return finish_reference_text(f, decode_text_file(bytes));
      case ReferenceKind::Sheet: {
        // A CSV named by its media type only is text.
        if (js::ascii_lower(f.mediaType).find("csv") != std::string::npos &&
            bytes.substr(0, 2) != std::string_view("PK", 2))
          return finish_reference_text(f, decode_text_file(bytes));
        SheetReadOptions o;
        o.deadline = Clock::now() + std::chrono::seconds(options.sheetSeconds);
        try {
          return finish_reference_text(f, sheet_text(read_spreadsheet(bytes, f.name, o)));
        } catch (const SheetTimeout&) {
          return failed_reference(f, sheet_timeout_text(f.name));
        }
      }
      case ReferenceKind::Pdf: {
        try {
          const PdfPages pages = read_pdf_pages(bytes, kReferencePdfPages,
                                                Clock::now() + std::chrono::seconds(options.pdfSeconds));
          return finish_reference_text(f, pdf_text(pages.pages, pages.pageCount));
        } catch (const PdfTimeout& t) {
          return failed_reference(
              f, t.open ? std::string("PDF 解析超时（这份文件可能太大或损坏）") : pdf_timeout_text(f.name));
        }
      }
      case ReferenceKind::Unknown:
        break;
    }
  } catch (const std::exception& e) {
    return failed_reference(f, f.name + " 读取失败：" + e.what());
  }
  return failed_reference(f, "不支持的文件类型：" + f.name);
}
}  // namespace tw::platform
