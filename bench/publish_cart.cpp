// The cartridge picture and the PNG writer, on the default project's ROM (32 784 bytes):
//   BM_CartridgePicture: what an export costs (draw + hide + PNG), the figure to watch
//   BM_CartridgeDraw / BM_CartridgeHide / BM_CartridgePng: its three parts
//   BM_CartridgePngQt:   the same picture through Qt's PNG writer at its default level, for comparison
//   BM_Unpack:           reading the ROM back (PNG decode, header check, unscramble, CRC)
//   BM_RenderPng:        a 256 x 128 map's PNG as `render` writes it (indexed) and BM_RenderPngQt
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstring>

#include "core/model/builders.h"
#include "core/model/drawing.h"
#include "core/publish/build_rom.h"
#include "core/publish/cartridge_data.h"
#include "core/publish/cartridge_label.h"
#include "platform/cartridge_image.h"
#include "platform/qt_system_font.h"
#include "platform/raster_image.h"
#include "platform/rgba_png.h"

namespace tw {
namespace {

struct Fixture {
  ProjectDocument doc = create_project();
  std::vector<std::uint8_t> rom;
  platform::CartImageOptions options;
  Fixture() {
    // Comes first because Qt needs an application object before it can draw text.
    ensure_gui_application();
    rom = build_rom(doc).bytes;
    options.name = rom_file_name(doc);
  }
};
// Built on the first call and then shared, so the ROM is built once however many benchmarks run.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_CartridgePicture(benchmark::State& state) {
  auto& f = fixture();
  std::size_t size = 0;
  // Only the length leaves the loop; it feeds the png_bytes counter, which lets the size be
  // compared with Qt's.
  for (auto _ : state) size = platform::make_cartridge_image(f.doc, f.rom, f.options).size();
  state.counters["png_bytes"] = double(size);
}
BENCHMARK(BM_CartridgePicture)->Unit(benchmark::kMillisecond);

void BM_CartridgeDraw(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::draw_cartridge_artwork(f.doc, f.rom.size(), f.options));
}
BENCHMARK(BM_CartridgeDraw)->Unit(benchmark::kMillisecond);

void BM_CartridgeHide(benchmark::State& state) {
  auto& f = fixture();
  RgbaPicture picture = platform::draw_cartridge_artwork(f.doc, f.rom.size(), f.options);
  const auto container = cartridge_container(f.rom, f.options.name);
  // The same container is written into the same pixels again on each pass; drawing and packing the
  // container stay outside the timing.
  for (auto _ : state) hide_container(picture.rgba, container);
}
BENCHMARK(BM_CartridgeHide)->Unit(benchmark::kMillisecond);

// Draws first and hides second, since the container goes into the pixels of the finished artwork.
// Both PNG benchmarks encode this picture, so their times and sizes can be compared.
RgbaPicture finished_picture() {
  auto& f = fixture();
  RgbaPicture picture = platform::draw_cartridge_artwork(f.doc, f.rom.size(), f.options);
  hide_container(picture.rgba, cartridge_container(f.rom, f.options.name));
  return picture;
}

void BM_CartridgePng(benchmark::State& state) {
  const RgbaPicture picture = finished_picture();
  for (auto _ : state) benchmark::DoNotOptimize(platform::encode_rgba_png(picture));
}
BENCHMARK(BM_CartridgePng)->Unit(benchmark::kMillisecond);

std::string qt_png(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  // QImageWriter needs a device open for writing. The bytes collect in data, which is declared
  // before the buffer and so outlives it.
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return data.toStdString();
}

void BM_CartridgePngQt(benchmark::State& state) {
  const RgbaPicture picture = finished_picture();
  // QImage wraps these pixels without copying them, so picture must live as long as image. Rows of
  // 4-byte pixels meet the 32-bit alignment Qt expects when no row length is given.
  QImage image(picture.rgba.data(), picture.width, picture.height, QImage::Format_RGBA8888);
  std::size_t size = 0;
  for (auto _ : state) size = qt_png(image).size();
  state.counters["png_bytes"] = double(size);
}
BENCHMARK(BM_CartridgePngQt)->Unit(benchmark::kMillisecond);

void BM_Unpack(benchmark::State& state) {
  auto& f = fixture();
  // The picture is made once up front; the loop times only decoding it and reading the ROM back
  // out.
  const std::string png = platform::make_cartridge_image(f.doc, f.rom, f.options);
  for (auto _ : state) {
    const RgbaPicture p = platform::decode_rgba_exact(png, "cart.png");
    benchmark::DoNotOptimize(read_cartridge(p.rgba.data(), p.width, p.height));
  }
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

Raster big_map() {
  ProjectDocument doc = create_project();
  SceneRecord& scene = doc.scenes[0].edit();
  // A copy, taken before the scene's grid is replaced, because it is the pattern repeated below.
  const TileGrid old = scene.tiles;
  scene.cols = 256;
  scene.rows = 128;
  scene.tiles = TileGrid(256, 128, "");
  // The remainders wrap around the old grid: if it were 32 columns wide, column 40 would repeat
  // column 8.
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < 128; ++r) scene.tiles.set(c, r, old.at(c % old.cols(), r % old.rows()));
  // 2048 x 1024 pixels, the full map at 8 pixels per cell and scale 1.
  Raster raster(256 * 8, 128 * 8, argb(0, 0, 0));
  draw_scene(raster, scene, doc, 0, 0, 1);
  return raster;
}

void BM_RenderPng(benchmark::State& state) {
  const Raster raster = big_map();
  std::size_t size = 0;
  for (auto _ : state) size = encode_png(raster).size();
  state.counters["png_bytes"] = double(size);
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond);

void BM_RenderPngQt(benchmark::State& state) {
  const Raster raster = big_map();
  // Converted before the loop, so Qt's figure covers only the encoding, like the one above.
  const QImage image = to_qimage(raster);
  std::size_t size = 0;
  for (auto _ : state) size = qt_png(image).size();
  state.counters["png_bytes"] = double(size);
}
BENCHMARK(BM_RenderPngQt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
