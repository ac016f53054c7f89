// tilwick-cli asm FILE|- [--org N] -o OUT.bin [--symbols]
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "core/publish/asm_expression.h"
#include "core/publish/assembler.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {

// Assembles one source into a binary file at a chosen origin and can list its symbols. Options are
// taken out first, so exactly one word, the source, must remain.
const char* kUsage = "asm 文件|- [--org 地址] -o 输出.bin [--symbols]   汇编 6502 源文件";

int parse_origin(const std::string& text) {
  if (text.empty()) return 0x8000;
  std::string t = text;
  // Rewrites the C style prefix to the assembler's own: 0xC000 becomes $C000, giving 49152. A bare
  // 0x is too short and stays as it is.
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t = "$" + t.substr(2);
  auto lit = asm6502::parse_literal(t);
  // Character literals parse as numbers too, but are refused as addresses.
  if (!lit || t[0] == '\'' || lit->value > 0xFFFF) throw UserError("无效的起始地址：" + text);
  return static_cast<int>(lit->value);
}

int run_asm(const Args& in, std::ostream& out, std::ostream& err) {
  Args args = in;
  const int origin = parse_origin(take_option(args, "--org"));
  const std::string output = take_option(args, "-o");
  const bool symbols = take_flag(args, "--symbols");
  reject_options("asm", args);
  if (args.size() != 1 || output.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  AssemblyResult r = assemble(read_input(args[0]), origin);
  write_output(output, std::string(r.bytes.begin(), r.bytes.end()));
  if (symbols) {
    for (const auto& [name, value] : r.symbols) {
      // Pads to four digits, so 16 prints as $0010.
      char hex[8];
      std::snprintf(hex, sizeof hex, "$%04X", value);
      out << name << " = " << hex << "\n";
    }
  }
  return 0;
}

Registrar reg{{"asm", kUsage, run_asm}};
}  // namespace
}  // namespace tw::cli
