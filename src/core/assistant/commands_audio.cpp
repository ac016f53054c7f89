// audio.* : the music and sound list, the current scene's music and the local generator.
#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/audio/local_generator.h"
#include "core/audio/tempo.h"
#include "core/model/audio_record.h"
#include "core/model/builders.h"

namespace tw::commands {
namespace {

// Lowers ASCII letters of the word only, so the lists passed in must already be lower case.
bool word_in(std::string_view word, std::initializer_list<std::string_view> words) {
  const std::string lower = js::ascii_lower(word);
  for (auto w : words)
    if (lower == w) return true;
  return false;
}

CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  // Tested before the scene is looked up, so a project with neither audio nor scenes gets this
  // hint instead of a refusal.
  if (doc.assets.audio.empty()) return {"还没有配音，到右侧「配音」页新建 / 曲库 / 导入 WAV / AI 生成"};
  const SceneRecord& scene = current_scene(doc, call);
  CommandOutput out;
  int n = 0;
  std::string current;
  for (const auto& au : doc.assets.audio) {
    const bool sfx = au->kind == "sfx";
    std::string line = num(++n) + ". " + (sfx ? "音效" : "BGM ") + " " + au->name + "（" +
                       duration_label(*au) + "，" + num(au->bpm) + " BPM）";
    // Only a non-sfx record can be marked as the scene's music. If scene.bgm names no such record,
    // current stays empty and the last line says there is none.
    if (!sfx && au->id == scene.bgm) {
      line += " · 本场景正在用";
      current = au->name;
    }
    out.push_back(line);
  }
  out.push_back(current.empty() ? "本场景没有背景音乐（audio bgm <名字> 可以设）"
                                : "本场景背景音乐：" + current);
  return out;
}

CommandOutput bgm(const CommandCall& call) {
  // All arguments are joined, so a name with spaces needs no quotes.
  const std::string text = join_args(call.args);
  refuse_if(text.empty(), "用法：audio bgm 草原小调 / audio bgm off");
  // The off words are tested before any track, so they are reserved and do not select a track by
  // name.
  if (word_in(text, {"off", "none", "无", "关闭"})) {
    return changed(call, [&](ProjectEdit& e) {
      // scene() is requested only when there is something to clear; currentScene() is enough for
      // reading.
      if (!e.currentScene().bgm.empty()) e.scene().bgm.clear();
      return e.currentScene().name + "：背景音乐已关闭";
    });
  }
  std::vector<const AudioRecord*> music;
  for (const auto& au : project_of(call).assets.audio)
    if (au->kind != "sfx") music.push_back(&*au);
  const AudioRecord* found = nullptr;
  // Three passes run from strict to loose: id, full name, then part of a name. The test of found
  // keeps the first hit, so "草原" reaches "草原小调" only if no id or name equals it, and the earliest
  // partial match wins.
  for (const auto* au : music)
    if (!found && au->id == text) found = au;
  for (const auto* au : music)
    if (!found && au->name == text) found = au;
  for (const auto* au : music)
    if (!found && au->name.find(text) != std::string::npos) found = au;
  if (!found) {
    std::string names;
    for (const auto* au : music) names += (names.empty() ? "" : " / ") + au->name;
    throw CommandError("找不到背景音乐" + q(text) + "，现有：" + (names.empty() ? "（还没有）" : names));
  }
  // Copied out because found points into the project that the change below is about to edit.
  const std::string id = found->id, name = found->name;
  return changed(call, [&](ProjectEdit& e) {
    if (e.currentScene().bgm != id) e.scene().bgm = id;
    return e.currentScene().name + "：背景音乐 → " + q(name);
  });
}

CommandOutput create(const CommandCall& call) {
  const std::string name = js::trim(call.arg(0));
  refuse_if(name.empty(), "用法：audio new 草原小调 bgm 轻快 / audio new 跳跃 sfx 跳跃");
  std::size_t next = 1;
  std::string kind = "bgm";
  // The second word is consumed only when it is a known kind. "audio new Tune sfx jump" gives an
  // sfx described as "jump", while "audio new Tune fast" stays bgm with "fast" as the description.
  if (call.size() >= 2 && word_in(call.arg(1), {"bgm", "sfx", "音效", "音乐", "背景音乐"})) {
    kind = word_in(call.arg(1), {"sfx", "音效"}) ? "sfx" : "bgm";
    next = 2;
  }
  const ProjectDocument& doc = project_of(call);
  for (const auto& au : doc.assets.audio)
    refuse_if(au->name == name, "已经有" + q(name) + "了，换个名字（audio list 可以看现有曲目）");
  // Without a description, the name itself is what the generator works from.
  const std::string description = call.size() > next ? join_args(call.args, next) : name;
  // Generated before the edit begins, so an exception here leaves the project unedited.
  const GeneratedMusic piece = generate_local(description, kind);
  std::vector<std::string> names;
  for (const auto& au : doc.assets.audio) names.push_back(au->name);
  // The record and the suggested follow-up command both use this result, so the hint names the
  // track as it is stored.
  const std::string unique = unique_name(name, names);
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    AudioRecord record = new_audio(make_id("au"), kind, unique);
    record.bpm = piece.bpm;
    record.tracks = piece.tracks;
    e.doc().assets.audio.emplace_back(std::move(record));
    return "已生成" + std::string(kind == "sfx" ? "音效" : "背景音乐") + q(unique) + "（" + num(piece.bpm) +
           " BPM）；" +
           (kind == "sfx" ? "用 entity effect <实体|序号> sfx " + unique + " 挂到实体上"
                          : "用 audio bgm " + unique + " 设到当前场景");
  });
  return out;
}
}  // namespace

void add_audio_commands(std::vector<CommandEntry>& t) {
  // The dotted name is the lookup key; the spaced form in the usage works because resolve_command
  // joins the leading words with dots.
  t.push_back({"audio.list", "audio list", "查看音乐与音效，以及本场景用的是哪首", list});
  t.push_back({"audio.bgm", "audio bgm <名字|off>", "设当前场景的背景音乐（每个场景可以不同）", bgm});
  t.push_back({"audio.new", "audio new <名字> [bgm|sfx] [风格描述]",
               "生成一首 8 位机背景音乐 / 音效（本地乐理引擎，没接模型也能用）", create});
}
}  // namespace tw::commands
