/*
 * Turns text into a plain matrix of dark and light modules, copied out of libqrencode's own
 * structure.
 */
#include "platform/qr_code.h"

#include <qrencode.h>

#include <memory>

#include "core/util/user_error.h"

namespace tw::platform {

QrMatrix qr_encode(const std::string& text) {
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                        QR_ECLEVEL_M),
      QRcode_free);
  if (!code) throw UserError("二维码生成失败");
  QrMatrix out;
  out.size = code->width;
  out.dark.resize(static_cast<std::size_t>(out.size) * out.size);
  // Only the lowest bit of a module byte is its colour; the others describe its role in the
  // symbol.
  for (std::size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (code->data[i] & 1) != 0;
  return out;
}

}  // namespace tw::platform
