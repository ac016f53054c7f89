// tilwick-cli host COMMAND [JSON-ARGS]: runs one native command and prints its JSON result.
#include <QCoreApplication>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "host/native_host.h"

namespace tw::cli {
namespace {
int run_host(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  if (args.empty()) throw UserError("请指定本机命令，例如：tilwick-cli host project_dir");
  if (args.size() > 2) throw UserError("多余的参数：" + args[2]);
  Json params = Json::object();
  if (args.size() == 2) {
    params = try_parse_json(args[1]);
    if (!params.is_object()) throw UserError("参数必须是一个 JSON 对象：" + args[1]);
  }
  // Talking to the desktop's file manager wants an application object.
  static int argc = 1;
  static char name[] = "tilwick-cli";
  static char* argv[] = {name, nullptr};
  std::optional<QCoreApplication> app;
  if (args[0] == "reveal_file" && !QCoreApplication::instance()) app.emplace(argc, argv);
  try {
    Json result = host::run_command(args[0], params);
    out << dump_json(result, 2) << "\n";
    return 0;
  } catch (const host::HostError& e) {
    err << e.what() << "\n";
    return 1;
  }
}

Registrar reg{{"host",
               "host 命令 [JSON参数]             运行一个本机命令（如 project_dir、list_saved_projects）",
               run_host}};
}  // namespace
}  // namespace tw::cli
