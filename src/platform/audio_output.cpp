/*
 * Plays mixed voices on the default audio device from a dedicated thread. The interface thread
 * puts voices in a queue and sets the gain; the sink on the audio thread pulls bytes from a
 * QIODevice, which drains the queue, renders the mixer and converts the samples. The number of
 * rendered frames travels back as the clock. Sink and source are created, resumed and deleted on
 * the audio thread by calls posted to an anchor object living there, and closing ends that thread.
 */
#include "platform/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/audio/event_queue.h"
#include "core/audio/mixer.h"

namespace tw {
namespace {

using VoiceQueue = SpscQueue<Voice, 1024>;

// Shared between the interface thread and the audio thread.
struct SharedState {
  // Single producer, single consumer: voices may be pushed from one thread only, and the audio
  // thread does the popping.
  VoiceQueue voices;
  std::atomic<double> master_gain{1.0};
  std::atomic<long long> frames_taken{0};
  std::atomic<bool> suspended{false};
};

// Pull-mode source: every read renders the mixer straight into the sink's buffer.
class MixerDevice final : public QIODevice {
 public:
  MixerDevice(std::shared_ptr<SharedState> state, const QAudioFormat& format)
      : state_(std::move(state)), format_(format), mixer_(format.sampleRate()), block_(1024) {}
  bool isSequential() const override { return true; }
  // A constant, as the mixer can render at any time; the sink is never told that the source has
  // run dry.
  qint64 bytesAvailable() const override { return 1 << 20; }

 protected:
  qint64 writeData(const char*, qint64) override { return -1; }
  qint64 readData(char* data, qint64 max) override {
    const int channels = std::max(1, format_.channelCount());
    const int bytes_per_sample = format_.bytesPerSample();
    const qint64 frame_bytes = static_cast<qint64>(channels) * bytes_per_sample;
    // Guards the division below against a format without a sample size.
    if (frame_bytes <= 0) return 0;
    while (auto v = state_->voices.pop()) mixer_.add(std::move(*v));
    mixer_.set_master_gain(state_->master_gain.load(std::memory_order_relaxed));
    // Whole frames only: 4100 bytes of stereo float, at 8 bytes a frame, give 512 frames and a
    // return value of 4096.
    qint64 frames = max / frame_bytes;
    qint64 done = 0;
    while (done < frames) {
      // Rendering goes in pieces of at most 1024 frames, so 2500 become 1024, 1024 and 452, and
      // the buffer never grows on the audio thread.
      const int n = static_cast<int>(std::min<qint64>(frames - done, static_cast<qint64>(block_.size())));
      mixer_.render(block_.data(), n);
      char* out = data + done * frame_bytes;
      for (int i = 0; i < n; ++i) {
        // Without the clamp, loud mixes would overflow the integer formats. The one mixed sample
        // is then copied to all channels.
        const float x = std::clamp(block_[i], -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c, out += bytes_per_sample) write_sample(out, x);
      }
      done += n;
    }
    // Stored once per read, so the clock advances in steps of one read. The release pairs with the
    // acquire in current_time.
    state_->frames_taken.store(mixer_.frame(), std::memory_order_release);
    return done * frame_bytes;
  }

 private:
  void write_sample(char* out, float x) const {
    switch (format_.sampleFormat()) {
      case QAudioFormat::Float:
        std::memcpy(out, &x, 4);
        break;
      case QAudioFormat::Int32: {
        // The factor is a double because a float cannot hold 2147483647 and would round it up past
        // the qint32 range.
        auto v = static_cast<qint32>(std::lround(x * 2147483647.0));
        std::memcpy(out, &v, 4);
        break;
      }
      // Unsigned samples are centred on 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      case QAudioFormat::UInt8:
        *reinterpret_cast<unsigned char*>(out) = static_cast<unsigned char>(std::lround(x * 127.0f) + 128);
        break;
      default: {
        auto v = static_cast<qint16>(std::lround(x * 32767.0f));
        std::memcpy(out, &v, 2);
      }
    }
  }

  // Shared ownership lets the audio thread go on using the state after the output object is gone,
  // as can happen when close gives up waiting.
  std::shared_ptr<SharedState> state_;
  QAudioFormat format_;
  Mixer mixer_;
  std::vector<float> block_;
};

// Lives on the interface side and reaches the sink only through atomics, the queue and calls
// posted to anchor_. A null anchor_ means closed.
class SystemAudioOutput final : public AudioOutput {
 public:
  SystemAudioOutput(const QAudioDevice& device, const QAudioFormat& format)
      : state_(std::make_shared<SharedState>()), rate_(format.sampleRate()) {
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName("tilwick-audio");
    thread_->start(QThread::TimeCriticalPriority);
    anchor_ = new QObject;
    // From here on, calls invoked on the anchor are queued to the audio thread's event loop. The
    // anchor has no parent, which moveToThread requires.
    anchor_->moveToThread(thread_.get());
    // The posted call captures these copies instead of this, since the object may be destroyed
    // before the call runs.
    auto state = state_;
    QObject* anchor = anchor_;
    // The sink is made and started on the audio thread; this thread does not wait for it.
    QMetaObject::invokeMethod(anchor_, [anchor, state, device, format] {
      auto* source = new MixerDevice(state, format);
      // Parented to the anchor like the sink, so deleting the anchor frees both.
      source->setParent(anchor);
      // Unbuffered, so each read asks the mixer for just what the sink wants (about 10 ms)
      // instead of QIODevice's 16 KB read-ahead, and the clock moves in small steps.
      source->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
      auto* sink = new QAudioSink(device, format, anchor);
      // Resume and close find the sink by this name.
      sink->setObjectName("sink");
      QObject::connect(sink, &QAudioSink::stateChanged, anchor,
                       [state](QAudio::State s) { state->suspended = s == QAudio::SuspendedState; });
      sink->start(source);
    });
  }
  ~SystemAudioOutput() override { close(); }

  int sample_rate() const override { return rate_; }
  double current_time() const override {
    // Counts rendered audio, not heard audio: 22050 frames at 44100 Hz read as 0.5 seconds.
    return static_cast<double>(state_->frames_taken.load(std::memory_order_acquire)) / rate_;
  }
  void schedule(Voice voice) override { state_->voices.push(std::move(voice)); }
  void set_master_gain(double gain) override { state_->master_gain.store(gain, std::memory_order_relaxed); }
  bool suspended() const override { return state_->suspended.load(); }
  bool resume() override {
    if (!anchor_) return false;
    auto state = state_;
    QObject* anchor = anchor_;
    // Posted after the constructor's call, so the sink has been set up by the time this runs. True
    // means the request was queued; suspended() shows the outcome later.
    QMetaObject::invokeMethod(anchor_, [anchor, state] {
      if (auto* sink = anchor->findChild<QAudioSink*>("sink")) {
        sink->resume();
        state->suspended = sink->state() == QAudio::SuspendedState;
      }
    });
    return true;
  }
  void close() override {
    if (!anchor_) return;
    QObject* anchor = anchor_;
    // Cleared before posting, so a second close, including the destructor's, returns at once and
    // resume answers false.
    anchor_ = nullptr;
    QMetaObject::invokeMethod(anchor, [anchor] {
      // Stopping first ends the pulls from the source before both are deleted, on the thread they
      // belong to. The quit then lets the wait below return.
      if (auto* sink = anchor->findChild<QAudioSink*>("sink")) sink->stop();
      delete anchor;
      QThread::currentThread()->quit();
    });
    // A device that hangs must not hang the editor: after two seconds the thread is left to
    // finish on its own (destroying a running QThread would end the program).
    if (!thread_->wait(2000)) (void)thread_.release();
    thread_.reset();
  }

 private:
  std::shared_ptr<SharedState> state_;
  int rate_;
  std::unique_ptr<QThread> thread_;
  QObject* anchor_ = nullptr;
};

QAudioFormat choose_format(const QAudioDevice& device) {
  QAudioFormat f = device.preferredFormat();
  // Fills in a rate or channel count the device left unset, before formats are tried.
  if (f.sampleRate() <= 0) f.setSampleRate(44100);
  if (f.channelCount() <= 0) f.setChannelCount(2);
  // In order of preference: float needs no conversion, and 8-bit comes last as the coarsest. Rate
  // and channel count stay the same for each try.
  for (auto kind : {QAudioFormat::Float, QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::UInt8}) {
    QAudioFormat g = f;
    g.setSampleFormat(kind);
    if (device.isFormatSupported(g)) return g;
  }
  // An invalid format tells the caller that nothing fits.
  return device.isFormatSupported(f) ? f : QAudioFormat();
}
}  // namespace

std::shared_ptr<AudioOutput> open_system_audio_output() {
  // Without an application object, as in a plain command-line test, there is no output. Null is
  // also the answer for no device or no usable format.
  if (!QCoreApplication::instance()) return nullptr;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  const QAudioFormat format = choose_format(device);
  if (!format.isValid() || format.sampleRate() <= 0) return nullptr;
  return std::make_shared<SystemAudioOutput>(device, format);
}

AudioOutputOpener system_audio_opener() {
  // The default device is looked up at each call of the opener, not when the opener is made.
  return [] { return open_system_audio_output(); };
}
}  // namespace tw
