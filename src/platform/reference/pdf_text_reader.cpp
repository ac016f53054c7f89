#include "platform/reference/pdf_text_reader.h"

#include <poppler-qt6.h>

#include <QByteArray>
#include <QRectF>

#include "core/util/user_error.h"

namespace tw::platform {
namespace {
void quiet(const QString&, const QVariant&) {}
}  // namespace

PdfPages read_pdf_pages(std::string_view bytes, int maxPages,
                        std::chrono::steady_clock::time_point deadline) {
  Poppler::setDebugErrorFunction(quiet, QVariant());  // a damaged file is reported by our message
  std::unique_ptr<Poppler::Document> doc =
      Poppler::Document::loadFromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
  if (std::chrono::steady_clock::now() > deadline) throw PdfTimeout(true);
  if (!doc) throw UserError("不是有效的 PDF 文件（可能已损坏）");
  if (doc->isLocked()) throw UserError("PDF 有密码保护，读不了");
  PdfPages out;
  out.pageCount = doc->numPages();
  const int n = std::min(out.pageCount, maxPages);
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<Poppler::Page> page = doc->page(i);
    out.pages.push_back(page ? page->text(QRectF()).toStdString() : std::string());
    if (std::chrono::steady_clock::now() > deadline) throw PdfTimeout(false);
  }
  return out;
}
}  // namespace tw::platform
