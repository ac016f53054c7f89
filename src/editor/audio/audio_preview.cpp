/*
 * Plays one record at a time through a synthesizer that is made on first use and kept until
 * dispose(). toggle() compiles the record and starts it, the timer then drives tick(), and tick()
 * ends playback through stop(). An empty playing_ means idle, and playingChanged is emitted just
 * when that id is set or cleared.
 */
#include "editor/audio/audio_preview.h"

#include <algorithm>
#include <cmath>

#include "core/audio/compiled_song.h"
#include "core/audio/preview_synth.h"
#include "core/audio/tempo.h"
#include "core/model/audio_record.h"

namespace tw::editor {

AudioPreview::AudioPreview(AudioOutputOpener open, QObject* parent)
    : QObject(parent), open_(std::move(open)) {
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, &AudioPreview::tick);
}

// Defined here because the header only forward-declares PreviewSynth, and unique_ptr needs the
// full type to delete it.
AudioPreview::~AudioPreview() = default;

bool AudioPreview::toggle(const AudioRecord& record) {
  if (!playing_.empty() && playing_ == record.id) {
    stop();
    return true;
  }
  stop();
  if (!synth_) synth_ = std::make_unique<PreviewSynth>(open_);
  const CompiledSong song = compile_song(record);
  if (song.rows.empty()) return true;  // nothing written yet: nothing to play
  effect_ = is_sfx(record.kind);
  const bool ok = effect_ ? synth_->playSfx(song) : synth_->startBgm(song);
  if (!ok) return false;
  playing_ = record.id;
  if (effect_) {
    // A 0.5 s effect gives 650 ms, so 41 ticks; one of 0.05 s or less gets the 200 ms floor, 13
    // ticks.
    const double ms = std::max(200.0, song_duration(record) * 1000 + 150);
    effectTicks_ = static_cast<int>(std::ceil(ms / 16));
  }
  timer_.start();
  emit playingChanged();
  return true;
}

void AudioPreview::tick() {
  if (!synth_ || playing_.empty()) return;
  synth_->tick();
  const bool done = effect_ ? --effectTicks_ <= 0 : !synth_->playing();
  if (done) stop();
}

void AudioPreview::stop() {
  timer_.stop();
  if (synth_) synth_->stop();
  if (playing_.empty()) return;
  playing_.clear();
  emit playingChanged();
}

void AudioPreview::dispose() {
  stop();
  if (synth_) synth_->dispose();
  synth_.reset();
}

}  // namespace tw::editor
