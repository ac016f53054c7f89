#pragma once
// The audio pane's long work off the interface thread: decoding and transcribing a file, or
// writing a piece of music. One job at a time; progress and the result come back on the
// interface thread; cancel leaves nothing behind.
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

#include "core/audio/music_writer.h"
#include "core/audio/transcribe.h"
#include "core/audio/waveform.h"

namespace tw {
class AudioDecoder;
}

namespace tw::editor {

struct AudioJobOutcome {
  enum class Kind { imported, generated, failed, cancelled } kind = Kind::failed;
  QString path;   // the imported file
  QString error;  // the failure's message (may be empty)
  Transcription transcription;
  WaveformPeaks peaks;
  double sampleRate = 0;
  std::size_t samples = 0;
  WrittenMusic music;
};

class AudioJobs : public QObject {
  Q_OBJECT
 public:
  explicit AudioJobs(QObject* parent = nullptr);
  ~AudioJobs() override;

  bool busy() const { return watcher_.isRunning() || running_; }
  // Decodes and transcribes as the tab's kind does.
  void startImport(AudioDecoder* decoder, const QString& path, const std::string& kind);
  void startGenerate(MusicWriter writer, const std::string& description, const std::string& kind);
  void cancel();

 signals:
  void progress(int percent);
  void finished(const tw::editor::AudioJobOutcome& outcome);

 private:
  void done();
  QFutureWatcher<AudioJobOutcome> watcher_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::shared_ptr<std::atomic<int>> percent_;  // written by the decoding thread
  int shown_ = -1;
  QTimer poll_;
  bool running_ = false;
};
}  // namespace tw::editor
