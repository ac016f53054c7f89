#pragma once
// The system font of window drawing, through Qt: QFontMetricsF measures, QPainter paints
// straight into the Raster (it has QImage::Format_ARGB32's layout). Needs a QGuiApplication;
// ensure_gui_application() starts an offscreen one when the program has none.
#include <memory>

#include "core/model/system_font.h"

namespace tw {
// Starts a QGuiApplication on the offscreen platform (unless QT_QPA_PLATFORM names another)
// when none exists yet; it lives until the program ends. Call from the main thread.
void ensure_gui_application();

class QtSystemFont final : public SystemFont {
 public:
  QtSystemFont();
  ~QtSystemFont() override;
  double measure(std::string_view text, double px, bool cjk) override;
  void paint(Raster& surface, std::string_view text, double x, double y, double px, bool cjk, Argb colour,
             const PixelRect& clip) override;

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};
}  // namespace tw
