/*
 * Finds a subcommand by the first word of the arguments, runs it and turns its exceptions into an
 * error line and status 1. Registrar objects fill a table by name during static initialisation,
 * and run() reads it. The take_ helpers delete what they recognise from the argument list, so a
 * command calls them first and treats what is left as positional words. The file helpers turn
 * low-level failures into texts for the user; a command that rewrites a file takes the lock first,
 * then reads, then writes.
 */
#include "cli/cli.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <map>

#include "core/model/queries.h"
#include "core/util/user_error.h"
#include "platform/files/atomic_write.h"
#include "platform/files/bounded_read.h"
#include "platform/files/file_error.h"

namespace tw::cli {
namespace {
// A function-local static is built on first use, so registrars in other source files can add to it
// in whatever order static initialisation runs. The map is sorted, so help lists the commands by
// name.
std::map<std::string, Command>& registry() {
  static std::map<std::string, Command> commands;
  return commands;
}

void print_help(std::ostream& out) {
  out << "用法：tilwick-cli 命令 [参数…]\n";
  for (const auto& [name, cmd] : registry()) out << "  " << cmd.usage << "\n";
  // The scene sizes a new project can start with (new --size).
  out << "场景尺寸（new --size）：";
  const char* sep = "";
  for (const auto& p : size_presets()) {
    out << sep << p.id << " " << p.label << " " << p.cols << "×" << p.rows;
    sep = " · ";
  }
  out << "\n";
}
}  // namespace

Registrar::Registrar(Command command) {
  std::string name = command.name;
  // Assignment replaces: a second command with the same name takes the place of the first without
  // an error.
  registry()[name] = std::move(command);
}

int run(const Args& args, std::ostream& out, std::ostream& err) {
  // Help that was asked for is a result (out, status 0); a call without arguments is a mistake
  // (err, status 1).
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    print_help(args.empty() ? err : out);
    return args.empty() ? 1 : 0;
  }
  auto it = registry().find(args[0]);
  if (it == registry().end()) {
    err << "未知命令：" << args[0] << "（运行 tilwick-cli help 查看所有命令）\n";
    return 1;
  }
  // "tilwick-cli CMD --help" prints that command's usage instead of running it.
  if (std::any_of(args.begin() + 1, args.end(),
                  [](const std::string& a) { return a == "--help" || a == "-h"; })) {
    out << "用法：tilwick-cli " << it->second.usage << "\n";
    return 0;
  }
  try {
    // The command gets the words after its own name: {"ai", "test"} arrives as {"test"}.
    return it->second.run(Args(args.begin() + 1, args.end()), out, err);
  } catch (const UserError& e) {
    // The user's own errors are printed as they are; other exceptions get an "internal error"
    // prefix. Both go on to status 1.
    err << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "内部错误：" << e.what() << "\n";
  }
  return 1;
}

// After an erase the next word has moved to index i, so i advances only when nothing was removed.
// With flag "-o", {"a", "-o", "x", "b"} gives "x" and leaves {"a", "b"}. The word after the flag
// is taken as the value whatever it looks like.
std::string take_option(Args& args, const std::string& flag) {
  std::string value;
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == flag) {
      if (i + 1 >= args.size()) throw UserError("选项 " + flag + " 缺少取值");
      value = args[i + 1];
      args.erase(args.begin() + i, args.begin() + i + 2);
    } else {
      ++i;
    }
  }
  return value;
}

// The same walk as take_option, but it keeps the values in the order given.
std::vector<std::string> take_all(Args& args, const std::string& flag) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == flag) {
      if (i + 1 >= args.size()) throw UserError("选项 " + flag + " 缺少取值");
      values.push_back(args[i + 1]);
      args.erase(args.begin() + i, args.begin() + i + 2);
    } else {
      ++i;
    }
  }
  return values;
}

// Removes the first occurrence only; a repeated flag stays in args as a leftover word.
bool take_flag(Args& args, const std::string& flag) {
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

bool looks_like_option(const std::string& word) {
  // "-" is standard input and "-3" / "-.5" are numbers; everything else starting with '-' is an option.
  if (word.size() < 2 || word[0] != '-') return false;
  const char c = word[1];
  return !(c == '.' || (c >= '0' && c <= '9'));
}

void reject_options(const std::string& command, const Args& positionals) {
  for (const std::string& word : positionals)
    if (looks_like_option(word))
      throw UserError("未知选项：" + word + "（运行 tilwick-cli " + command + " --help 查看用法）");
}

std::string read_input(const std::string& path) {
  if (path == "-") {
    // Standard input is read up to the same limit as a file.
    std::string text;
    char buffer[65536];
    // The last, short block makes read() fail although bytes arrived, so gcount() decides too:
    // 100,000 bytes come as 65,536, then 34,464, then 0, which ends the loop.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
      // Checked after each block, so the text passes the limit by at most one buffer.
      if (text.size() > files::kProjectReadLimit) throw UserError(too_large_text(text.size()));
    }
    return text;
  }
  try {
    return files::read_regular_file(path);
  } catch (const files::FileError& e) {
    switch (e.kind()) {
      case files::FileFailure::too_large:
      case files::FileFailure::bad_path:
        throw UserError(e.reason());
      case files::FileFailure::not_regular:
        throw UserError("无法读取文件：" + path + "（不是普通文件）");
      default:
        throw UserError("无法读取文件：" + path);
    }
  }
}

void write_output(const std::string& path, const std::string& bytes) {
  files::write_file_atomically(path, bytes);
}

files::FileLock lock_for_update(const std::string& path) {
  try {
    return files::FileLock::exclusive(path);
  } catch (const files::FileError& e) {
    if (e.kind() == files::FileFailure::busy || e.kind() == files::FileFailure::bad_path)
      throw UserError(e.reason());
    throw UserError("无法读取文件：" + path +
                    (e.kind() == files::FileFailure::not_regular ? "（不是普通文件）" : ""));
  }
}

void write_new_file(const std::string& path, const std::string& bytes) {
  try {
    // The writer itself refuses an existing target. Testing for the file beforehand would leave a
    // gap in which another program could create it.
    files::write_file_atomically(path, bytes, files::Replace::never);
  } catch (const files::FileError& e) {
    if (e.kind() == files::FileFailure::exists) throw UserError("文件已存在，不会覆盖：" + path);
    throw;
  }
}

}  // namespace tw::cli
