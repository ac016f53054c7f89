#pragma once
// Spreadsheet readers for reference files: xlsx/xlsm and ods through the zip archive and a
// streamed XML reader (the cached cell values, dates as YYYY-MM-DD), xls through FreeXL. Each
// sheet yields at most 301 non-blank rows of at most 40 cells.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/assistant/reference_file.h"
#include "core/util/user_error.h"
#include "platform/reference/zip_archive.h"

namespace tw::platform {
struct SheetReadOptions {
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  std::int64_t inflateLimit = kZipInflateLimit;
};

// Thrown when the deadline passes.
class SheetTimeout : public std::runtime_error {
 public:
  SheetTimeout() : std::runtime_error("timeout") {}
};

// The non-blank rows a sheet reader keeps (301 lets the text say that more were left).
inline constexpr int kSheetRowsRead = kReferenceSheetRows + 1;

// Each throws UserError (a damaged file) or SheetTimeout.
std::vector<SheetText> read_xlsx(std::string_view bytes, const SheetReadOptions& options = {});
std::vector<SheetText> read_ods(std::string_view bytes, const SheetReadOptions& options = {});
std::vector<SheetText> read_xls(std::string_view bytes, const SheetReadOptions& options = {});
// By the extension ("xls" → FreeXL, "ods" → ods, else xlsx), checking the bytes' signature.
std::vector<SheetText> read_spreadsheet(std::string_view bytes, std::string_view name,
                                        const SheetReadOptions& options = {});

// Excel's serial day number as "YYYY-MM-DD" (the 1900 system with its leap-day quirk, or 1904).
std::string excel_date_text(double serial, bool date1904);
// "HH:MM:SS" of a day fraction.
std::string excel_time_text(double serial);
// 0 not a date, 1 a date, 2 a date with time, 3 a time: for a built-in id or a format code.
int excel_format_kind(int numFmtId, std::string_view formatCode);

// Collects a row's cells by column (the first 40 kept; the width counted over all).
class RowCollector {
 public:
  void put(int column, std::string text);
  bool blank() const;
  std::vector<std::string> take(int& widest);

 private:
  std::vector<std::string> cells_;
  int last_ = -1;  // last column with text
};
}  // namespace tw::platform
