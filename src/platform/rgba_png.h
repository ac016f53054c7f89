#pragma once
// Exact PNG pictures for the cartridge: decoded to straight 8-bit RGBA at their own size (no
// scaling, no colour management), and written as non-premultiplied RGBA.
#include <string>

#include "core/model/import_picture.h"

namespace tw::platform {

// Throws UserError "无法读取图片：{name}" when the bytes are no picture Qt can decode.
RgbaPicture decode_rgba_exact(const std::string& bytes, const std::string& name);

// PNG bytes of an RGBA picture; throws UserError "卡带图导出失败" when Qt cannot write it.
std::string encode_rgba_png(const RgbaPicture& picture);

}  // namespace tw::platform
