// tilwick-cli import-image: turns picture files into 8 x 8 four-colour patterns exactly as the
// picture panes do, printing one JSON line per file; with --save the results are added to the
// project (background tiles as images, sprite pictures as sprites) and the file is rewritten.
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "core/model/import_picture.h"
#include "core/model/project_io.h"
#include "core/model/resource_edits.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "platform/picture_decoder.h"

namespace tw::cli {
namespace {

const char* kUsage =
    "import-image 工程文件 图片... --kind bg|spr [--save]  把图片压成 8×8 四色图案（可存进工程）";

int import_image(const Args& input, std::ostream& out, std::ostream&) {
  Args args = input;
  std::string kind = take_option(args, "--kind");
  bool save = take_flag(args, "--save");
  if (kind != "bg" && kind != "spr") throw UserError("--kind 只能是 bg（背景图块）或 spr（精灵）");
  reject_options("import-image", args);
  if (args.size() < 2) throw UserError("用法：" + std::string(kUsage));
  const std::string project_path = args[0];
  std::optional<files::FileLock> lock;
  if (save) lock.emplace(lock_for_update(project_path));
  ProjectDocument doc = load_project(read_input(project_path));

  std::vector<ImportedPicture> pictures;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& file = args[i];
    Json line = Json::object();
    line["file"] = file;
    try {
      ImportedPicture p = platform::import_picture_file(file, *doc.palettes, kind);
      line["name"] = p.name;
      line["pal"] = p.pal;
      line["pixels"] = p.pixels;
      pictures.push_back(std::move(p));
    } catch (const UserError& e) {
      line["error"] = e.what();
    } catch (const std::exception&) {
      line["error"] = "读不出来";
    }
    out << dump_json(line) << "\n";
  }
  if (pictures.empty()) return 1;  // nothing usable: the project is left as it was
  if (save) {
    if (kind == "bg")
      add_imported_images(doc, pictures);
    else
      add_imported_sprites(doc, pictures);
    write_output(project_path, serialize_project(doc));
  }
  return 0;
}

Registrar reg{{"import-image", kUsage, import_image}};
}  // namespace
}  // namespace tw::cli
