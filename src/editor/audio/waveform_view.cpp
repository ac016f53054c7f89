/*
 * Draws the stored peaks as one vertical line per pixel column, then the step grid on top.
 * setWave() replaces all the data at once and schedules the repaint that reads it.
 */
#include "editor/audio/waveform_view.h"

#include <QPainter>
#include <algorithm>

#include "editor/shell/theme.h"

namespace tw::editor {

WaveformView::WaveformView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("twWaveform"));
  setMinimumHeight(56);
  setToolTip(QStringLiteral("导入文件的波形；竖线是分析用的每一步"));
}

void WaveformView::setWave(WaveformPeaks peaks, std::size_t totalSamples, double stepSamples, int steps) {
  peaks_ = std::move(peaks);
  total_ = totalSamples;
  step_ = stepSamples;
  steps_ = steps;
  update();
}

void WaveformView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ThemeColours& c = themeColours(currentTheme());
  p.fillRect(rect(), c.panel);
  const int w = width(), h = height();
  const double mid = h / 2.0;
  const auto n = peaks_.low.size();
  if (n == 0 || total_ == 0) return;
  p.setPen(c.text);
  for (int x = 0; x < w; ++x) {
    const std::size_t from = std::size_t(x) * n / std::size_t(w);
    // Each column covers at least one bucket, even when the widget is wider than the data. With
    // 100 buckets on 300 pixels, column 4 starts at 1 and ends at max(2, 1) = 2.
    const std::size_t to = std::max(from + 1, std::size_t(x + 1) * n / std::size_t(w));
    float lo = 0, hi = 0;
    for (std::size_t i = from; i < to && i < n; ++i) {
      lo = std::min(lo, peaks_.low[i]);
      hi = std::max(hi, peaks_.high[i]);
    }
    // Screen y grows downwards, so a peak of 1 reaches the top edge and -1 the bottom.
    p.drawLine(QPointF(x + 0.5, mid - hi * mid), QPointF(x + 0.5, mid - lo * mid));
  }
  // The analysed steps as a grid over the wave.
  QColor grid = c.accent;
  grid.setAlpha(150);
  p.setPen(grid);
  for (int k = 0; k <= steps_; ++k) {
    const double x = k * step_ / double(total_) * w;
    if (x > w) break;
    p.drawLine(QPointF(x, 0), QPointF(x, h));
  }
}

}  // namespace tw::editor
