#include "editor/audio/audio_jobs.h"

#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "core/audio/audio_decoder.h"
#include "core/audio/audio_edits.h"
#include "core/util/user_error.h"

namespace tw::editor {

AudioJobs::AudioJobs(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &AudioJobs::done);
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
  QPointer<AudioJobs> self(this);
  auto report = [self, last = std::make_shared<int>(-1)](double p) {
    const int percent = static_cast<int>(std::floor(p * 100));
    if (percent == *last) return;
    *last = percent;
    QMetaObject::invokeMethod(
        self.data(),
        [self, percent] {
          if (self) emit self->progress(percent);
        },
        Qt::QueuedConnection);
  };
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
  AudioJobOutcome o = watcher_.result();
  if (cancel_ && cancel_->load()) o.kind = AudioJobOutcome::Kind::cancelled;
  emit finished(o);
}

}  // namespace tw::editor
