/*
 * Joins a push source to a pull parser: ZipArchive::read delivers inflated pieces, pump_xml
 * appends each to the reader, and drain passes on the tokens that are complete so far. The flags
 * stopped and ended are shared by both loops, so finishing the parse also ends the inflating.
 */
#include "platform/reference/xml_pump.h"

#include "core/util/user_error.h"

namespace tw::platform {
std::string xml_attr(const QXmlStreamReader& x, const char* name) {
  for (const QXmlStreamAttribute& a : x.attributes())
    if (a.name() == QLatin1String(name)) return a.value().toString().toStdString();
  return {};
}

void pump_xml(ZipArchive& zip, const std::string& entry,
              const std::function<bool(QXmlStreamReader&)>& handler) {
  QXmlStreamReader xml;
  bool stopped = false;
  bool ended = false;
  int depth = 0;
  auto drain = [&] {
    while (!stopped && !ended) {
      const QXmlStreamReader::TokenType t = xml.readNext();
      if (t == QXmlStreamReader::Invalid) {
        // Input ran out mid-document; parsing resumes here after the next addData.
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) return;
        throw UserError(entry + " 的内容已损坏（" + xml.errorString().toStdString() + "）");
      }
      if (t == QXmlStreamReader::EndDocument) {
        ended = true;
        break;
      }
      if (t == QXmlStreamReader::StartElement) ++depth;
      if (!handler(xml)) stopped = true;
      // For <a><b/></a> depth goes 1, 2, 1, 0, and the handler sees the root's end tag first.
      if (t == QXmlStreamReader::EndElement && --depth == 0) ended = true;  // the root closed
    }
  };
  zip.read(entry, [&](std::string_view piece) {
    xml.addData(QByteArray(piece.data(), qsizetype(piece.size())));
    drain();
    return !stopped && !ended;
  });
  // An empty entry delivers no piece and also lands here.
  if (!stopped && !ended) {
    drain();
    if (!stopped && !ended) throw UserError(entry + " 的内容不完整（文件可能已损坏）");
  }
}
}  // namespace tw::platform
