// tilwick-cli cart PATH [--scene ID] [--style S] [--cover IMAGE] -o OUT.png|FOLDER/
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands/output_path.h"
#include "cli/commands/scene_choice.h"
#include "core/model/project_io.h"
#include "core/publish/build_rom.h"
#include "core/publish/cartridge_data.h"
#include "core/publish/cartridge_label.h"
#include "core/publish/cartridge_style.h"
#include "core/util/user_error.h"
#include "platform/cartridge_image.h"
#include "platform/qt_system_font.h"
#include "platform/rgba_png.h"

namespace tw::cli {
namespace {

// Builds the ROM of one scene and hands its bytes, with a style and an optional cover, to the
// picture maker, then writes the PNG and prints a summary. Options are checked before the project
// is read, and the project is loaded before the cover.
const char* kUsage =
    "cart 工程 [--scene ID] [--style classic|ruby|gameboy|gold|neon] [--cover 图片] -o 输出.png|文件夹/   "
    "导出卡带图（PNG 里藏着整份 NES ROM）";

int run_cart(const Args& in, std::ostream& out, std::ostream& err) {
  Args args = in;
  const std::string scene_id = take_option(args, "--scene");
  std::string style_id = take_option(args, "--style");
  const std::string cover_file = take_option(args, "--cover");
  const std::string output = take_option(args, "-o");
  reject_options("cart", args);
  if (args.size() != 1 || output.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  if (style_id.empty()) style_id = "classic";
  // Looked up before any file is read, so a wrong style name fails at once.
  const CartStyle* style = find_cart_style(style_id);
  if (!style) throw UserError(unknown_cart_style(style_id));
  const ProjectDocument doc = load_project(read_input(args[0]));
  RgbaPicture cover;
  if (!cover_file.empty()) {
    // A missing file and an undecodable picture both surface as UserError and are replaced by one
    // message naming the cover.
    try {
      cover = platform::decode_rgba_exact(read_input(cover_file), cover_file);
    } catch (const UserError&) {
      throw UserError("封面图无法读取：" + cover_file);
    }
  }
  BuildOptions options;
  options.sceneId = chosen_scene(doc, scene_id).id;
  const BuildResult rom = build_rom(doc, options);
  const std::string rom_name = rom_file_name(doc);

  ensure_gui_application();  // the label's fonts
  platform::CartImageOptions cart;
  cart.name = rom_name;
  // Uses the scene the build reports, so the label and the ROM agree.
  cart.sceneId = rom.sceneId;
  cart.style = style->id;
  // Points at the local picture, which must stay alive until make_cartridge_image returns. Null
  // tells it that no cover was given.
  cart.cover = cover_file.empty() ? nullptr : &cover;
  const std::string png = platform::make_cartridge_image(doc, rom.bytes, cart);
  // The suggested file name is passed along because -o may name a folder.
  const std::string path = output_file_path(output, cartridge_file_name(rom_name));
  write_output(path, png);

  // Eight hex digits and the terminating zero. Leading zeros are kept, so 0x1A2B prints as
  // 00001A2B. The checksum covers the ROM bytes, not the PNG around them.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(crc32(rom.bytes.data(), rom.bytes.size())));
  out << "卡带图 1600×1140 · " << style->label << " · 数据 " << cart_size_text(rom.bytes.size())
      << " · CRC32 " << crc << "\n";
  out << "二维码 " << kCartPlayerAddress << "\n";
  out << "已导出 " << path << "\n";
  return 0;
}

Registrar reg{{"cart", kUsage, run_cart}};
}  // namespace
}  // namespace tw::cli
