#include "platform/reference/text_decoding.h"

#include <iconv.h>

#include <QStringDecoder>
#include <cerrno>

namespace tw::platform {
namespace {
bool starts_with(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

std::string decode(QStringDecoder::Encoding encoding, std::string_view bytes, bool* failed = nullptr) {
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  if (failed) *failed = decoder.hasError();
  return text.toStdString();
}
}  // namespace

bool decode_gbk(std::string_view bytes, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == iconv_t(-1)) return false;
  out.clear();
  std::string buffer(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  bool ok = true;
  while (inLeft > 0) {
    char* o = buffer.data();
    std::size_t oLeft = buffer.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer.data(), buffer.size() - oLeft);
    if (r == std::size_t(-1) && errno != E2BIG) {
      ok = false;  // EILSEQ: not GBK; EINVAL: cut inside a character
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

std::string decode_text_file(std::string_view bytes) {
  if (starts_with(bytes, "\xEF\xBB\xBF")) return decode(QStringDecoder::Utf8, bytes.substr(3));
  if (starts_with(bytes, "\xFF\xFE")) return decode(QStringDecoder::Utf16LE, bytes.substr(2));
  bool failed = false;
  std::string text = decode(QStringDecoder::Utf8, bytes, &failed);
  if (!failed) return text;
  std::string gbk;
  if (decode_gbk(bytes, gbk)) return gbk;
  return text;
}
}  // namespace tw::platform
