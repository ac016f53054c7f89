/*
 * Converts scheduled voices from seconds to sample frames, sums them block by block into a mono
 * buffer and applies the master gain last. add() checks and prepares a voice; render() mixes the
 * part of each voice that overlaps the block, then drops the voices that have ended. The frame
 * counter advanced by render() is the clock that add() reads to move late voices to now. Phase,
 * step and filter state stay with each active voice, so it continues across block borders without
 * a jump.
 */
#include "core/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "core/audio/wavetable.h"

namespace tw {
namespace {
constexpr double kMaxSpan = 3600;  // seconds
}

Mixer::Mixer(int sample_rate, std::size_t capacity)
    : rate_(sample_rate > 0 ? sample_rate : 44100), capacity_(capacity) {
  // Up to 512 voices are reserved at once; a larger capacity (offline rendering) grows on demand.
  voices_.reserve(std::min<std::size_t>(capacity_, 512));
}

bool Mixer::add(Voice voice) {
  if (voices_.size() >= capacity_ || !voice.samples || voice.samples->size() < 2) return false;
  if (!std::isfinite(voice.start) || !std::isfinite(voice.stop) || !(voice.stop > voice.start)) return false;
  // Nothing the synth makes starts an hour ahead or lasts an hour; such numbers are refused or cut
  // so that the sample positions stay far inside 64 bits.
  if (voice.start > time() + kMaxSpan) return false;
  voice.stop = std::min(voice.stop, std::max(voice.start, time()) + kMaxSpan);
  if (!std::isfinite(voice.freq) || !std::isfinite(voice.rate) || !std::isfinite(voice.freq_end))
    return false;
  // The table loop reads data[idx + 1] without wrapping, so a table must hold one sample more than
  // kSize.
  if (voice.source == VoiceSource::table && voice.samples->size() != Wavetable::kSize + 1) return false;
  double now = time();
  if (voice.start < now) {
    double shift = now - voice.start;
    voice.start += shift;
    voice.stop += shift;
    // Gain points carry absolute times, so they move with the voice; otherwise a late voice would
    // begin in the middle of its envelope.
    for (int i = 0; i < voice.gain.count; ++i) voice.gain.points[i].time += shift;
  }
  Active a;
  // Rounding up picks the first frame at or after the start. At 44100 Hz a start of 0.00001 s is
  // frame 0.441, so first is 1 and the offset below is about 0.0000127 s, by which the phase is
  // advanced.
  a.first = static_cast<std::int64_t>(std::ceil(voice.start * rate_));
  a.end = static_cast<std::int64_t>(std::ceil(voice.stop * rate_));
  double offset = static_cast<double>(a.first) / rate_ - voice.start;  // seconds into the voice
  if (voice.source == VoiceSource::table) {
    a.step = voice.freq / rate_;
    if (voice.freq_end > 0 && voice.glide > 0 && voice.freq > 0) {
      // The factor whose repeated product over the glide equals freq_end / freq: 150 Hz to 48 Hz
      // in 0.12 s at 44100 Hz takes 5292 steps that together multiply the step by 0.32.
      a.step_ratio = std::pow(voice.freq_end / voice.freq, 1.0 / (voice.glide * rate_));
      a.glide_end = a.first + static_cast<std::int64_t>(std::llround(voice.glide * rate_));
    }
    a.phase = voice.freq * offset;
    // Only the fraction of a cycle is kept, because the table loop indexes with a phase in [0, 1).
    a.phase -= std::floor(a.phase);
  } else {
    a.step = voice.rate;
    a.phase = offset * rate_ * voice.rate;
  }
  a.filter = Biquad(voice.filter, voice.cutoff, voice.q, rate_);
  a.voice = std::move(voice);
  voices_.push_back(std::move(a));
  return true;
}

// Adds count frames of one voice to out, which points at absolute frame from. The caller has
// already cut the range to the voice's [first, end).
void Mixer::render_voice(Active& a, float* out, std::int64_t from, int count) {
  const std::vector<float>& s = *a.voice.samples;
  const float* data = s.data();
  const GainRamp& ramp = a.voice.gain;
  const bool filtered = a.voice.filter != FilterKind::none;
  int i = 0;
  while (i < count) {
    // One straight piece of the gain ramp at a time: gain = g0 + slope * n.
    double t = static_cast<double>(from + i) / rate_;
    // seg ends as the number of ramp points at or before t: 0 is before the ramp, ramp.count is
    // after it, and in between t lies between points seg - 1 and seg.
    int seg = 0;
    while (seg < ramp.count && ramp.points[seg].time <= t) ++seg;
    std::int64_t piece_end = from + count;
    double g, slope = 0;
    if (seg == 0 || seg == ramp.count) {
      g = ramp.value_at(t);
      if (seg == 0 && ramp.count > 0)
        piece_end = std::min(piece_end, static_cast<std::int64_t>(std::ceil(ramp.points[0].time * rate_)));
    } else {
      const auto& p0 = ramp.points[seg - 1];
      const auto& p1 = ramp.points[seg];
      double span = p1.time - p0.time;
      slope = span > 0 ? (p1.value - p0.value) / (span * rate_) : 0;
      g = ramp.value_at(t);
      piece_end = std::min(piece_end, static_cast<std::int64_t>(std::ceil(p1.time * rate_)));
    }
    // At least one frame is taken, so the loop advances even when rounding puts the end of the
    // piece on the current frame.
    int n = static_cast<int>(std::max<std::int64_t>(1, piece_end - (from + i)));
    n = std::min(n, count - i);
    if (a.voice.source == VoiceSource::table) {
      constexpr int kSize = Wavetable::kSize;
      const bool gliding = a.step_ratio != 1;
      for (int k = 0; k < n; ++k) {
        double pos = a.phase * kSize;
        int idx = static_cast<int>(pos);
        float frac = static_cast<float>(pos - idx);
        float v = data[idx] + (data[idx + 1] - data[idx]) * frac;
        if (filtered) v = a.filter.process(v);
        out[i + k] += static_cast<float>(g) * v;
        g += slope;
        a.phase += a.step;
        if (a.phase >= 1) a.phase -= 1;
        // The step stops changing at glide_end, and the voice stays at the pitch reached there.
        if (gliding && from + i + k < a.glide_end) a.step *= a.step_ratio;
      }
    } else {
      const double size = static_cast<double>(s.size());
      for (int k = 0; k < n; ++k) {
        auto idx = static_cast<std::size_t>(a.phase);
        // A buffer voice loops: the last sample is interpolated towards the first.
        std::size_t next = idx + 1 < s.size() ? idx + 1 : 0;
        float frac = static_cast<float>(a.phase - static_cast<double>(idx));
        float v = data[idx] + (data[next] - data[idx]) * frac;
        if (filtered) v = a.filter.process(v);
        out[i + k] += static_cast<float>(g) * v;
        g += slope;
        a.phase += a.step;
        if (a.phase >= size) a.phase -= size;
      }
    }
    i += n;
  }
}

void Mixer::render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + frames, 0.0f);
  const std::int64_t begin = frame_, end = frame_ + frames;
  for (Active& a : voices_) {
    std::int64_t from = std::max(begin, a.first);
    std::int64_t to = std::min(end, a.end);
    // A voice scheduled for later stays in the list unheard, and one that starts inside the block
    // is written from its own offset.
    if (from < to) render_voice(a, out + (from - begin), from, static_cast<int>(to - from));
  }
  // The end frame is exclusive, so a voice ending exactly at the block's end is finished. Erasing
  // keeps the vector's storage, so nothing is allocated here.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Active& a) { return a.end <= end; }),
                voices_.end());
  double g = gain_, dg = (target_gain_ - gain_) / frames;
  for (int i = 0; i < frames; ++i) {
    // Stepping before use makes the last frame reach the target: from 1 to 0 over four frames the
    // gains are 0.75, 0.5, 0.25 and 0.
    g += dg;
    out[i] *= static_cast<float>(g);
  }
  // Set from the target and not from g, so rounding errors don't build up over blocks.
  gain_ = target_gain_;
  frame_ = end;
}
}  // namespace tw
