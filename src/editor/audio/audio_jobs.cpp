#include "editor/audio/audio_jobs.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "core/audio/audio_decoder.h"
#include "core/audio/audio_edits.h"
#include "core/util/user_error.h"

namespace tw::editor {

AudioJobs::AudioJobs(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &AudioJobs::done);
  poll_.setInterval(50);
  connect(&poll_, &QTimer::timeout, this, [this] {
    const int p = percent_ ? percent_->load() : -1;
    if (p >= 0 && p != shown_) {
      shown_ = p;
      emit progress(p);
    }
  });
}

AudioJobs::~AudioJobs() {
  // The work may still run; it only holds its own copies and the cancel flag.
  if (cancel_) cancel_->store(true);
}

void AudioJobs::startImport(AudioDecoder* decoder, const QString& path, const std::string& kind) {
  if (busy()) return;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  running_ = true;
  auto cancel = cancel_;
  // The decoding thread only writes the percentage; the interface thread polls it, so no object
  // of ours is touched from there (the pane may go away while the work finishes).
  percent_ = std::make_shared<std::atomic<int>>(-1);
  shown_ = -1;
  poll_.start();
  auto percent = percent_;
  auto report = [percent](double p) { percent->store(static_cast<int>(std::floor(p * 100))); };
  watcher_.setFuture(QtConcurrent::run([decoder, path, kind, cancel, report] {
    AudioJobOutcome o;
    o.path = path;
    try {
      DecodeControl control;
      control.cancel = cancel.get();
      control.progress = report;
      AudioSamples samples = decode_audio_file(decoder, path.toStdString(), control);
      if (cancel->load()) throw JobCancelled();
      o.transcription = transcribe_audio(samples, import_options(kind));
      o.peaks = waveform_peaks(samples.mono);
      o.sampleRate = samples.sample_rate;
      o.samples = samples.mono.size();
      o.kind = cancel->load() ? AudioJobOutcome::Kind::cancelled : AudioJobOutcome::Kind::imported;
    } catch (const JobCancelled&) {
      o.kind = AudioJobOutcome::Kind::cancelled;
    } catch (const UserError& e) {
      o.error = QString::fromStdString(e.what());
    } catch (const std::exception&) {
    }
    return o;
  }));
}

void AudioJobs::startGenerate(MusicWriter writer, const std::string& description, const std::string& kind) {
  if (busy()) return;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  running_ = true;
  auto cancel = cancel_;
  watcher_.setFuture(QtConcurrent::run([writer, description, kind, cancel] {
    AudioJobOutcome o;
    try {
      o.music = writer ? writer(description, kind, *cancel) : write_local_music(description, kind, *cancel);
      o.kind = cancel->load() ? AudioJobOutcome::Kind::cancelled : AudioJobOutcome::Kind::generated;
    } catch (const JobCancelled&) {
      o.kind = AudioJobOutcome::Kind::cancelled;
    } catch (const UserError& e) {
      o.error = QString::fromStdString(e.what());
    } catch (const std::exception&) {
    }
    return o;
  }));
}

void AudioJobs::cancel() {
  if (cancel_) cancel_->store(true);
}

void AudioJobs::done() {
  running_ = false;
  poll_.stop();
  AudioJobOutcome o = watcher_.result();
  if (cancel_ && cancel_->load()) o.kind = AudioJobOutcome::Kind::cancelled;
  emit finished(o);
}

}  // namespace tw::editor
