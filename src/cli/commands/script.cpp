// tilwick-cli script check|print|run|eval: the touch-script language without a window.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "core/game/script_lexer.h"
#include "core/game/script_parser.h"
#include "core/game/script_printer.h"
#include "core/game/script_runner.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace {
using tw::cli::Args;
using namespace tw::game;

// Line ends as the script field keeps them: CR LF and lone CR become LF.
std::string normalise_line_ends(const std::string& text) {
  // The result is never longer than the input, so one reserve is enough. Example: "a\r\n\rb"
  // becomes "a\n\nb", the CR LF pair giving one LF and the lone CR another.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Variables in the order they were first named.
class VarTable {
 public:
  // Empty when the name was never put, which leaves the meaning of an unset variable to the
  // caller: add_var below counts it as 0, while read_var hands the empty value on.
  std::optional<double> get(const std::string& name) const {
    for (const auto& [n, v] : vars_)
      if (n == name) return v;
    return std::nullopt;
  }
  // Values are kept inside the document's range for variables.
  void put(const std::string& name, double value) {
    // Clamping comes before the lookup, so the update and the insert both store the limited value.
    // An update keeps the name's old place in the list.
    value = tw::js::clamp(value, -99999, 999999);
    for (auto& [n, v] : vars_)
      if (n == name) {
        v = value;
        return;
      }
    vars_.emplace_back(name, value);
  }
  const std::vector<std::pair<std::string, double>>& all() const { return vars_; }

 private:
  std::vector<std::pair<std::string, double>> vars_;
};

// Takes the --var items out of args, so callers can count what is left as positional arguments.
// One leading $ is dropped and the value is rounded: "$A=2.4" stores A as 2. An item without "="
// has no value and is refused. When a name is repeated, the last value wins but the first position
// stays.
VarTable take_vars(Args& args) {
  VarTable vars;
  for (const std::string& item : tw::cli::take_all(args, "--var")) {
    auto eq = item.find('=');
    std::string name = eq == std::string::npos ? item : item.substr(0, eq);
    if (!name.empty() && name[0] == '$') name.erase(0, 1);
    std::optional<double> value =
        eq == std::string::npos ? std::nullopt : tw::js::parse_number(std::string_view(item).substr(eq + 1));
    if (!is_valid_var_name(name) || !value)
      throw tw::UserError("变量写法不对：" + item + "（应为 名字=数字，例如 A=3）");
    vars.put(name, tw::js::round_half(*value));
  }
  return vars;
}

std::string fmt(double v) {
  return tw::js::format_number(v);
}

const char* kUsageCheck = "用法：tilwick-cli script check|print 脚本文件|-";

// Runs the script against a host that prints the effects instead of acting on them. Lines already
// printed stay in out when the script fails later; the closing list of variables appears only
// after a run that ended without failure.
int run_script(Args args, std::ostream& out, std::ostream& err) {
  VarTable vars = take_vars(args);
  if (args.size() != 1) {
    err << "用法：tilwick-cli script run 脚本文件|- [--var 名字=数字]...\n";
    return 1;
  }
  ScriptParse parsed = parse_script(normalise_line_ends(tw::cli::read_input(args[0])));
  if (!parsed.ok) {
    err << script_error_text(parsed.line, parsed.message) << "\n";
    return 1;
  }
  ScriptHost host;
  // The callbacks hold vars and out by reference; both outlive run, which is declared further
  // down.
  host.read_var = [&](const std::string& n) { return vars.get(n); };
  host.set_var = [&](const std::string& n, double v) {
    out << "set " << n << " " << fmt(v) << "\n";
    vars.put(n, v);
  };
  host.add_var = [&](const std::string& n, double v) {
    out << "add " << n << " " << fmt(v) << "\n";
    // The printed amount is the requested one, while put clamps the stored sum: with A at 999990,
    // adding 20 prints "add A 20" and leaves A at 999999.
    vars.put(n, vars.get(n).value_or(0) + v);
  };
  host.play_sfx = [&](const std::string& id) { out << "sfx " << id << "\n"; };
  host.open_popup = [&](const std::string& id, const std::string& text) {
    out << "popup " << id << " " << script_quote(text) << "\n";
  };
  host.hide = [&](const std::string& action) { out << (action.empty() ? "hide" : "hide " + action) << "\n"; };
  host.goto_position = [&](int n) { out << "goto " << n << "\n"; };
  host.goto_scene = [&](const std::string& id) { out << "scene " << id << "\n"; };
  host.spawn = [&](const std::string& id, double dc, double dr) {
    out << "spawn " << script_quote(id) << " " << fmt(dc) << " " << fmt(dr) << "\n";
  };
  host.toast = [&](const std::string& text) { out << "toast " << text << "\n"; };

  // The program is moved out of parsed, so parsed.program must not be read after this line.
  ScriptRun run(std::make_shared<const ScriptProgram>(std::move(parsed.program)), host);
  while (true) {
    ScriptYield y = run.resume();
    if (y.status == ScriptYield::Status::Waiting) {
      // A wait is only reported; the next resume follows at once, with no real delay.
      out << "wait " << y.frames << "\n";
      continue;
    }
    if (y.status == ScriptYield::Status::Failed) {
      err << y.message << "\n";
      return 1;
    }
    break;
  }
  for (const auto& [name, value] : vars.all()) out << name << "=" << fmt(value) << "\n";
  return 0;
}

// Takes the expression text itself as its argument, not a file name, and looks its names up in the
// --var values alone.
int eval_expression(Args args, std::ostream& out, std::ostream& err) {
  VarTable vars = take_vars(args);
  if (args.size() != 1) {
    err << "用法：tilwick-cli script eval 表达式 [--var 名字=数字]...\n";
    return 1;
  }
  ExprParse parsed = parse_script_expression(args[0]);
  if (!parsed.ok) {
    err << script_error_text(parsed.line, parsed.message) << "\n";
    return 1;
  }
  out << fmt(evaluate_expression(*parsed.expr, [&](const std::string& n) { return vars.get(n); })) << "\n";
  return 0;
}

int script_command(const Args& all, std::ostream& out, std::ostream& err) {
  if (all.empty()) {
    err << kUsageCheck << "\n";
    return 1;
  }
  Args args(all.begin() + 1, all.end());
  const std::string& sub = all[0];
  // run and eval check their own argument count after taking --var out, so the count test below is
  // not applied to them.
  if (sub == "run") return run_script(args, out, err);
  if (sub == "eval") return eval_expression(args, out, err);
  if ((sub != "check" && sub != "print") || args.size() != 1) {
    err << kUsageCheck << "\n";
    return 1;
  }
  std::string text = normalise_line_ends(tw::cli::read_input(args[0]));
  ScriptParse parsed = parse_script(text);
  if (!parsed.ok) {
    err << script_error_text(parsed.line, parsed.message) << "\n";
    return 1;
  }
  if (sub == "check") {
    out << script_summary(text) << "\n";
  } else {
    std::string printed = print_program(parsed.program);
    // An empty printout stays empty, without even a line end.
    out << printed << (printed.empty() ? "" : "\n");
  }
  return 0;
}

tw::cli::Registrar reg{{"script",
                        "script check|print|run 脚本文件|- [--var 名字=数字]... | script eval 表达式   "
                        "检查、排版、试运行碰到时脚本",
                        script_command}};
}  // namespace
