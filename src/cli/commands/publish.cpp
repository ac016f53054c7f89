// tilwick-cli publish PATH [--scene ID] -o OUT.nes|FOLDER/ [--log]
#include <filesystem>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands/output_path.h"
#include "cli/commands/scene_choice.h"
#include "core/model/project_io.h"
#include "core/publish/build_rom.h"

namespace tw::cli {
namespace {

const char* kUsage =
    "publish 工程文件 [--scene ID] -o 输出.nes|文件夹/ [--log]   发布为 NES ROM（iNES，Mapper 0）";

int run_publish(const Args& in, std::ostream& out, std::ostream& err) {
  Args args = in;
  const std::string scene_id = take_option(args, "--scene");
  const std::string output = take_option(args, "-o");
  const bool log = take_flag(args, "--log");
  reject_options("publish", args);
  // Unlike the scene and the log, the output is required: there is no default place for a ROM.
  if (args.size() != 1 || output.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  const ProjectDocument doc = load_project(read_input(args[0]));
  BuildOptions options;
  options.sceneId = chosen_scene(doc, scene_id).id;
  const BuildResult result = build_rom(doc, options);
  // With -o out/ and the default name a.nes this gives out/a.nes; a plain file path is used
  // unchanged.
  const std::string path = output_file_path(output, rom_file_name(doc));
  // The ROM is complete in memory before this, so a failed build leaves an existing file at the
  // path untouched.
  write_output(path, std::string(result.bytes.begin(), result.bytes.end()));
  // Printed after the write, so a write that throws is not preceded by lines that look like
  // success.
  if (log)
    for (const std::string& line : result.log) out << line << "\n";
  out << result.bytes.size() << " 字节 · iNES（Mapper 0）\n";
  out << "已导出 " << path << "\n";
  return 0;
}

Registrar reg{{"publish", kUsage, run_publish}};
}  // namespace
}  // namespace tw::cli
