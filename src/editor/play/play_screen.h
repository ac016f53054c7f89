#pragma once
// The play-test's screen: the 256 × 240 frame at an integer scale, unsmoothed, inside a drawn
// console frame; the start error in its place when the play-test could not start.
#include <QImage>
#include <QString>
#include <QWidget>

namespace tw::editor {

class PlayScreen final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFrame = 18;  // console frame around the screen, pixels

  explicit PlayScreen(QWidget* parent = nullptr);
  void setFrame(const QImage& frame);
  void setError(const QString& text);
  void setScale(int scale);
  int scale() const { return scale_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage frame_;
  QString error_;
  int scale_ = 1;
};

}  // namespace tw::editor
