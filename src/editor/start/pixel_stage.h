#pragma once
// "像素小剧场": the decorative scene beside the create form, drawn from the built-in library
// pictures in the palettes of a throwaway project named "启动画面".
#include <QImage>
#include <QWidget>

namespace tw::editor {

class PixelStage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCols = 12, kRows = 9, kScale = 4, kCell = 8 * kScale;
  explicit PixelStage(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kCols * kCell, kRows * kCell}; }
  // The drawn scene (built on first use).
  const QImage& image();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage render() const;
  QImage image_;
};
}  // namespace tw::editor
