// ods: content.xml's tables, rows and cells with their repeat counts; a cell shows the text of
// its paragraphs (what the program displayed), a date its day.
#include "core/util/jsnum.h"
#include "platform/reference/sheet_reader.h"
#include "platform/reference/xml_pump.h"

namespace tw::platform {
namespace {
using Clock = std::chrono::steady_clock;

int repeat_of(const QXmlStreamReader& x, const char* name) {
  const double n = js::parse_number(xml_attr(x, name)).value_or(1);
  return n >= 1 && n < 1e7 ? int(n) : 1;
}
}  // namespace

std::vector<SheetText> read_ods(std::string_view bytes, const SheetReadOptions& options) {
  ZipArchive zip(bytes, options.inflateLimit);
  if (!zip.has("content.xml")) throw UserError("不是 OpenDocument 表格（缺少 content.xml）");
  std::vector<SheetText> sheets;
  SheetText* sheet = nullptr;
  bool sheetFull = false;
  RowCollector row;
  int rowRepeat = 1, column = 0, cellRepeat = 1;
  std::string cellText, dateValue, valueType, value;
  int paragraphs = 0, inParagraph = 0, inAnnotation = 0;
  bool inCell = false;
  pump_xml(zip, "content.xml", [&](QXmlStreamReader& x) {
    if (x.isStartElement()) {
      if (xml_is(x, "table") && x.prefix() == QLatin1String("table")) {
        sheets.push_back(SheetText{xml_attr(x, "name"), {}, 0});
        sheet = &sheets.back();
        sheetFull = false;
      } else if (!sheet || sheetFull) {
        return true;
      } else if (xml_is(x, "table-row")) {
        rowRepeat = repeat_of(x, "number-rows-repeated");
        column = 0;
      } else if (xml_is(x, "table-cell") || xml_is(x, "covered-table-cell")) {
        inCell = true;
        cellRepeat = repeat_of(x, "number-columns-repeated");
        cellText.clear();
        paragraphs = 0;
        valueType = xml_attr(x, "value-type");
        dateValue = xml_attr(x, "date-value");
        value = xml_attr(x, "value");
        if (valueType == "boolean") value = xml_attr(x, "boolean-value");
      } else if (inCell && xml_is(x, "annotation")) {
        ++inAnnotation;
      } else if (inCell && !inAnnotation && xml_is(x, "p")) {
        if (paragraphs++) cellText += ' ';
        ++inParagraph;
      } else if (inParagraph && !inAnnotation) {
        if (xml_is(x, "s"))
          cellText.append(std::size_t(std::min(repeat_of(x, "c"), 1000)), ' ');
        else if (xml_is(x, "tab") || xml_is(x, "line-break"))
          cellText += ' ';
      }
    } else if (x.isEndElement()) {
      if (!sheet) return true;
      if (xml_is(x, "table") && x.prefix() == QLatin1String("table")) {
        sheet = nullptr;
      } else if (sheetFull) {
        return true;
      } else if (xml_is(x, "annotation")) {
        --inAnnotation;
      } else if (xml_is(x, "p") && inParagraph) {
        --inParagraph;
      } else if ((xml_is(x, "table-cell") || xml_is(x, "covered-table-cell")) && inCell) {
        inCell = false;
        std::string shown = cellText;
        if (valueType == "date" && !dateValue.empty())
          shown = dateValue.substr(0, 10);
        else if (js::trim(shown).empty() && !value.empty())
          shown = value;
        if (!js::trim(shown).empty()) {
          const int n = std::min(cellRepeat, kReferenceSheetCols + 1);
          for (int i = 0; i < n; ++i) row.put(column + i, shown);
          if (cellRepeat > n) row.put(column + cellRepeat - 1, shown);
        }
        column = column + cellRepeat > (1 << 24) ? (1 << 24) : column + cellRepeat;
      } else if (xml_is(x, "table-row")) {
        if (Clock::now() > options.deadline) throw SheetTimeout();
        if (!row.blank()) {
          std::vector<std::string> cells = row.take(sheet->cols);
          const int room = kSheetRowsRead - int(sheet->rows.size());
          for (int i = 0; i < std::min(rowRepeat, room); ++i) sheet->rows.push_back(cells);
          sheetFull = int(sheet->rows.size()) >= kSheetRowsRead;
        }
      }
    } else if (x.isCharacters() && inParagraph && !inAnnotation && sheet && !sheetFull) {
      cellText += x.text().toString().toStdString();
    }
    return true;
  });
  return sheets;
}
}  // namespace tw::platform
