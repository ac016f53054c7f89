// tilwick-cli render PATH [--scene ID] [--scale N] -o OUT.png: draws a scene of a project in the
// console colours, cols*8*N x rows*8*N pixels, into a PNG file.
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/model/drawing.h"
#include "core/model/project_io.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/raster_image.h"

namespace tw::cli {
namespace {
const char* kUsage =
    "render 工程文件 [--scene ID] [--scale 倍数] -o 输出.png  把场景画成 PNG 图片（默认当前场景）";

constexpr int kMaxScale = 16;
// 67108864 pixels. The test below uses >, so 64 x 64 cells at scale 16, which is 8192 x 8192, just
// fits.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// An empty text means the option was left out and gives 1. Comparing with the truncated value
// refuses fractions: 2.5 becomes 2 and no longer matches.
int parse_scale(const std::string& text) {
  if (text.empty()) return 1;
  auto n = js::parse_number(text);
  if (!n || *n != int(*n) || *n < 1 || *n > kMaxScale)
    throw UserError("--scale 需要 1 到 " + std::to_string(kMaxScale) + " 之间的整数：" + text);
  return int(*n);
}

int run_render(const Args& input, std::ostream& out, std::ostream&) {
  Args args = input;
  std::string scene_id = take_option(args, "--scene");
  int scale = parse_scale(take_option(args, "--scale"));
  std::string output = take_option(args, "-o");
  // The long form is taken only when -o is absent. With both given, --output stays in args for
  // reject_options to deal with.
  if (output.empty()) output = take_option(args, "--output");
  reject_options("render", args);
  if (args.size() != 1 || output.empty()) throw UserError(std::string("用法：tilwick-cli ") + kUsage);

  ProjectDocument doc = load_project(read_input(args[0]));
  if (scene_id.empty()) scene_id = doc.activeSceneId;
  const SceneRecord* scene = nullptr;
  for (const auto& s : doc.scenes)
    if (s->id == scene_id) scene = &*s;
  if (!scene) throw UserError("工程里没有 ID 为「" + scene_id + "」的场景");

  // 32 x 30 cells at scale 2 give 512 x 480. Starting with 8LL makes the products 64-bit, so a
  // large scene is measured before the sizes are narrowed to int.
  const long long w = 8LL * scale * scene->tiles.cols(), h = 8LL * scale * scene->tiles.rows();
  if (w * h > kMaxPixels)
    throw UserError("图片太大（" + std::to_string(w) + " × " + std::to_string(h) + " 像素），请减小 --scale");
  // Filled with black first, so whatever draw_scene leaves uncovered comes out black.
  Raster raster(int(w), int(h), argb(0, 0, 0));
  draw_scene(raster, *scene, doc, 0, 0, scale);
  write_output(output, encode_png(raster));
  out << output << "  " << w << " × " << h << "\n";
  return 0;
}

Registrar reg{{"render", kUsage, run_render}};
}  // namespace
}  // namespace tw::cli
