#include "cli/cli.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/model/builders.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {
std::map<std::string, Command>& registry() {
  static std::map<std::string, Command> commands;
  return commands;
}

void print_help(std::ostream& out) {
  out << "用法：tilwick-cli 命令 [参数…]\n";
  for (const auto& [name, cmd] : registry()) out << "  " << cmd.usage << "\n";
}
}  // namespace

Registrar::Registrar(Command command) {
  std::string name = command.name;
  registry()[name] = std::move(command);
}

int run(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    print_help(args.empty() ? err : out);
    return args.empty() ? 1 : 0;
  }
  auto it = registry().find(args[0]);
  if (it == registry().end()) {
    err << "未知命令：" << args[0] << "（运行 tilwick-cli help 查看所有命令）\n";
    return 1;
  }
  try {
    return it->second.run(Args(args.begin() + 1, args.end()), out, err);
  } catch (const UserError& e) {
    err << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "内部错误：" << e.what() << "\n";
  }
  return 1;
}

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

bool take_flag(Args& args, const std::string& flag) {
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

std::string read_input(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UserError("无法读取文件：" + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_output(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".tmp-tilwick";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw UserError("无法写入文件：" + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::remove(tmp.c_str());
      throw UserError("无法写入文件：" + path);
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw UserError("无法写入文件：" + path);
  }
}

namespace {
namespace fs = std::filesystem;

UserError exists_error(const std::string& path) {
  return UserError("文件已存在，不会覆盖：" + path);
}

}  // namespace

// Writes a temp file beside the target and links it into place, which fails when the target
// exists, so a file that appears meanwhile is not replaced either.
void write_new_file(const std::string& path, const std::string& bytes) {
  if (fs::exists(fs::symlink_status(path))) throw exists_error(path);
  const std::string tmp = path + "." + make_id("tmp") + ".tilwick-new";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(tmp, ignored);
      throw UserError("无法写入文件：" + path);
    }
  }
  std::error_code ec;
  fs::create_hard_link(tmp, path, ec);
  std::error_code ignored;
  if (!ec) {
    fs::remove(tmp, ignored);
    return;
  }
  if (ec == std::errc::file_exists) {
    fs::remove(tmp, ignored);
    throw exists_error(path);
  }
  // File systems without hard links: check once more, then move the finished file in.
  if (fs::exists(fs::symlink_status(path))) {
    fs::remove(tmp, ignored);
    throw exists_error(path);
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ignored);
    throw UserError("无法写入文件：" + path);
  }
}

}  // namespace tw::cli
