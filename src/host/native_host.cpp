/*
 * Maps command names to handlers that unpack JSON arguments, call the plain C++ function and wrap
 * its result as JSON. The argument readers throw HostError on a wrong shape, so a command function
 * starts only once its arguments have the right types. Commands without a result answer with JSON
 * null.
 */
#include "host/native_host.h"

#include <functional>
#include <map>

#include "host/host_paths.h"

namespace tw::host {
namespace {
std::string text_arg(const Json& args, const char* name) {
  if (!args.is_object()) throw HostError("参数无效: 参数必须是一个对象");
  auto it = args.find(name);
  if (it == args.end()) throw HostError(std::string("参数无效: 缺少 ") + name);
  if (!it->is_string()) throw HostError(std::string("参数无效: ") + name + " 必须是文本");
  return it->get<std::string>();
}

// A list of integers 0..255, or (from inside the process) one binary value.
std::string bytes_arg(const Json& args) {
  if (!args.is_object()) throw HostError("参数无效: 参数必须是一个对象");
  auto it = args.find("bytes");
  if (it == args.end()) throw HostError("参数无效: 缺少 bytes");
  // Binary values skip the range check, since their elements are bytes already.
  if (it->is_binary()) {
    const auto& bin = it->get_binary();
    return std::string(bin.begin(), bin.end());
  }
  if (!it->is_array()) throw HostError("参数无效: bytes 必须是 0 到 255 的整数列表");
  std::string out;
  out.reserve(it->size());
  for (const auto& b : *it) {
    // The integer test comes first, so 1.0 or "1" is refused before get runs. An unsigned value
    // beyond the int64 range turns negative in the conversion and fails the lower bound.
    if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 255) {
      throw HostError("参数无效: bytes 必须是 0 到 255 的整数列表");
    }
    // The cast keeps the bit pattern: 200 is stored as byte 0xC8 even where char is signed.
    out.push_back(static_cast<char>(b.get<int>()));
  }
  return out;
}

using Handler = std::function<Json(const Json&)>;
const std::map<std::string, Handler>& handlers() {
  // Built on the first call and const afterwards, so lookups from several threads need no lock.
  static const std::map<std::string, Handler> table = {
      {"list_recent_projects", [](const Json&) { return list_recent_projects(); }},
      {"list_saved_projects", [](const Json&) { return list_saved_projects(); }},
      {"project_dir", [](const Json&) { return Json(project_dir()); }},
      {"new_project_path", [](const Json& a) { return Json(new_project_path(text_arg(a, "name"))); }},
      {"save_project",
       [](const Json& a) {
         // The path is checked first, so an empty one fails before anything else.
         std::string path = text_arg(a, "path");
         // Called for its exception alone; the result is dropped and the command receives the raw
         // text.
         stripped_path(path);
         save_project(path, text_arg(a, "content"));
         return Json(nullptr);
       }},
      {"export_binary",
       [](const Json& a) {
         std::string path = text_arg(a, "path");
         // Checked before bytes_arg, so a bad path fails without converting a possibly long list.
         stripped_path(path);
         export_binary(path, bytes_arg(a));
         return Json(nullptr);
       }},
      {"read_text_file", [](const Json& a) { return Json(read_text_file(text_arg(a, "path"))); }},
      {"remember_project",
       [](const Json& a) {
         std::string path = text_arg(a, "path");
         // Makes an empty path win over a missing name; remember_project strips the path again for
         // its own use.
         stripped_path(path);
         remember_project(path, text_arg(a, "name"));
         return Json(nullptr);
       }},
      {"delete_project",
       [](const Json& a) {
         delete_project(text_arg(a, "path"));
         return Json(nullptr);
       }},
      {"reveal_file",
       [](const Json& a) {
         reveal_file(text_arg(a, "path"));
         return Json(nullptr);
       }},
  };
  return table;
}
}  // namespace

Json run_command(const std::string& name, const Json& args) {
  auto it = handlers().find(name);
  if (it == handlers().end()) throw HostError("未知的本机命令: " + name);
  // The three listing and folder commands ignore args, so for them even null is accepted.
  return it->second(args);
}
}  // namespace tw::host
