// tilwick-cli check PATH: loads and repairs a project file and prints it as it would be saved.
#include <ostream>

#include "cli/cli.h"
#include "core/model/project_io.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {
const char* kUsage = "check 工程文件               检查并修复工程文件，打印修复后的内容";

int run_check(const Args& args, std::ostream& out, std::ostream&) {
  reject_options("check", args);
  if (args.size() != 1) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  out << serialize_project(load_project(read_input(args[0]))) << "\n";
  return 0;
}

Registrar reg{{"check", kUsage, run_check}};
}  // namespace
}  // namespace tw::cli
