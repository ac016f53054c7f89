// On-screen window costs.
//   DrawSceneWindows: draw_scene_windows of a one-screen scene holding a top status bar, six
//     windows of every kind and a pop-up at its slot (as the editor draws), at scales 1 and 4;
//     and the play-test's frame with that pop-up open full-screen.
//   FitDotMatrix4000: fit_dot_matrix of a 4 000-character text, fitted afresh and from the cache.
//   PreviewAfterKeystroke: one character typed into the windows tab's text field in a large
//     project (16 scenes of 256 x 128 cells), until the screen preview and thumbnail are painted.
//   CliUiRender: the whole `tilwick-cli ui render` process for one window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/window_drawing.h"
#include "core/model/window_fit.h"
#include "editor/shell/editor_context.h"
#include "editor/windows/screen_preview.h"
#include "editor/windows/text_section.h"
#include "editor/windows/windows_pane.h"

using namespace tw;

namespace {
// Uses the id as the name too, and palette 1 for every window; popup and choices keep their
// defaults until the caller sets them.
UiWindowRecord window(const std::string& id, const std::string& kind, int w, int h, const std::string& text) {
  UiWindowRecord r;
  r.id = id;
  r.name = id;
  r.kind = kind;
  r.w = w;
  r.h = h;
  r.pal = 1;
  r.text = text;
  return r;
}

// Builds a project whose first scene shows exactly eight windows: the status bar, six ordinary
// windows and the pop-up. Whatever create_project() put in the window list and in that scene's
// placements is cleared first.
ProjectDocument windowsProject() {
  ProjectDocument doc = create_project();
  // Values for the $A, $HP and $COIN references in the texts below.
  doc.meta.edit().vars = {{"A", 7}, {"HP", 3}, {"COIN", 12}};
  doc.assets.ui.clear();
  std::vector<UiWindowRecord> list = {
      window("bar", "hud", 32, 2, "COIN $COIN:3  HP $HP  SCORE $A:6"),
      window("box", "textbox", 24, 5, "HELLO THERE, THE ROAD IS LONG. TAKE $A COINS WITH YOU."),
      window("menu", "menu", 12, 6, "ITEM\nSAVE\nQUIT"),
      window("title", "title", 20, 3, "TILWICK"),
      window("text", "text", 16, 3, "NEW GAME"),
      window("box2", "textbox", 14, 4, "PRESS A TO TALK"),
      window("menu2", "menu", 10, 4, "YES NO"),
      window("pop", "textbox", 20, 6, "WANT TO PLAY AGAIN?"),
  };
  // Relies on "pop" being the last entry of the list; a window added after it would become the
  // pop-up instead.
  list.back().popup = true;
  list.back().choices = {{"YES", {}}, {"NO", {}}, {"2 PLAYERS", {"players", "", 1, 2}}};
  SceneRecord& scene = doc.scenes[0].edit();
  scene.ui.clear();
  // The bar sits at (0, 0) and the others start at row 2, below its two rows, then step by 4 and
  // wrap at 24: 2, 6, 10, 14, 18, 22. The pop-up comes next at 26 % 24 = 2, the same slot as
  // "box".
  int r = 2;
  for (auto& w : list) {
    scene.ui.push_back({"su_" + w.id, w.id, w.id == "bar" ? 0 : 1, w.id == "bar" ? 0 : r});
    if (w.id != "bar") r = (r + 4) % 24;
    // Moves the record away, so this has to stay after the uses of w.id above.
    doc.assets.ui.emplace_back(std::move(w));
  }
  return doc;
}

void BM_DrawSceneWindows(benchmark::State& state) {
  const ProjectDocument doc = windowsProject();
  // The benchmark argument is the scale, which also sizes the surface: 1 gives 256 x 240 pixels, 4
  // gives 1024 x 960.
  const double s = double(state.range(0));
  Raster surface(int(256 * s), int(240 * s), 0);
  // One renderer serves all passes, so anything it keeps from one call is there for the next.
  WindowRenderer renderer;
  SceneWindowsOptions o;
  o.scale = s;
  const VarValues vars = initial_variables(doc);
  // The options hold only a pointer, so vars must live as long as the loop uses them.
  o.variables = &vars;
  for (auto _ : state) {
    auto drawn = renderer.draw_scene_windows(surface, doc, *doc.scenes[0], o);
    benchmark::DoNotOptimize(drawn.data());
  }
  state.SetLabel("top bar + 6 windows + pop-up at its slot");
}
BENCHMARK(BM_DrawSceneWindows)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_DrawSceneWindowsPopupOpen(benchmark::State& state) {
  const ProjectDocument doc = windowsProject();
  const double s = double(state.range(0));
  Raster surface(int(256 * s), int(240 * s), 0);
  WindowRenderer renderer;
  SceneWindowsOptions o;
  o.scale = s;
  o.play = true;
  // The first field must match the id of the pop-up window in windowsProject().
  o.popup = OpenPopup{"pop", "", 1};
  const VarValues vars = initial_variables(doc);
  o.variables = &vars;
  for (auto _ : state) benchmark::DoNotOptimize(renderer.draw_scene_windows(surface, doc, *doc.scenes[0], o));
  state.SetLabel("play-test frame, pop-up open");
}
BENCHMARK(BM_DrawSceneWindowsPopupOpen)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The phrase has 48 characters, so the loop stops after 84 copies, at 4032, and the cut brings the
// text to exactly 4000.
std::string longText() {
  std::string t;
  while (t.size() < 4000) t += "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG $A. ";
  return t.substr(0, 4000);
}

void BM_FitDotMatrix4000(benchmark::State& state) {
  const std::string text = longText();
  for (auto _ : state) benchmark::DoNotOptimize(fit_dot_matrix(text, 240, 224, 1, "pixel"));
}
BENCHMARK(BM_FitDotMatrix4000)->Unit(benchmark::kMicrosecond);

void BM_FitDotMatrix4000Cached(benchmark::State& state) {
  const std::string text = longText();
  WindowFitCache cache;
  // Fills the cache before timing. The arguments must be the same as in the loop, or the first
  // timed call would ask for a fit that was not prepared.
  cache.dot_matrix(text, 240, 224, 1, "pixel");
  for (auto _ : state) benchmark::DoNotOptimize(cache.dot_matrix(text, 240, 224, 1, "pixel"));
}
BENCHMARK(BM_FitDotMatrix4000Cached)->Unit(benchmark::kMicrosecond);

// The editor's edit path without a window around it.
class BenchContext final : public editor::EditorContext {
 public:
  // Hands the document to the base class as the start of its edit history, so edits made through
  // the pane have a document to act on.
  explicit BenchContext(ProjectDocument doc) { resetHistory(std::move(doc)); }
  void note(const QString&) override {}
  void toast(const QString&, editor::ToastKind) override {}
  void openScene(const std::string&) override {}
  // Needs at least one scene, as front() on an empty list is undefined; largeProject() supplies
  // 16.
  std::string currentSceneId() const override { return document().scenes.front()->id; }
};

// Takes the windows project and replaces its single test scene by 16 large ones that all carry the
// same eight window placements, so the preview has windows to draw whichever scene is current.
ProjectDocument largeProject() {
  ProjectDocument doc = windowsProject();
  for (int i = 0; i < 60; ++i) {
    ImageRecord img;
    img.id = "img_" + std::to_string(i);
    img.name = "图块" + std::to_string(i);
    img.pal = i & 3;
    img.pixels = PixelGrid(8, std::string("12.3") + std::string("3.21"));
    doc.assets.images.emplace_back(img);
  }
  // A copy and not a reference, because clear() on the next line destroys the original.
  const SceneRecord first = *doc.scenes[0];
  doc.scenes.clear();
  for (int s = 0; s < 16; ++s) {
    SceneRecord sc = first;
    sc.id = "sc_" + std::to_string(s);
    sc.cols = 256;
    sc.rows = 128;
    sc.tiles = TileGrid(256, 128, "img_0");
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 256; ++c) sc.tiles.set(c, r, "img_" + std::to_string((c * 7 + r * 3) % 60));
    doc.scenes.emplace_back(sc);
  }
  return doc;
}

void BM_PreviewAfterKeystroke(benchmark::State& state) {
  BenchContext ctx(largeProject());
  editor::WindowsPane pane(ctx);
  pane.resize(340, 1400);
  // Typing below goes to the selected window, so "box" has to be selected before the loop.
  pane.select("box");
  QPlainTextEdit* text = pane.text()->textEdit();
  // A preview without a size yet would give a null image that cannot be painted on; expandedTo()
  // raises it to at least 1 x 1.
  QImage target(pane.preview()->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
  {
    // Paints once untimed, so first-time work is not charged to the first keystroke. The enclosing
    // block ends this painter before the loop opens another on the same image.
    QPainter p(&target);
    pane.preview()->render(&p);
  }
  int n = 0;
  for (auto _ : state) {
    // Every 40th keystroke is a line break, the other 39 are letters. Nothing is deleted, so the
    // text grows during the run and later passes handle a longer one.
    text->insertPlainText((++n % 40) ? QStringLiteral("A") : QStringLiteral("\n"));  // one keystroke
    QPainter p(&target);
    pane.preview()->render(&p);
  }
  state.SetLabel("16 scenes of 256 x 128, text of the selected window");
}
BENCHMARK(BM_PreviewAfterKeystroke)->Unit(benchmark::kMillisecond);

void BM_CliUiRender(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string project = dir.filePath("p.tilwproj.json").toStdString();
  {
    FILE* f = std::fopen(project.c_str(), "wb");
    const std::string text = serialize_project(windowsProject());
    std::fwrite(text.data(), 1, text.size(), f);
    // Closing flushes the buffered text, so the child process finds the complete project file.
    std::fclose(f);
  }
  // The tool is looked up beside this program; the lookup relies on the QApplication made in
  // main().
  const std::string cli = QCoreApplication::applicationDirPath().toStdString() + "/tilwick-cli";
  const std::string command = cli + " ui render " + project + " --window box --scale 2 -o " +
                              dir.filePath("out.png").toStdString() + " > /dev/null";
  // std::system() goes through a shell, so starting that shell is part of each measured time.
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("tilwick-cli failed");
  state.SetLabel("whole process, one 24 x 5 window at scale 2");
}
BENCHMARK(BM_CliUiRender)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Must exist before the benchmarks run, since one of them creates widgets, and must outlive them
  // all.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
