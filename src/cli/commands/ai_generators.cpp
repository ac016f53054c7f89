// tilwick-cli ai script | music | cover: the three single-shot generators, headless. Each
// request waits on the event loop; Ctrl+C cancels it ("停止").
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <optional>
#include <ostream>

#include "cli/commands/ai_support.h"
#include "cli/commands/scene_choice.h"
#include "core/assistant/cover_generator.h"
#include "core/assistant/model_music.h"
#include "core/assistant/script_writer.h"
#include "core/model/project_io.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "platform/cover_image_probe.h"
#include "platform/qt_http_client.h"

namespace tw::cli {
namespace {
// Runs three generators in one shape: take options out of a copy of the arguments, then the
// positional words, start a request whose callback fills a local optional, and spin the event loop
// until that optional has a value. The callbacks capture the optional by reference, so a handler
// must not return while its request is still pending. Index 0 of the arguments holds the
// subcommand's name, so positional words are taken from index 1. The static registrars at the end
// make the handlers reachable by name.
std::string take_positional(Args& args, const char* usage) {
  if (args.size() < 2) throw UserError(std::string("用法：tilwick-cli ") + usage);
  std::string value = args[1];
  args.erase(args.begin() + 1);
  return value;
}

// Expects the options and positional words to have been taken out already, leaving only the
// subcommand's name at index 0. A mistyped option that follows the positional words is reported
// here too.
void no_more(const Args& args) {
  if (args.size() > 1) throw UserError("多余的参数：" + args[1]);
}

// Ids are searched through the whole scene before names, so an entity whose name equals another
// one's id cannot hide it. Among entities with equal names the first in scene order wins. The
// result points into the scene, which must outlive it.
const EntityRecord& find_entity(const SceneRecord& scene, const std::string& idOrName) {
  for (const EntityRecord& e : scene.entities)
    if (e.id == idOrName) return e;
  for (const EntityRecord& e : scene.entities)
    if (e.name == idOrName) return e;
  throw UserError("场景「" + scene.name + "」里没有实体「" + idOrName + "」");
}
int run_ai_script(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  const char* usage = "ai script 工程 --entity 实体ID或名字 [--scene 场景ID] \"需求\" [--save]";
  const std::string entityArg = take_option(args, "--entity");
  const std::string sceneArg = take_option(args, "--scene");
  const bool save = take_flag(args, "--save");
  // Options have to be gone by now, because take_positional takes whatever stands at index 1. For
  // script p.json --entity hero "jump" the list is then script, p.json, jump, giving path p.json
  // and request jump.
  const std::string path = take_positional(args, usage);
  const std::string request = take_positional(args, usage);
  no_more(args);
  if (entityArg.empty()) throw UserError(std::string("用法：tilwick-cli ") + usage);
  std::optional<files::FileLock> lock;
  // Locked before the file is read and held until the function returns, the wait for the model
  // included, so that the rewrite below is based on the content read here.
  if (save) lock.emplace(lock_for_update(path));
  const ProjectDocument doc = load_project(read_input(path));
  const SceneRecord& scene = chosen_scene(doc, sceneArg);
  const EntityRecord& entity = find_entity(scene, entityArg);
  const std::string sceneId = scene.id, entityId = entity.id;
  const AiRun run = load_ai_run();
  platform::QtHttpClient http;
  std::optional<ScriptResult> result;
  auto call = write_script(
      http, run.settings, doc, sceneId, entityId, request, [&](const ScriptResult& r) { result = r; },
      run.timeoutSeconds);
  // The wait ends only once result has a value, which is why it is dereferenced below without a
  // test. The call handle may be null, so cancelling is guarded.
  const bool stopped = wait_interruptible([&] { return result.has_value(); },
                                          [&] {
                                            if (call) call->cancel();
                                          });
  // Success is judged by the result alone: a script that arrived complete is printed and saved
  // even when Ctrl+C was pressed meanwhile. The stop only decides which text a failure shows.
  if (!result->ok) {
    err << (stopped ? std::string(kStoppedText) : result->error) << "\n";
    return 1;
  }
  // Printed before saving, so the generated script is still on stdout when the write fails.
  out << result->code << "\n";
  if (save) {
    // Works from the loaded document and yields a changed copy, or nothing when the entity can't
    // be found.
    const auto next = with_entity_script(doc, sceneId, entityId, result->code);
    if (!next) throw UserError("实体已经不在了，脚本没有写入");
    write_output(path, serialize_project(*next));
  }
  return 0;
}

int run_ai_music(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  std::string kind = take_option(args, "--kind");
  if (kind.empty()) kind = "bgm";
  if (kind != "bgm" && kind != "sfx") throw UserError("--kind 只能是 bgm 或 sfx");
  const std::string description = take_positional(args, "ai music \"描述\" [--kind bgm|sfx]");
  no_more(args);
  const AiRun run = load_ai_run();
  platform::QtHttpClient http;
  std::optional<MusicResult> result;
  auto call = write_music(
      http, run.settings, description, kind, [&](const MusicResult& m) { result = m; }, run.timeoutSeconds);
  // Unlike the script command, a stop takes precedence here: nothing is printed to stdout even if
  // a result is present.
  if (wait_interruptible([&] { return result.has_value(); },
                         [&] {
                           if (call) call->cancel();
                         })) {
    err << kStoppedText << "\n";
    return 1;
  }
  out << dump_json(music_to_json(*result)) << "\n";
  return 0;
}

int run_ai_cover(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  const char* usage = "ai cover 工程 -o 封面.png";
  const std::string output = take_option(args, "-o");
  const std::string path = take_positional(args, usage);
  no_more(args);
  if (output.empty()) throw UserError(std::string("用法：tilwick-cli ") + usage);
  const ProjectDocument doc = load_project(read_input(path));
  const AiRun run = load_ai_run();
  if (!ai_configured(run.settings)) {
    err << "先配置 AI 大模型（系统设置 → AI 大模型）\n";
    return 1;
  }
  platform::QtHttpClient http;
  std::optional<CoverOutcome> result;
  // Declared outside the try block because the handle must survive it to be cancelled during the
  // wait.
  std::shared_ptr<HttpCall> call;
  try {
    call = generate_cover(
        http, doc, run.settings, platform::probe_cover_image, [&](const CoverOutcome& o) { result = o; },
        run.timeoutSeconds);
  } catch (const UserError& e) {
    err << "封面生成失败：" << e.what() << "\n";
    return 1;
  }
  const bool stopped = wait_interruptible([&] { return result.has_value(); },
                                          [&] {
                                            if (call) call->cancel();
                                          });
  // A stop prints its bare text, while a real failure gets the same prefix as an error thrown when
  // the request was being started.
  if (!result->cover) {
    err << (stopped ? std::string(kStoppedText) : "封面生成失败：" + result->error) << "\n";
    return 1;
  }
  // The picture is decoded and encoded again, so the output is PNG whatever format the model
  // delivered. Missing bytes and undecodable bytes end in the same message.
  const auto bytes = cover_bytes(*result->cover);
  QImage image;
  if (!bytes || !image.loadFromData(QByteArray::fromStdString(*bytes))) {
    err << "封面生成失败：封面图读取失败\n";
    return 1;
  }
  QByteArray png;
  // Encodes into memory first, which lets write_output receive the complete file in one piece.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  write_output(output, png.toStdString());
  out << "封面已保存：" << output << "（" << image.width() << "×" << image.height() << "）\n";
  return 0;
}

// These constructors run during static initialization, so a new generator needs only another such
// object to become a subcommand.
AiRegistrar script_command{{"script", run_ai_script}};
AiRegistrar music_command{{"music", run_ai_music}};
AiRegistrar cover_command{{"cover", run_ai_cover}};
}  // namespace
}  // namespace tw::cli
