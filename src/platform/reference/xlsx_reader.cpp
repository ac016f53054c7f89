// xlsx / xlsm: the workbook's sheet list and relationships, the shared strings, the number
// formats of the cell styles (to tell dates) and each sheet's cached cell values.
#include <map>

#include "core/util/jsnum.h"
#include "platform/reference/sheet_reader.h"
#include "platform/reference/xml_pump.h"

namespace tw::platform {
namespace {
using Clock = std::chrono::steady_clock;

// "AB12" → 27 (zero-based column); -1 without letters.
int column_of(const std::string& ref) {
  int col = 0;
  std::size_t i = 0;
  for (; i < ref.size() && std::isalpha((unsigned char)ref[i]); ++i) {
    col = col * 26 + (std::toupper((unsigned char)ref[i]) - 'A' + 1);
    if (col > 1 << 20) return -1;
  }
  return i == 0 ? -1 : col - 1;
}

std::string resolve_target(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string t = target;
  while (t.rfind("./", 0) == 0) t = t.substr(2);
  if (t.rfind("../", 0) == 0) return t.substr(3);
  return "xl/" + t;
}

struct Workbook {
  struct Sheet {
    std::string name, rid;
  };
  std::vector<Sheet> sheets;
  bool date1904 = false;
};

Workbook read_workbook(ZipArchive& zip) {
  Workbook wb;
  pump_xml(zip, "xl/workbook.xml", [&](QXmlStreamReader& x) {
    if (x.isStartElement()) {
      if (xml_is(x, "sheet"))
        wb.sheets.push_back({xml_attr(x, "name"), xml_attr(x, "id")});
      else if (xml_is(x, "workbookPr"))
        wb.date1904 = xml_attr(x, "date1904") == "1" || xml_attr(x, "date1904") == "true";
    }
    return true;
  });
  return wb;
}

std::map<std::string, std::string> read_relations(ZipArchive& zip) {
  std::map<std::string, std::string> rels;
  if (!zip.has("xl/_rels/workbook.xml.rels")) return rels;
  pump_xml(zip, "xl/_rels/workbook.xml.rels", [&](QXmlStreamReader& x) {
    if (x.isStartElement() && xml_is(x, "Relationship"))
      rels[xml_attr(x, "Id")] = resolve_target(xml_attr(x, "Target"));
    return true;
  });
  return rels;
}

std::vector<std::string> read_shared_strings(ZipArchive& zip) {
  std::vector<std::string> strings;
  if (!zip.has("xl/sharedStrings.xml")) return strings;
  std::string current;
  bool inText = false;
  int phonetic = 0;
  pump_xml(zip, "xl/sharedStrings.xml", [&](QXmlStreamReader& x) {
    if (x.isStartElement()) {
      if (xml_is(x, "si"))
        current.clear();
      else if (xml_is(x, "rPh"))
        ++phonetic;
      else if (xml_is(x, "t"))
        inText = phonetic == 0;
    } else if (x.isEndElement()) {
      if (xml_is(x, "si"))
        strings.push_back(std::move(current));
      else if (xml_is(x, "rPh"))
        --phonetic;
      else if (xml_is(x, "t"))
        inText = false;
    } else if (x.isCharacters() && inText) {
      current += x.text().toString().toStdString();
    }
    return true;
  });
  return strings;
}

// Per cell style index: 0 not a date, 1 date, 2 date and time, 3 time.
std::vector<int> read_style_kinds(ZipArchive& zip) {
  std::vector<int> kinds;
  if (!zip.has("xl/styles.xml")) return kinds;
  std::map<int, std::string> codes;
  bool inXfs = false;
  pump_xml(zip, "xl/styles.xml", [&](QXmlStreamReader& x) {
    if (x.isStartElement()) {
      if (xml_is(x, "numFmt")) {
        codes[int(js::parse_number(xml_attr(x, "numFmtId")).value_or(0))] = xml_attr(x, "formatCode");
      } else if (xml_is(x, "cellXfs")) {
        inXfs = true;
      } else if (inXfs && xml_is(x, "xf")) {
        const int id = int(js::parse_number(xml_attr(x, "numFmtId")).value_or(0));
        auto it = codes.find(id);
        kinds.push_back(excel_format_kind(id, it == codes.end() ? std::string_view() : it->second));
      }
    } else if (x.isEndElement() && xml_is(x, "cellXfs")) {
      inXfs = false;
    }
    return true;
  });
  return kinds;
}

struct CellState {
  std::string type, text;
  int style = 0, column = -1;
  bool inValue = false, inInline = false;
};

std::string cell_display(const CellState& c, const std::vector<std::string>& shared,
                         const std::vector<int>& kinds, bool date1904) {
  const std::string v = c.text;
  if (c.type == "s") {
    const auto i = js::parse_number(js::trim(v));
    if (!i || *i < 0 || *i >= double(shared.size())) return {};
    return shared[std::size_t(*i)];
  }
  if (c.type == "inlineStr" || c.type == "str" || c.type == "e") return v;
  if (c.type == "b") return js::trim(v) == "1" ? "TRUE" : "FALSE";
  if (c.type == "d") return v.substr(0, 10);
  const std::string t = js::trim(v);
  if (t.empty()) return {};
  const auto n = js::parse_number(t);
  if (!n) return t;
  const int kind = c.style >= 0 && c.style < int(kinds.size()) ? kinds[std::size_t(c.style)] : 0;
  switch (kind) {
    case 1:
      return excel_date_text(*n, date1904);
    case 2:
      return excel_date_text(*n, date1904) + " " + excel_time_text(*n).substr(0, 5);
    case 3:
      return excel_time_text(*n);
    default:
      return js::format_number(*n);
  }
}

SheetText read_sheet(ZipArchive& zip, const std::string& entry, const std::string& name,
                     const std::vector<std::string>& shared, const std::vector<int>& kinds, bool date1904,
                     const SheetReadOptions& options) {
  SheetText sheet;
  sheet.name = name;
  RowCollector row;
  CellState cell;
  int nextColumn = 0;
  pump_xml(zip, entry, [&](QXmlStreamReader& x) {
    if (x.isStartElement()) {
      if (xml_is(x, "row")) {
        nextColumn = 0;
      } else if (xml_is(x, "c")) {
        cell = CellState{};
        cell.type = xml_attr(x, "t");
        cell.style = int(js::parse_number(xml_attr(x, "s")).value_or(0));
        const std::string ref = xml_attr(x, "r");
        cell.column = ref.empty() ? nextColumn : column_of(ref);
        nextColumn = cell.column + 1;
      } else if (xml_is(x, "v")) {
        cell.inValue = true;
      } else if (xml_is(x, "is")) {
        cell.inInline = true;
      }
    } else if (x.isEndElement()) {
      if (xml_is(x, "v")) {
        cell.inValue = false;
      } else if (xml_is(x, "is")) {
        cell.inInline = false;
      } else if (xml_is(x, "c")) {
        row.put(cell.column, cell_display(cell, shared, kinds, date1904));
      } else if (xml_is(x, "row")) {
        if (Clock::now() > options.deadline) throw SheetTimeout();
        if (!row.blank()) sheet.rows.push_back(row.take(sheet.cols));
        if (int(sheet.rows.size()) >= kSheetRowsRead) return false;
      } else if (xml_is(x, "sheetData")) {
        return false;
      }
    } else if (x.isCharacters() && (cell.inValue || cell.inInline)) {
      cell.text += x.text().toString().toStdString();
    }
    return true;
  });
  return sheet;
}
}  // namespace

std::vector<SheetText> read_xlsx(std::string_view bytes, const SheetReadOptions& options) {
  ZipArchive zip(bytes, options.inflateLimit);
  if (!zip.has("xl/workbook.xml")) throw UserError("不是 Excel 工作簿（缺少 xl/workbook.xml）");
  const Workbook wb = read_workbook(zip);
  const auto rels = read_relations(zip);
  const auto shared = read_shared_strings(zip);
  const auto kinds = read_style_kinds(zip);
  std::vector<SheetText> sheets;
  for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
    auto it = rels.find(wb.sheets[i].rid);
    std::string entry =
        it != rels.end() ? it->second : "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
    if (!zip.has(entry)) continue;  // a chart sheet or a missing part
    if (Clock::now() > options.deadline) throw SheetTimeout();
    sheets.push_back(read_sheet(zip, entry, wb.sheets[i].name, shared, kinds, wb.date1904, options));
  }
  return sheets;
}
}  // namespace tw::platform
