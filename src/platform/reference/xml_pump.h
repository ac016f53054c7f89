#pragma once
// Feeds one zip entry to a QXmlStreamReader piece by piece and hands every token to a handler,
// so a large sheet is parsed as it inflates and reading can stop after the rows it needs.
#include <QXmlStreamReader>
#include <functional>
#include <string>

#include "platform/reference/zip_archive.h"

namespace tw::platform {
// handler returns false to stop. Throws UserError when the XML is broken.
void pump_xml(ZipArchive& zip, const std::string& entry,
              const std::function<bool(QXmlStreamReader&)>& handler);

// The value of the current element's attribute `name` (any namespace), "" when it has none.
std::string xml_attr(const QXmlStreamReader& x, const char* name);

// Whether the current token's local name is `name`.
inline bool xml_is(const QXmlStreamReader& x, const char* name) {
  return x.name() == QLatin1String(name);
}
}  // namespace tw::platform
