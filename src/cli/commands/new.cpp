// tilwick-cli new PATH [--name N] [--mode topdown|platformer] [--players 1|2] [--size PRESET] [--seed S]
// Creates a project file; an existing file is never replaced.
#include <charconv>
#include <ostream>

#include "cli/cli.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {
const char* kUsage =
    "new 工程文件 [--name 名称] [--mode topdown|platformer] [--players 1|2] [--size "
    "screen|wide|long|tall|large] [--seed 种子]  "
    "新建工程文件";

int run_new(const Args& input, std::ostream& out, std::ostream&) {
  Args args = input;
  CreateOptions options;
  options.name = take_option(args, "--name");
  std::string mode = take_option(args, "--mode");
  std::string players = take_option(args, "--players");
  options.size = take_option(args, "--size");
  std::string seed = take_option(args, "--seed");
  reject_options("new", args);
  if (args.empty()) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  if (args.size() > 1) throw UserError("多余的参数：" + args[1]);
  const std::string path = args[0];

  // Each option is checked only when given; an omitted mode, player count or seed keeps the
  // default from CreateOptions.
  if (!mode.empty()) {
    if (mode != "topdown" && mode != "platformer")
      throw UserError("未知的游戏模式：" + mode + "（可选 topdown、platformer）");
    options.mode = mode;
  }
  if (!players.empty()) {
    if (players != "1" && players != "2") throw UserError("玩家人数只能是 1 或 2：" + players);
    options.players = players == "2" ? 2 : 1;
  }
  // An empty size is passed on as it is, without a preset lookup.
  if (!options.size.empty() && !find_size_preset(options.size)) {
    std::string ids;
    // The separator goes in front of each id except the first, so the list has no stray mark at
    // either end.
    for (const auto& p : size_presets()) ids += (ids.empty() ? "" : "、") + p.id;
    throw UserError("未知的场景尺寸：" + options.size + "（可选 " + ids + "）");
  }
  if (!seed.empty()) {
    int value = 0;
    // from_chars stops at the first character it can't use: "12ab" yields 12 with ptr at "a", so
    // the end test is needed to refuse it. A number too large for int is reported through ec, and
    // "-5" is accepted while "+5" is not.
    auto res = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (res.ec != std::errc() || res.ptr != seed.data() + seed.size())
      throw UserError("种子必须是整数：" + seed);
    options.seed = value;
  }

  // Every option has been checked by now, so a bad one never leaves a file behind.
  write_new_file(path, serialize_project(create_project(options)));
  out << path << "\n";
  return 0;
}

Registrar reg{{"new", kUsage, run_new}};
}  // namespace
}  // namespace tw::cli
