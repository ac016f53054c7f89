// tilwick-cli unpack PNG -o OUT.nes|FOLDER/
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands/output_path.h"
#include "core/publish/build_rom.h"
#include "core/publish/cartridge_data.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/rgba_png.h"

namespace tw::cli {
namespace {

const char* kUsage = "unpack 卡带图.png -o 输出.nes|文件夹/   从卡带图里取出 NES ROM";

int run_unpack(const Args& in, std::ostream& out, std::ostream& err) {
  Args args = in;
  const std::string output = take_option(args, "-o");
  // Runs after -o has been taken out, so that it meets only the options this command doesn't know.
  reject_options("unpack", args);
  if (args.size() != 1 || output.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  const std::string& file = args[0];
  std::string bytes;
  // The general read error is replaced by one that says a picture was expected.
  try {
    bytes = read_input(file);
  } catch (const UserError&) {
    throw UserError("无法读取图片：" + file);
  }
  // The size from the header first: a wrong picture is refused before it is decoded.
  if (auto size = png_size(bytes); size && (size->first != kCartWidth || size->second != kCartHeight))
    throw UserError(not_a_cartridge_size(size->first, size->second));
  // Also reached when png_size found no size in the header; the decoder then has to deal with the
  // bytes.
  const RgbaPicture picture = platform::decode_rgba_exact(bytes, file);
  const UnpackedCartridge cart = read_cartridge(picture.rgba.data(), picture.width, picture.height);
  std::string title = cart.title;
  // Drops an ending .nes in any letter case, because the extension is added again below: "Foo.NES"
  // is saved as "Foo.nes", not "Foo.NES.nes". The length test keeps the subtraction from wrapping
  // on short titles.
  if (title.size() >= 4 && js::ascii_lower(title.substr(title.size() - 4)) == ".nes")
    title.resize(title.size() - 4);
  const std::string stem = js::trim(clean_file_stem(title));
  // A title that leaves no usable stem is saved as game.nes.
  const std::string path = output_file_path(output, (stem.empty() ? std::string("game") : stem) + ".nes");
  write_output(path, std::string(cart.rom.begin(), cart.rom.end()));
  // Eight hex digits and the terminating zero.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(cart.crc));
  out << "「" << cart.title << "」" << cart.rom.size() << " 字节 · CRC32 " << crc << " 校验通过\n";
  out << "已导出 " << path << "\n";
  return 0;
}

// Constructed during static initialisation, which registers the command before it is looked up.
Registrar reg{{"unpack", kUsage, run_unpack}};
}  // namespace
}  // namespace tw::cli
