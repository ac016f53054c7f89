// tilwick-cli engine PATH [--scene ID] [-o OUT.s] [--nes OUT.nes] [--constants]
#include <ostream>

#include "cli/cli.h"
#include "cli/commands/scene_choice.h"
#include "core/model/project_io.h"
#include "core/publish/engine/actor_constants.h"
#include "core/publish/generate_engine.h"
#include "core/publish/rom_contents.h"
#include "core/publish/rom_image.h"

namespace tw::cli {
namespace {

const char* kUsage =
    "engine 工程文件 [--scene ID] [-o 输出.s] [--nes 输出.nes] [--constants]   "
    "生成场景的引擎汇编（可同时写出 "
    "ROM；"
    "--constants 只列出角色常数）";

int run_engine(const Args& in, std::ostream& out, std::ostream& err) {
  Args args = in;
  const std::string scene_id = take_option(args, "--scene");
  const std::string output = take_option(args, "-o");
  const std::string nes = take_option(args, "--nes");
  const bool constants = take_flag(args, "--constants");
  // The known options are already taken out of args here, so only the project path should remain
  // for the size test below.
  reject_options("engine", args);
  if (args.size() != 1) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  const ProjectDocument doc = load_project(read_input(args[0]));
  const RomContents rc = prepare_rom(doc, chosen_scene(doc, scene_id));
  // This returns before any assembly is generated, so -o and --nes have no effect together with
  // --constants.
  if (constants) {
    out << format_actor_constants(actor_constants(rc.params));
    return 0;
  }
  const std::string text = generate_engine(rc.params);
  // Build everything before writing anything: a failure leaves no file behind.
  std::string rom;
  // The ROM is assembled from rc.params rather than from the text above, and only when --nes names
  // a file. The bytes go into a string because write_output takes one.
  if (!nes.empty()) {
    std::vector<std::uint8_t> bytes = rom_image(rc, assemble_engine(rc.params));
    rom.assign(bytes.begin(), bytes.end());
  }
  // Leaving out -o and giving "-" mean the same: the assembly goes to the output stream. With
  // --nes alone, both the ROM file and the printed text come out.
  if (!output.empty() && output != "-") write_output(output, text);
  if (!nes.empty()) write_output(nes, rom);
  if (output.empty() || output == "-") out << text;
  return 0;
}

Registrar reg{{"engine", kUsage, run_engine}};
}  // namespace
}  // namespace tw::cli
