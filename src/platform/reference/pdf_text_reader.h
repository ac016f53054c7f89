#pragma once
// PDF text through Poppler: pages 1 to min(pages, 40), their text in reading order.
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {
struct PdfPages {
  int pageCount = 0;
  std::vector<std::string> pages;  // the raw text of each page read
};

// Raised when opening (open true) or reading passes the deadline.
class PdfTimeout : public std::runtime_error {
 public:
  explicit PdfTimeout(bool opening) : std::runtime_error("timeout"), open(opening) {}
  bool open;
};

// Throws UserError (not a PDF, locked) or PdfTimeout.
PdfPages read_pdf_pages(
    std::string_view bytes, int maxPages,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
}  // namespace tw::platform
