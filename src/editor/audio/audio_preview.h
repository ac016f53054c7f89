#pragma once
// The audio pane's preview: one synthesizer made on first use, ticked every 16 ms while a record
// plays. A non-looping song stops at its end; an effect's mark clears after its length.
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "core/audio/audio_output.h"

namespace tw {
class PreviewSynth;
struct AudioRecord;
}  // namespace tw

namespace tw::editor {

class AudioPreview : public QObject {
  Q_OBJECT
 public:
  explicit AudioPreview(AudioOutputOpener open, QObject* parent = nullptr);
  ~AudioPreview() override;

  // Plays the record, or stops it when it is the one playing. False when the output refused.
  bool toggle(const AudioRecord& record);
  void stop();
  // Stops and lets the synthesizer go (the pane was left).
  void dispose();
  // Replaces where the output comes from (tests use an offline one); takes effect for a new synth.
  void setOpener(AudioOutputOpener open) { open_ = std::move(open); }
  const std::string& playingId() const { return playing_; }
  bool timerActive() const { return timer_.isActive(); }
  bool hasSynth() const { return synth_ != nullptr; }
  // One timer step (tests call it directly).
  void tick();

 signals:
  void playingChanged();

 private:
  AudioOutputOpener open_;
  std::unique_ptr<PreviewSynth> synth_;
  QTimer timer_;
  std::string playing_;
  bool effect_ = false;
  int effectTicks_ = 0;  // ticks left until an effect's mark clears
};
}  // namespace tw::editor
