// xls (BIFF): FreeXL reads from a path, so the bytes pass through a private temporary file.
#include <freexl.h>

#include <QTemporaryFile>

#include "core/util/jsnum.h"
#include "platform/reference/sheet_reader.h"

namespace tw::platform {
namespace {
using Clock = std::chrono::steady_clock;

std::string freexl_error(int code) {
  switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
      return "内存不足";
    default:
      return "不是能识别的 Excel 97-2003 文件（可能已损坏）";
  }
}

class Handle {
 public:
  explicit Handle(const std::string& path) {
    const int rc = freexl_open(path.c_str(), &handle_);
    if (rc != FREEXL_OK) {
      if (handle_) freexl_close(handle_);
      throw UserError(freexl_error(rc));
    }
  }
  ~Handle() { freexl_close(handle_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  const void* get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

std::string cell_text(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT:
      return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return js::format_number(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return v.value.text_value ? std::string(v.value.text_value) : std::string();
    default:
      return {};
  }
}
}  // namespace

std::vector<SheetText> read_xls(std::string_view bytes, const SheetReadOptions& options) {
  QTemporaryFile file;
  if (!file.open() || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
    throw UserError("无法写临时文件");
  Handle xls(file.fileName().toStdString());
  unsigned int count = 0;
  if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
    throw UserError(freexl_error(0));
  std::vector<SheetText> sheets;
  for (unsigned short s = 0; s < count && s < 1024; ++s) {
    SheetText sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls.get(), s, &name) == FREEXL_OK && name) sheet.name = name;
    if (freexl_select_active_worksheet(xls.get(), s) != FREEXL_OK) continue;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(xls.get(), &rows, &cols) != FREEXL_OK) continue;
    RowCollector row;
    for (unsigned int r = 0; r < rows && int(sheet.rows.size()) < kSheetRowsRead; ++r) {
      if (Clock::now() > options.deadline) throw SheetTimeout();
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(xls.get(), r, c, &v) == FREEXL_OK) row.put(c, cell_text(v));
      }
      if (!row.blank()) sheet.rows.push_back(row.take(sheet.cols));
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}
}  // namespace tw::platform
