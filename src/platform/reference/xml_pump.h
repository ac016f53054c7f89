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
}  // namespace tw::platform
