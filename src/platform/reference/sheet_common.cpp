#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/util/jsnum.h"
#include "platform/reference/sheet_reader.h"

namespace tw::platform {
namespace {
// Days from 1970-01-01 to a civil date and back (proleptic Gregorian).
void civil_from_days(long long z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = (long long)yoe + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = int(yy + (m <= 2));
}
}  // namespace

std::string excel_date_text(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return js::format_number(serial);
  long long day = (long long)std::floor(serial);
  // Days from 1970-01-01: the 1900 system counts a 29 February 1900 that never was (serial 60).
  long long fromEpoch = 0;
  if (date1904) {
    fromEpoch = day - 24107;  // 1904-01-01 is serial 0
  } else if (day >= 61) {
    fromEpoch = day - 25569;  // 1899-12-30 is serial 0
  } else if (day == 60) {
    return "1900-02-29";
  } else {
    fromEpoch = day - 25568;  // 1899-12-31 is serial 0
  }
  int y = 0;
  unsigned m = 0, d = 0;
  civil_from_days(fromEpoch, y, m, d);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", y, m, d);
  return buffer;
}

std::string excel_time_text(double serial) {
  if (!std::isfinite(serial)) return js::format_number(serial);
  double fraction = serial - std::floor(serial);
  long long seconds = (long long)std::floor(fraction * 86400.0 + 0.5) % 86400;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buffer;
}

int excel_format_kind(int id, std::string_view code) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58)) return 1;
  if (id == 22) return 2;
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47)) return 3;
  if (id < 164 || code.empty()) return 0;
  bool date = false, time = false, month = false;
  bool quoted = false, bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = char(std::tolower((unsigned char)code[i]));
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (bracket) {
      if (c == ']')
        bracket = false;
      else if (c == 'h' || c == 's')
        time = true;
      continue;
    }
    if (c == '"')
      quoted = true;
    else if (c == '[')
      bracket = true;
    else if (c == '\\' || c == '_' || c == '*')
      ++i;  // the next character is literal or padding
    else if (c == ';')
      break;  // the first section decides
    else if (c == 'y' || c == 'd')
      date = true;
    else if (c == 'h' || c == 's')
      time = true;
    else if (c == 'm')
      month = true;
  }
  if (month && !time) date = true;
  if (date && time) return 2;
  if (date) return 1;
  if (time) return 3;
  return 0;
}

void RowCollector::put(int column, std::string text) {
  if (column < 0) return;
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  if (js::trim(text).empty()) return;
  last_ = std::max(last_, column);
  if (column >= kReferenceSheetCols) return;
  if (int(cells_.size()) <= column) cells_.resize(std::size_t(column) + 1);
  cells_[std::size_t(column)] = std::move(text);
}

bool RowCollector::blank() const {
  return last_ < 0;
}

std::vector<std::string> RowCollector::take(int& widest) {
  widest = std::max(widest, last_ + 1);
  std::vector<std::string> out = std::move(cells_);
  cells_.clear();
  last_ = -1;
  return out;
}

std::vector<SheetText> read_spreadsheet(std::string_view bytes, std::string_view name,
                                        const SheetReadOptions& options) {
  const bool zip = bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
  const bool ole = bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const std::string lower = js::ascii_lower(name);
  const bool odsName = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ods") == 0;
  if (ole) return read_xls(bytes, options);
  if (!zip) throw UserError("不是能识别的表格文件（可能已损坏，或扩展名不对）");
  if (odsName) return read_ods(bytes, options);
  ZipArchive probe(bytes, options.inflateLimit);
  if (probe.has("content.xml") && !probe.has("xl/workbook.xml")) return read_ods(bytes, options);
  return read_xlsx(bytes, options);
}
}  // namespace tw::platform
