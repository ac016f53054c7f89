// tilwick-cli play PATH [--scene ID] --frames N [--keys TRACE] [--entities] [--report] [--png OUT.png]:
// plays a project headless, frame by frame, and prints one JSON line per frame.
#include <cmath>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/game/key_trace.h"
#include "core/game/play_draw.h"
#include "core/game/play_frame_json.h"
#include "core/game/play_session.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/raster_image.h"

namespace tw::cli {
namespace {
const char* kUsage =
    "play 工程文件 [--scene ID] --frames 帧数 [--keys 按键记录] [--entities] [--report] [--png 输出.png]  "
    "无窗口试玩，逐帧输出状态";

int run_play(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  std::string scene_id = take_option(args, "--scene");
  std::string frames_text = take_option(args, "--frames");
  std::string keys = take_option(args, "--keys");
  std::string png = take_option(args, "--png");
  game::FrameLineOptions options;
  options.entities = take_flag(args, "--entities");
  options.report = take_flag(args, "--report");
  reject_options("play", args);
  if (args.size() != 1 || frames_text.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  auto frames = js::parse_number(frames_text);
  // The floor comparison refuses fractions and NaN, so the cast to an integer below loses nothing.
  if (!frames || *frames < 0 || *frames > 1000000 || *frames != std::floor(*frames))
    throw UserError("帧数应为 0 到 1000000 的整数：" + frames_text);
  const auto trace = game::parse_key_trace(keys);

  ProjectDocument doc = load_project(read_input(args[0]));
  // An unknown id is refused only when --scene was given; otherwise the project's active scene is
  // used.
  if (!scene_id.empty() && !find_scene(doc, scene_id))
    throw UserError("工程里没有 ID 为「" + scene_id + "」的场景");
  if (doc.scenes.empty()) throw UserError("没有可运行的场景");
  game::PlaySession session(doc, scene_id.empty() ? doc.activeSceneId : scene_id);
  session.start();
  // A null test() after start() means that the session couldn't begin, and start_error() has the
  // reason.
  if (!session.test()) throw UserError(session.start_error());

  std::string text;
  text += game::frame_line(0, session, session.take_sounds(), session.take_messages(), options);
  text += '\n';
  const auto n = static_cast<long long>(*frames);
  for (long long f = 1; f <= n; ++f) {
    // The keys for frame f are set before its step, so they already act in the state printed for
    // f.
    if (session.test()) game::apply_key_trace(trace, f, *session.test());
    session.step();
    text += game::frame_line(f, session, session.take_sounds(), session.take_messages(), options);
    text += '\n';
    // Lines are gathered and written in blocks of just over 65536 bytes, which avoids a write per
    // frame and keeps a run of a million frames from piling up in memory.
    if (text.size() > (1 << 16)) {
      out << text;
      text.clear();
    }
  }
  out << text;
  // Only the state after the last frame is drawn. The frame lines are already out by then, so a
  // failed picture doesn't lose them.
  if (!png.empty()) {
    Raster surface;
    game::PlayPainter painter;
    painter.draw(surface, *session.test());
    try {
      // Encoding and writing share one handler, so a failure in either is reported with the path.
      write_output(png, encode_png(surface));
    } catch (const std::exception&) {
      throw UserError("无法写入文件：" + png);
    }
  }
  return 0;
}

Registrar reg{{"play", kUsage, run_play}};
}  // namespace
}  // namespace tw::cli
