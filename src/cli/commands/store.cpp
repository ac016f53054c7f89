// tilwick-cli store list|save|open|delete: the project storage service headless, with the
// native host's files or (with --kv-storage) the key-value store.
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "core/model/project_io.h"
#include "core/storage/storage_service.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "host/native_host_bridge.h"
#include "platform/download_folder.h"
#include "platform/sqlite_kv_store.h"

namespace tw::cli {
namespace {
const char* kUsage =
    "store list|save|open|delete [--kv-storage] …    工程存储：list；save 工程文件 [--folder 目录 | --at "
    "位置]；"
    "open 键 [-o 输出]；delete 键";

// Owns the storage service together with the backends it is given as raw pointers. Members are
// destroyed in reverse order, so service must stay last: it goes away before the objects it may
// still point to.
struct Backends {
  host::NativeHostBridge host;
  std::unique_ptr<platform::SqliteKvStore> store;
  platform::DownloadFolder downloads;
  std::unique_ptr<StorageService> service;
};

// Connects either the native host or the key-value store with the downloads folder, never both.
// The struct lives on the heap, so the addresses handed to the service stay valid when the
// unique_ptr is returned.
std::unique_ptr<Backends> make_backends(bool key_value) {
  auto b = std::make_unique<Backends>();
  StorageBackends with;
  if (key_value) {
    b->store = std::make_unique<platform::SqliteKvStore>(platform::default_kv_store_path());
    with.store = b->store.get();
    with.downloads = &b->downloads;
  } else {
    with.host = &b->host;
  }
  b->service = std::make_unique<StorageService>(with);
  return b;
}

// Expects the action itself still at args[0], so exactly two entries are right. what is the noun
// for the error about a missing argument.
std::string one_argument(const Args& args, const char* what) {
  if (args.size() < 2) throw UserError(std::string("缺少") + what);
  if (args.size() > 2) throw UserError("多余的参数：" + args[2]);
  return args[1];
}

int run_store(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  // Options are taken for all actions before the action is read, so they may stand in front of it.
  // An option that the action has no use for is accepted and ignored.
  bool key_value = take_flag(args, "--kv-storage");
  std::string folder = take_option(args, "--folder");
  std::string at = take_option(args, "--at");
  std::string output = take_option(args, "-o");
  if (args.empty()) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  const std::string action = args[0];
  if (action == "list") {
    if (args.size() > 1) throw UserError("多余的参数：" + args[1]);
    out << dump_json(listing_to_json(make_backends(key_value)->service->list_projects()), 2) << "\n";
    return 0;
  }
  if (action == "save") {
    // The project is loaded before the backends are made, so an unreadable file stops the command
    // before storage is opened.
    ProjectDocument doc = load_project(read_input(one_argument(args, "工程文件")));
    auto b = make_backends(key_value);
    StoredProject stored;
    // --at wins over --folder: it sets the document's location and saves there, while the other
    // path stores a new project and passes the folder on.
    if (!at.empty()) {
      doc.location = at;
      stored = *b->service->store_save(doc);
    } else {
      stored = b->service->store_new_project(doc, folder);
    }
    out << dump_json(Json{{"key", stored.key}, {"path", stored.path}}, 2) << "\n";
    return 0;
  }
  if (action == "open") {
    OpenedProject opened =
        make_backends(key_value)->service->open_project_entry(one_argument(args, "工程的键"));
    // A failed open is an ordinary result here: its message goes to the error stream and the exit
    // code is 1.
    if (!opened.project) {
      err << opened.error << "\n";
      return 1;
    }
    std::string text = serialize_project(*opened.project);
    if (output.empty()) {
      // Only the console copy gets a line end; the file receives the serialised text exactly.
      out << text << "\n";
    } else {
      write_output(output, text);
    }
    return 0;
  }
  if (action == "delete") {
    make_backends(key_value)->service->store_delete(one_argument(args, "工程的键"));
    return 0;
  }
  throw UserError("未知的存储操作：" + action + "（可用：list、save、open、delete）");
}

Registrar reg{{"store", kUsage, run_store}};
}  // namespace
}  // namespace tw::cli
