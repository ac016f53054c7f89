#pragma once
// The imported file's outline with the analysed step grid over it.
#include <QWidget>

#include "core/audio/waveform.h"

namespace tw::editor {
class WaveformView : public QWidget {
  Q_OBJECT
 public:
  explicit WaveformView(QWidget* parent = nullptr);
  // steps analysed, each stepSamples long, of a file of totalSamples.
  void setWave(WaveformPeaks peaks, std::size_t totalSamples, double stepSamples, int steps);
  int steps() const { return steps_; }
  int buckets() const { return int(peaks_.low.size()); }
  QSize sizeHint() const override { return {300, 64}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  WaveformPeaks peaks_;
  std::size_t total_ = 0;
  double step_ = 0;
  int steps_ = 0;
};
}  // namespace tw::editor
