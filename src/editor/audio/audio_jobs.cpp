#include "editor/audio/audio_jobs.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <functional>

#include "core/audio/audio_decoder.h"
#include "core/audio/audio_edits.h"
#include "core/util/user_error.h"

namespace tw::editor {
namespace {
// Runs a job's work on its thread: `work` fills the outcome and returns how it ended (`done`), or
// cancelled when the flag went up meanwhile; a cancel ends it as cancelled, a user's mistake as
// failed with the message, anything else as failed without one.
AudioJobOutcome run_job(AudioJobOutcome o, const std::atomic<bool>& cancel, AudioJobOutcome::Kind done,
                        const std::function<void(AudioJobOutcome&)>& work) {
  try {
    work(o);
    o.kind = cancel.load() ? AudioJobOutcome::Kind::cancelled : done;
  } catch (const JobCancelled&) {
    o.kind = AudioJobOutcome::Kind::cancelled;
  } catch (const UserError& e) {
    o.error = QString::fromStdString(e.what());
  } catch (const std::exception&) {
  }
  return o;
}
}  // namespace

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
    AudioJobOutcome start;
    start.path = path;
    return run_job(start, *cancel, AudioJobOutcome::Kind::imported, [&](AudioJobOutcome& o) {
      DecodeControl control;
      control.cancel = cancel.get();
      control.progress = report;
      AudioSamples samples = decode_audio_file(decoder, path.toStdString(), control);
      if (cancel->load()) throw JobCancelled();
      o.transcription = transcribe_audio(samples, import_options(kind));
      o.peaks = waveform_peaks(samples.mono);
      o.sampleRate = samples.sample_rate;
      o.samples = samples.mono.size();
    });
  }));
}

void AudioJobs::startGenerate(MusicWriter writer, const std::string& description, const std::string& kind) {
  if (busy()) return;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  running_ = true;
  auto cancel = cancel_;
  watcher_.setFuture(QtConcurrent::run([writer, description, kind, cancel] {
    return run_job({}, *cancel, AudioJobOutcome::Kind::generated, [&](AudioJobOutcome& o) {
      o.music = writer ? writer(description, kind, *cancel) : write_local_music(description, kind, *cancel);
    });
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
