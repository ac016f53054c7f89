#include "platform/qt_system_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cmath>
#include <map>

namespace tw {
namespace {
QString qstr(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
}  // namespace

namespace {
QtMessageHandler g_previous = nullptr;
// A command-line run has no session: Qt's note that the runtime folder is unset says nothing
// to its user, and stderr is kept for real failures.
void quiet_runtime_dir(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  if (g_previous) g_previous(type, context, message);
}
}  // namespace

void ensure_gui_application() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_previous = qInstallMessageHandler(quiet_runtime_dir);
  static int argc = 1;
  static char name[] = "tilwick";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);  // kept for the program's life
  (void)app;
}

// Faces by pixel size (in 1/64 px) and script; QFont and its metrics are costly to build.
struct QtSystemFont::Faces {
  struct Face {
    QFont font;
    QFontMetricsF metrics;
    double baseline;  // below the box's top, in the face's own pixels
  };
  std::map<std::pair<long, bool>, Face> cache;

  const Face& get(double px, bool cjk) {
    const long key = std::lround(px * 64);
    auto it = cache.find({key, cjk});
    if (it != cache.end()) return it->second;
    if (cache.size() > 64) cache.clear();
    QFont f;
    if (cjk) {
      f.setFamilies({"PingFang SC", "Hiragino Sans GB", "Microsoft YaHei", "Noto Sans SC",
                     "Source Han Sans SC", "Noto Sans CJK SC"});
      f.setStyleHint(QFont::SansSerif);
    } else {
      f.setFamilies({"DejaVu Sans Mono", "Menlo", "Consolas", "Noto Sans Mono"});
      f.setStyleHint(QFont::Monospace);
      f.setFixedPitch(true);
    }
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Fractional sizes: scale a whole-pixel face (QFont pixel sizes are integers).
    // The ink of a capital (or an ideograph) sits centred in the px-high box, whatever line
    // metrics the face carries (CJK faces carry tall ones).
    QFontMetricsF metrics(f);
    const QRectF ink = metrics.tightBoundingRect(cjk ? QStringLiteral("国") : QStringLiteral("H"));
    const double baseline = ink.isEmpty() ? metrics.ascent() : f.pixelSize() / 2.0 - ink.center().y();
    return cache.emplace(std::make_pair(key, cjk), Face{f, metrics, baseline}).first->second;
  }
};

QtSystemFont::QtSystemFont() : faces_(std::make_unique<Faces>()) {
  ensure_gui_application();
}
QtSystemFont::~QtSystemFont() = default;

double QtSystemFont::measure(std::string_view text, double px, bool cjk) {
  if (!(px > 0)) return 0;
  const auto& face = faces_->get(px, cjk);
  const double ratio = px / face.font.pixelSize();
  return face.metrics.horizontalAdvance(qstr(text)) * ratio;
}

void QtSystemFont::paint(Raster& surface, std::string_view text, double x, double y, double px, bool cjk,
                         Argb colour, const PixelRect& clip) {
  if (!(px > 0) || clip.w <= 0 || clip.h <= 0 || surface.width() <= 0 || surface.height() <= 0) return;
  const auto& face = faces_->get(px, cjk);
  const double ratio = px / face.font.pixelSize();
  QImage image(reinterpret_cast<uchar*>(surface.data()), surface.width(), surface.height(),
               qsizetype(surface.width()) * 4, QImage::Format_ARGB32);
  QPainter painter(&image);
  painter.setClipRect(QRect(clip.x, clip.y, clip.w, clip.h));
  painter.setFont(face.font);
  painter.setPen(QColor::fromRgba(colour));
  painter.translate(x, y);
  painter.scale(ratio, ratio);
  painter.drawText(QPointF(0, face.baseline), qstr(text));
}
}  // namespace tw
