/*
 * Lays out the audio area of one published scene: period tables, music header, effect table, then
 * step data. encode_audio first picks the scene's music and the effects, then writes fixed-size
 * records at fixed offsets while step rows are appended behind them. The cartridge address in next
 * and the growing area must advance together, because each record stores the address its rows are
 * about to get. Music goes first, so effects share what room is left, and those that do not fit
 * are reported in notes.
 */
#include "core/publish/audio_encoder.h"

#include <algorithm>

#include "core/audio/compiled_song.h"
#include "core/audio/pitch.h"
#include "core/model/audio_record.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// Builds a pulse channel's volume register value: duty in bits 6-7, volume in bits 0-3. 0x30 sets
// length-counter halt and constant volume, so the channel holds this level. Duty 2 with volume 15
// gives 0x80 | 0x30 | 0x0F = 0xBF.
int voice_value(int duty, int vol) {
  return ((duty & 3) << 6) | 0x30 | (vol & 15);
}

// Low byte first, as the 6502 reads addresses; at is an offset into area, not a cartridge address.
void put_word(std::vector<std::uint8_t>& area, int at, int value) {
  area[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value & 0xFF);
  area[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

AudioEncoding encode_audio(const ProjectDocument& project, const SceneRecord& scene) {
  AudioEncoding out;
  std::vector<const AudioRecord*> effects;
  const AudioRecord* music = nullptr;
  for (const auto& a : project.assets.audio) {
    // An effect is never taken as music, even if scene.bgm names it. The effect table is 48 bytes,
    // 8 records of 6, so effects past the eighth get no number.
    if (is_sfx(a->kind)) {
      if (effects.size() < 8) effects.push_back(&*a);
    } else if (!music && !scene.bgm.empty() && a->id == scene.bgm) {
      music = &*a;
    }
  }
  out.hasAudio = music || !effects.empty();
  if (!out.hasAudio) return out;

  // 179 zeroed bytes: 120 for periods, 11 for the music header, 48 for effects. Without music, or
  // for an unused effect slot, the zeros stay.
  std::vector<std::uint8_t> area(static_cast<std::size_t>(kAudioSteps - kAudioBase), 0);
  const PeriodTable periods = period_table();
  for (std::size_t i = 0; i < 60 && i < periods.low.size(); ++i) {
    area[i] = periods.low[i];
    area[60 + i] = periods.high[i];
  }
  // Has to equal kAudioBase + area.size() before each append: music rows therefore add 4 bytes per
  // step and effect rows 2.
  int next = kAudioSteps;  // address of the next step byte
  auto append = [&](const std::vector<std::vector<std::uint8_t>>& rows) {
    for (const auto& row : rows) area.insert(area.end(), row.begin(), row.end());
  };

  if (music) {
    const CompiledSong song = compile_song(*music);
    const int h = kAudioHeader - kAudioBase;
    put_word(area, h, next);
    area[h + 2] = static_cast<std::uint8_t>(song.steps);
    // Clamped so it fits one byte and is at least 1.
    const int tempo = js::clamp_int(js::round_half(song.tempo), 1, 255);
    area[h + 3] = static_cast<std::uint8_t>(tempo);
    area[h + 4] = song.loop ? 1 : 0;
    area[h + 5] = static_cast<std::uint8_t>(voice_value(song.duty1, song.vol1));
    area[h + 6] = static_cast<std::uint8_t>(voice_value(song.duty2, song.vol2));
    // The same duties at volume 0; duty 1 gives 0x70.
    area[h + 7] = static_cast<std::uint8_t>(voice_value(song.duty1, 0));
    area[h + 8] = static_cast<std::uint8_t>(voice_value(song.duty2, 0));
    bool tri = false, noise = false;
    for (const auto& row : song.rows) {
      tri = tri || row[2] >= 2;
      noise = noise || row[3] >= 2;
    }
    area[h + 9] = tri ? 1 : 0;
    area[h + 10] = noise ? 1 : 0;
    append(song.rows);
    next += song.steps * 4;
    out.music = MusicSummary{music->id, music->name, song.steps, song.asked, tempo, song.loop};
    if (song.asked > song.steps) {
      out.notes.push_back("注意：背景音乐「" + music->name + "」写了 " + std::to_string(song.asked) +
                          " 步，ROM 里只放得下 " + std::to_string(song.steps) + " 步（超出部分截断）");
    }
  }

  for (std::size_t n = 0; n < effects.size(); ++n) {
    const AudioRecord& record = *effects[n];
    const CompiledSong song = compile_song(record);
    EffectSummary summary{record.id, record.name, static_cast<int>(n), song.steps, false};
    // A skipped effect leaves next alone, so a shorter one after it may still fit. It keeps its
    // number but gets no entry in numbers.
    if (next + song.steps * 2 > kAudioEnd) {
      out.notes.push_back("注意：音效「" + record.name + "」放不下，已跳过（数据区上限 " +
                          std::to_string(kAudioDataSize) + " 字节）");
      out.effects.push_back(summary);
      continue;
    }
    const int e = kAudioEffects - kAudioBase + 6 * static_cast<int>(n);
    put_word(area, e, next);
    area[e + 2] = static_cast<std::uint8_t>(song.steps);
    area[e + 3] = static_cast<std::uint8_t>(js::clamp_int(js::round_half(song.tempo), 1, 255));
    area[e + 4] = static_cast<std::uint8_t>(voice_value(song.duty1, song.vol1));
    append(song.rows);
    next += song.steps * 2;
    summary.stored = true;
    out.effects.push_back(summary);
    out.numbers[record.id] = static_cast<int>(n);
  }
  out.bytes = std::move(area);
  return out;
}

}  // namespace tw
