// tilwick-cli song compile|render: compile a sound of a project (or given as track texts) to its
// step grid, or play it through the synthesizer offline into a WAV file.
#include <cmath>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/audio/compiled_song.h"
#include "core/audio/compiled_song_json.h"
#include "core/audio/offline_render.h"
#include "core/model/audio_record.h"
#include "core/model/project_io.h"
#include "core/util/jsnum.h"
#include "core/util/json.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {

const char* kUsage =
    "song compile|render [工程文件 --audio ID | --p1 记谱 --p2 记谱 --tri 记谱 --drum 记谱 --kind bgm|sfx "
    "[--bpm 拍速] "
    "[--speed 倍速]] [--seconds 秒数 -o 输出.wav [--rate 44100] [--volume 0.45]]  编译音频 / 离线渲染成 WAV";

// The audio records of a project file, read and repaired by the project loader.
std::vector<AudioRecord> project_sounds(const std::string& path) {
  // The records are copied out because doc, which holds them, ends with this function.
  ProjectDocument doc = load_project(read_input(path));
  std::vector<AudioRecord> out;
  for (const auto& a : doc.assets.audio) out.push_back(*a);
  return out;
}

// Gets the sound from one of two sources: a project file with --audio, or track texts on the
// command line. It takes its own options out of args, after which at most the project file may
// remain. Callers must therefore take their own options first, or those would count as surplus
// arguments.
AudioRecord song_source(Args& args) {
  std::string audio_id = take_option(args, "--audio");
  Json raw = Json::object();
  raw["id"] = "cli";
  raw["kind"] = take_option(args, "--kind");
  std::string bpm = take_option(args, "--bpm"), speed = take_option(args, "--speed");
  // bpm and speed are added only when given, and as text; normalise_audio receives the record
  // without the field otherwise.
  if (!bpm.empty()) raw["bpm"] = bpm;
  if (!speed.empty()) raw["speed"] = speed;
  raw["tracks"] = {{"p1", take_option(args, "--p1")},
                   {"p2", take_option(args, "--p2")},
                   {"tri", take_option(args, "--tri")},
                   {"drum", take_option(args, "--drum")}};
  if (args.size() > 1) throw UserError("多余的参数：" + args[1]);
  // A project file takes precedence: the record built from the options above is then dropped,
  // track texts included.
  if (!args.empty()) {
    if (audio_id.empty()) throw UserError("请用 --audio 指定工程里的音频 ID");
    for (const AudioRecord& r : project_sounds(args[0]))
      if (r.id == audio_id) return r;
    throw UserError("工程里没有 ID 为「" + audio_id + "」的音频");
  }
  if (!audio_id.empty()) throw UserError("--audio 需要一个工程文件");
  return normalise_audio(raw);
}

// An absent or empty option gives the fallback. Infinite and NaN values are refused here, so
// callers only have to check ranges.
double number_option(Args& args, const std::string& flag, double fallback) {
  std::string text = take_option(args, flag);
  if (text.empty()) return fallback;
  auto n = js::parse_number(text);
  if (!n || !std::isfinite(*n)) throw UserError("选项 " + flag + " 需要一个数字：" + text);
  return *n;
}

int compile(Args args, std::ostream& out) {
  AudioRecord record = song_source(args);
  out << dump_json(compiled_song_to_json(compile_song(record))) << "\n";
  return 0;
}

int render(Args args, std::ostream& out) {
  std::string path = take_option(args, "-o");
  // The fallback 0 fails the range test below, which is what makes --seconds mandatory.
  double seconds = number_option(args, "--seconds", 0);
  double rate = number_option(args, "--rate", 44100);
  double volume = number_option(args, "--volume", 0.45);
  if (path.empty()) throw UserError("请用 -o 指定输出的 WAV 文件");
  if (!(seconds > 0 && seconds <= 600)) throw UserError("--seconds 需要 0 到 600 之间的秒数");
  // Requiring a whole number within limits makes the later casts to int exact: 44100.5 is refused
  // rather than cut to 44100.
  if (!(rate >= 8000 && rate <= 192000) || rate != std::trunc(rate))
    throw UserError("--rate 需要 8000 到 192000 之间的整数");
  // Runs after the options of render are taken and checked, since song_source rejects leftovers; a
  // bad rate is thus reported before a project is read.
  AudioRecord record = song_source(args);
  auto samples = render_song_offline(compile_song(record), seconds, static_cast<int>(rate), volume);
  write_output(path, encode_wav16(samples, static_cast<int>(rate)));
  out << "已写入 " << path << "：" << js::format_number(seconds) << " 秒 · " << static_cast<int>(rate)
      << " Hz · " << samples.size() << " 个采样\n";
  return 0;
}

// Works on a copy, so the verb can be erased from the front and the helpers see only options and
// the file. A missing or unknown verb prints the usage and returns 1 instead of throwing.
int song(const Args& all, std::ostream& out, std::ostream& err) {
  Args args = all;
  std::string verb = args.empty() ? "" : args[0];
  if (!args.empty()) args.erase(args.begin());
  if (verb == "compile") return compile(args, out);
  if (verb == "render") return render(args, out);
  err << "用法：tilwick-cli " << kUsage << "\n";
  return 1;
}

Registrar reg{{"song", kUsage, song}};
}  // namespace
}  // namespace tw::cli
