/*
 * Runs command-line tools as child processes and turns their exit codes and printed text into
 * results a test can compare. ca65_assemble writes the source and a linker configuration into the
 * caller's temporary folder, runs the assembler, and goes on to the linker only if that succeeded.
 * All files of a run share that folder under fixed names, so a second run in it overwrites the
 * first.
 */
#include "ca65_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

extern char** environ;

namespace tw::testing_ca65 {
namespace fs = std::filesystem;

// argv must hold at least the program name. If the program cannot be started, status keeps its
// default of -1 and output says so.
ToolRun run_tool(const std::vector<std::string>& argv, const std::string& workdir) {
  ToolRun run;
  std::string log = workdir + "/tool.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Order matters: descriptor 1 must point at the log before 2 is duplicated from it, or stderr
  // would go to the old stdout.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.output = "cannot start " + argv[0];
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "tw-ca65-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  // mkdtemp replaces the X characters in place, hence the writable, NUL-terminated copy.
  if (mkdtemp(buf.data())) path_ = buf.data();
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

namespace {
void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}
}  // namespace

Ca65Result ca65_assemble(const TempDir& dir, const std::string& source) {
  Ca65Result r;
  const std::string& d = dir.path();
  write_file(d + "/prog.s", source);
  // With fill off, the output holds just the emitted bytes, without padding to 64 KB.
  write_file(d + "/flat.cfg",
             "MEMORY { ALL: start = $0000, size = $10000, fill = no, file = %O; }\n"
             "SEGMENTS { CODE: load = ALL, type = rw; }\n");
  ToolRun as = run_tool({"ca65", "-o", d + "/prog.o", d + "/prog.s"}, d);
  r.log = as.output;
  if (as.status != 0) {
    // Matches the file name written above: "prog.s(12): Error: Range error" yields 12.
    static const std::regex range(R"(prog\.s\((\d+)\): Error: Range error)");
    for (std::sregex_iterator it(as.output.begin(), as.output.end(), range), end; it != end; ++it)
      r.range_error_lines.push_back(std::stoi((*it)[1]));
    return r;
  }
  ToolRun ld = run_tool({"ld65", "-C", d + "/flat.cfg", "-o", d + "/prog.bin", d + "/prog.o"}, d);
  r.log += ld.output;
  if (ld.status != 0) return r;
  std::ifstream in(d + "/prog.bin", std::ios::binary);
  r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.ok = true;
  return r;
}

bool ca65_available() {
  TempDir dir;
  return run_tool({"ca65", "--version"}, dir.path()).status == 0 &&
         run_tool({"ld65", "--version"}, dir.path()).status == 0;
}

}  // namespace tw::testing_ca65
