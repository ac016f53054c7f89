// tilwick-cli audio import|generate: transcribe an audio file or run the local music generator
// exactly as the audio panel does, print the record that would be added and, with --save, add
// it to the project.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/audio/audio_decoder.h"
#include "core/audio/audio_edits.h"
#include "core/audio/local_generator.h"
#include "core/audio/transcribe.h"
#include "core/model/project_io.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/system_audio_decoder.h"

namespace tw::cli {
namespace {

// Builds an audio record either from a decoded sound file or from a mood text, prints it, and adds
// it to the project only on request. Both verbs follow the same path: options, lock when saving,
// load the project, produce the record, print, save. Without --save the project file is only read.
// The verb is cut off first, so the handlers see just their own arguments.
const char* kUsage =
    "audio import 工程文件 音频文件 [--kind bgm|sfx] [--bpm 拍速] [--save] | audio generate 工程文件 --mood "
    "描述 "
    "[--kind bgm|sfx] [--seed 种子] [--save]  音频转写成记谱 / 本地乐理引擎生成";

std::string kind_option(Args& args) {
  std::string kind = take_option(args, "--kind");
  if (kind.empty()) return "bgm";
  if (kind != "bgm" && kind != "sfx") throw UserError("--kind 只能是 bgm（音乐）或 sfx（音效）");
  return kind;
}

// An absent option and an empty value both give no number, leaving the choice to the code that
// receives it. Infinity and NaN are refused here, so callers can compare and convert the result
// without testing for them.
std::optional<double> number_option(Args& args, const std::string& flag) {
  std::string text = take_option(args, flag);
  if (text.empty()) return std::nullopt;
  auto n = js::parse_number(text);
  if (!n || !std::isfinite(*n)) throw UserError("选项 " + flag + " 需要一个数字：" + text);
  return n;
}

void print_record(std::ostream& out, const AudioRecord& r) {
  out << "name " << r.name << "\n"
      << "bpm " << js::format_number(r.bpm) << "\n";
}

void print_tracks(std::ostream& out, const AudioTracks& t) {
  out << "p1 " << t.p1 << "\n"
      << "p2 " << t.p2 << "\n"
      << "tri " << t.tri << "\n"
      << "drum " << t.drum << "\n";
}

// Takes its own copy of the document, which callers move in because they are finished with it. The
// id is printed after the write, and is the only line that --save adds to the output.
void save_record(std::ostream& out, const std::string& path, ProjectDocument doc, const AudioRecord& r) {
  add_audio(doc, r);
  write_output(path, serialize_project(doc));
  out << "id " << r.id << "\n";
}

int import_audio(Args args, std::ostream& out) {
  const std::string kind = kind_option(args);
  const std::optional<double> bpm = number_option(args, "--bpm");
  const bool save = take_flag(args, "--save");
  // Runs after every option has been removed, so an unknown option counts as an extra word and
  // ends in the usage text.
  if (args.size() != 2) throw UserError("用法：tilwick-cli " + std::string(kUsage));
  const std::string& path = args[0];
  const std::string& file = args[1];
  std::optional<files::FileLock> lock;  // with --save, held from the read to the rewrite
  if (save) lock.emplace(lock_for_update(path));
  // The project is loaded before the sound file is decoded, so a bad project stops the run before
  // the longer work starts.
  ProjectDocument doc = load_project(read_input(path));
  AudioSamples samples = decode_audio_file(platform::system_audio_decoder(), file);
  Transcription t = transcribe_audio(samples, import_options(kind, bpm));
  AudioRecord r = imported_audio(doc, file, kind, t);
  print_record(out, r);
  print_tracks(out, r.tracks);
  out << "stats steps " << t.stats.steps << " notes " << t.stats.notes << " seconds "
      << js::format_number(t.stats.seconds) << " bpm " << js::format_number(t.stats.bpm) << "\n"
      << import_toast(t.stats) << "\n";
  if (save) save_record(out, path, std::move(doc), r);
  return 0;
}

int generate(Args args, std::ostream& out) {
  const std::string kind = kind_option(args);
  const std::optional<double> seed_number = number_option(args, "--seed");
  // Must look before take_option removes the flag: an empty --mood "" is accepted, while leaving
  // the option out is a usage error, and the returned text is empty in both cases.
  const bool has_mood = std::find(args.begin(), args.end(), "--mood") != args.end();
  const std::string mood = take_option(args, "--mood");
  const bool save = take_flag(args, "--save");
  if (args.size() != 1 || !has_mood) throw UserError("用法：tilwick-cli " + std::string(kUsage));
  std::optional<std::uint32_t> seed;
  if (seed_number) {
    // The range is tested before the cast, since converting a double outside the range of a 32-bit
    // unsigned integer is undefined. 4294967295 is the largest that fits; 1.5 differs from its
    // truncated value 1 and is refused.
    if (*seed_number < 0 || *seed_number > 4294967295.0 || *seed_number != std::trunc(*seed_number))
      throw UserError("--seed 需要 0 到 4294967295 之间的整数");
    seed = static_cast<std::uint32_t>(*seed_number);
  }
  const std::string& path = args[0];
  std::optional<files::FileLock> lock;  // with --save, held from the read to the rewrite
  if (save) lock.emplace(lock_for_update(path));
  ProjectDocument doc = load_project(read_input(path));
  // Without --seed the optional is passed on empty. The seed the generator reports back is printed
  // either way.
  GeneratedMusic g = generate_local(mood, kind, seed);
  AudioRecord r = generated_audio(doc, kind, g);
  print_record(out, r);
  out << "seed " << g.seed << "\n";
  print_tracks(out, r.tracks);
  if (save) save_record(out, path, std::move(doc), r);
  return 0;
}

int audio(const Args& all, std::ostream& out, std::ostream& err) {
  Args args = all;
  // No arguments at all give an empty verb, which matches neither branch and falls through to the
  // usage text with status 1.
  std::string verb = args.empty() ? "" : args[0];
  if (!args.empty()) args.erase(args.begin());
  if (verb == "import") return import_audio(args, out);
  if (verb == "generate") return generate(args, out);
  err << "用法：tilwick-cli " << kUsage << "\n";
  return 1;
}

Registrar reg{{"audio", kUsage, audio}};
}  // namespace
}  // namespace tw::cli
