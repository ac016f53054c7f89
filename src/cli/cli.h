#pragma once
// tilwick-cli: each subcommand is a function over its arguments and two streams, registered by
// name from its own file (commands/<name>.cpp), so tests can call it without a process.
//   stdout: results; stderr: the Chinese error text; status 1 on failure.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"

namespace tw::cli {
using Args = std::vector<std::string>;
using CommandFn = std::function<int(const Args& args, std::ostream& out, std::ostream& err)>;

struct Command {
  std::string name;
  std::string usage;  // one line, shown by "tilwick-cli help"
  CommandFn run;
};

// Registers at static-initialisation time: static tw::cli::Registrar r{{"name", "usage", fn}};
struct Registrar {
  explicit Registrar(Command command);
};

// Runs "tilwick-cli ARGS..." (args without the program name). Catches every error.
int run(const Args& args, std::ostream& out, std::ostream& err);

// Small helpers for subcommands.
// Removes "--flag VALUE" from args and returns VALUE (or empty when absent); repeated flags: last wins.
std::string take_option(Args& args, const std::string& flag);
// All values of a repeated option, removed from args.
std::vector<std::string> take_all(Args& args, const std::string& flag);
// Removes a value-less "--flag" and reports whether it was present.
bool take_flag(Args& args, const std::string& flag);
// Throws UserError "未知选项：{word}（运行 tilwick-cli {command} --help 查看用法）" for the first word
// left after a command took its options that looks like an option (starts with '-', is not "-" and
// not a negative number), so a mistyped option never becomes a file name.
void reject_options(const std::string& command, const Args& positionals);
// Reads a whole regular file (or standard input for "-"), at most 256 MB; throws UserError
// "无法读取文件：{path}" (with "（不是普通文件）" for a FIFO, device or folder) or
// "文件太大（{size}），不是 Tilwick 工程".
std::string read_input(const std::string& path);
// Replaces the file at path whole through the program's atomic writer (a link is written
// through); throws UserError "写入失败: {error}" or "保存失败: 目标不是普通文件".
void write_output(const std::string& path, const std::string& bytes);
// Writes a new file that must not exist yet (never replaces one, not even one that appears
// meanwhile); throws UserError "文件已存在，不会覆盖：{path}" or "无法写入文件：{path}".
void write_new_file(const std::string& path, const std::string& bytes);
// Holds a file's lock from before it is read until after it is rewritten, so two programs that
// change the same project one after the other both keep their change. Hold the result across
// read_input … write_output. Throws UserError "无法读取文件：{path}" or
// "文件正被另一个程序使用，请稍后再试".
files::FileLock lock_for_update(const std::string& path);
}  // namespace tw::cli
