// Picture import and pixel drawing: importing a 4000 x 3000 JPEG (decode, smooth down-scale,
// palette choice) and one pencil stroke across a 32 x 32 sprite in the sprites pane, in a small
// project and in the largest one (the cost per pixel must not grow with the project).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include "core/model/builders.h"
#include "core/model/resource_edits.h"
#include "editor/resources/pixel_editor.h"
#include "editor/resources/sprites_pane.h"
#include "editor/shell/editor_context.h"
#include "platform/picture_decoder.h"

using namespace tw;

namespace {
QApplication& app() {
  static int argc = 1;
  static char name[] = "bench_pixel_import";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication instance(argc, argv);
  return instance;
}

// A photo-like 4000 x 3000 JPEG: soft gradients with a subject in the middle and fine texture.
QString photoJpeg(QTemporaryDir& dir) {
  QImage img(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      line[x] = qRgb((x * 255 / 4000 + (x * y) % 7) & 255, (y * 255 / 3000) & 255, ((x + y) / 30) & 255);
  }
  QPainter p(&img);
  p.setBrush(QColor(219, 43, 0));
  p.drawEllipse(QPoint(2000, 1500), 900, 700);
  p.end();
  QString path = dir.filePath("photo.jpg");
  img.save(path, "JPEG", 90);
  return path;
}

class BenchContext : public editor::EditorContext {
 public:
  explicit BenchContext(ProjectDocument doc) { resetHistory(std::move(doc)); }
  void note(const QString&) override {}
  void toast(const QString&, editor::ToastKind) override {}
  void openScene(const std::string&) override {}
  std::string currentSceneId() const override { return {}; }
};

// The project grown to the editor's practical limits: 256 images, 64 animations, 128 sprites
// with 8 actions of 8 frames, 16 scenes of 64 x 60.
ProjectDocument project(bool largest, std::string& spriteId) {
  ProjectDocument doc = create_project({});
  if (largest) {
    for (int i = 0; i < 256; ++i) {
      ImageRecord img = new_image(doc, "图" + std::to_string(i));
      img.pixels = PixelGrid(8, "12.31.23");
      doc.assets.images.emplace_back(std::move(img));
    }
    for (int i = 0; i < 64; ++i) {
      AnimationRecord a = new_animation(doc, "动" + std::to_string(i), doc.assets.images[i]->id);
      a.frames = {doc.assets.images[i]->id, doc.assets.images[i + 1]->id};
      doc.assets.animations.emplace_back(std::move(a));
    }
    for (int i = 0; i < 128; ++i) {
      SpriteRecord s = new_sprite(doc, "精" + std::to_string(i));
      resize_sprite(s, 4, 4);
      for (int a = 1; a < 8; ++a) add_sprite_action(s, 0, 0);
      for (auto& act : s.actions)
        while (act.frames.size() < 8) act.frames.push_back(act.frames.front());
      doc.assets.sprites.emplace_back(std::move(s));
    }
    for (int i = 0; i < 16; ++i) doc.scenes.emplace_back(new_scene(doc, "", "screen", 64, 60));
  }
  SpriteRecord s = new_sprite(doc, "画布");
  resize_sprite(s, 4, 4);
  spriteId = s.id;
  doc.assets.sprites.emplace_back(std::move(s));
  return doc;
}

void stroke(editor::PixelCanvas* canvas, int row) {
  QPoint start = canvas->cellCentre(0, row);
  QMouseEvent press(QEvent::MouseButtonPress, start, canvas->mapToGlobal(start), Qt::LeftButton,
                    Qt::LeftButton, {});
  QApplication::sendEvent(canvas, &press);
  for (int x = 1; x < 32; ++x) {
    QPoint at = canvas->cellCentre(x, row);
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &move);
    QApplication::processEvents();  // the repaint that follows each pixel
  }
  QPoint end = canvas->cellCentre(31, row);
  QMouseEvent release(QEvent::MouseButtonRelease, end, canvas->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                      {});
  QApplication::sendEvent(canvas, &release);
}
}  // namespace

static void BM_ImportJpeg4000x3000(benchmark::State& state) {
  app();
  QTemporaryDir dir;
  QString path = photoJpeg(dir);
  ProjectDocument doc = create_project({});
  for (auto _ : state) {
    ImportedPicture p = platform::import_picture_file(path.toStdString(), *doc.palettes, "spr");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_ImportJpeg4000x3000)->Unit(benchmark::kMillisecond);

// One 32-pixel stroke per iteration; the ink alternates so every pixel changes.
static void BM_SpriteStroke(benchmark::State& state) {
  app();
  std::string id;
  BenchContext ctx(project(state.range(0) != 0, id));
  editor::SpritesPane pane(ctx);
  pane.resize(420, 900);
  pane.show();
  pane.select(id);
  editor::PixelCanvas* canvas = pane.pixelEditor()->canvas();
  int i = 0;
  for (auto _ : state) {
    pane.pixelEditor()->setInk(1 + (i / 32) % 2);
    stroke(canvas, i % 32);
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * 32);  // pixels
  state.SetLabel(std::to_string(ctx.document().assets.sprites.size()) + " sprites, " +
                 std::to_string(ctx.document().assets.images.size()) + " images");
}
BENCHMARK(BM_SpriteStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
