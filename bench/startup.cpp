// Start-up costs of the desktop editor.
//   ColdStartToStartScreen: the whole `tilwick` process, from exec to the first painted start
//     screen (offscreen), as a user starting the program sees it.
//   OpenLargeProject: a 16-scene project of 256 x 128 cells with 60 images read from its file
//     text and shown in the editor (window built, first frame painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "core/model/project_io.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/project_storage.h"
#include "editor/shell/standard_views.h"
#include "editor/shell/theme.h"

using namespace tw;
using namespace tw::editor;

namespace {
// Creates the one QApplication of the process on the first call and returns the same object
// afterwards, so each benchmark can call it first, whichever of them a filter selects.
// QApplication keeps references to argc and argv, which is why they are static and not locals.
QApplication& app() {
  static int argc = 1;
  static char name[] = "bench_startup";
  static char* argv[] = {name, nullptr};
  // Takes effect only on the first call, before the static below is constructed; on later calls
  // the platform has already been chosen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication a(argc, argv);
  return a;
}

// Fills 16 scenes of 256 x 128 cells, 524288 in all, from 60 images. Cell (10, 5) gets (70 + 15) %
// 60 = 25, so "img_25"; since 7 and 60 share no factor, a row uses every image before it repeats.
ProjectDocument largeProject() {
  ProjectDocument doc;
  doc.id = "pj_bench";
  doc.meta.edit().name = "大型工程";
  doc.palettes.edit().bg = {{15, 26, 10, 41}, {15, 7, 23, 40}, {15, 0, 16, 32}, {15, 2, 17, 33}};
  doc.palettes.edit().spr = doc.palettes->bg;
  for (int i = 0; i < 60; ++i) {
    ImageRecord img;
    img.id = "img_" + std::to_string(i);
    img.name = "图块" + std::to_string(i);
    img.pal = i & 3;
    img.pixels = PixelGrid(8, std::string("12.3") + std::string("3.21"));
    doc.assets.images.emplace_back(img);
  }
  for (int s = 0; s < 16; ++s) {
    SceneRecord sc;
    sc.id = "sc_" + std::to_string(s);
    sc.name = "场景 " + std::to_string(s + 1);
    sc.cols = 256;
    sc.rows = 128;
    sc.tiles = TileGrid(256, 128, "img_0");
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 256; ++c) sc.tiles.set(c, r, "img_" + std::to_string((c * 7 + r * 3) % 60));
    doc.scenes.emplace_back(sc);
  }
  return doc;
}

// Nothing is written: opening is measured, not saving.
class NoStorage final : public ProjectStorage {
 public:
  bool hostPresent() const override { return true; }
  std::string runtimeLabel() const override { return "bench"; }
  std::string pathPreview(const std::string&, const std::string& n) const override { return n; }
  // The callbacks here run before the method returns, with an empty result, so no wait for a disk
  // or a dialog enters the timings.
  void listProjects(Done<std::vector<ProjectEntry>> d) override { d({}); }
  void projectFolder(Done<std::string> d) override { d({}); }
  void pickFolder(const std::string&, Done<std::string> d) override { d({}); }
  void storeNewProject(const ProjectDocument&, const std::string&, Done<SaveOutcome> d) override { d({}); }
  void storeSave(const ProjectDocument&, bool, Done<SaveOutcome> d) override { d({}); }
  void storeDelete(const std::string&, Done<std::string> d) override { d({}); }
  void openProjectDialog(Done<OpenOutcome> d) override { d({true, {}, {}}); }
  void openProjectEntry(const std::string&, Done<OpenOutcome> d) override { d({}); }
};
// Reports every key as unset and drops what is written, so a value passed to set() is not seen by
// a later get() and the run does not depend on stored settings.
class NoPrefs final : public Preferences {
 public:
  std::optional<std::string> get(const std::string&) const override { return std::nullopt; }
  void set(const std::string&, const std::string&) override {}
};
}  // namespace

// Times a child process by hand: the clock runs from just before start() until the child has
// exited, so its shutdown counts too. Preparing the environment is left out.
static void ColdStartToStartScreen(benchmark::State& state) {
  // applicationDirPath() below needs an existing application object.
  app();
  const QString exe =
      QCoreApplication::applicationDirPath() + QStringLiteral("/tilwick");  // beside this program
  // One temporary home serves all iterations and is removed at the end. Only the first launch is
  // sure to find it empty; later ones see whatever earlier ones left there.
  QTemporaryDir home;
  for (auto _ : state) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The wait below ends only when the child exits, so the program must quit by itself after
    // painting.
    env.insert(QStringLiteral("TILWICK_EXIT_AFTER_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(exe, {});
    // False after 20 seconds or if the program could not be started; a non-zero exit code also
    // ends the benchmark, so a failed launch is never recorded as a time.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
      state.SkipWithError("tilwick did not start");
      return;
    }
    // The library expects seconds: 1500000000 ns becomes 1.5, reported as 1500 ms.
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(ColdStartToStartScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

static void OpenLargeProject(benchmark::State& state) {
  app();
  applyTheme(Theme::Light);
  installStandardViews();
  // Building and serialising the project happen once, outside the loop; only reading the text back
  // is timed.
  const std::string text = serialize_project(largeProject());
  // Storage and preferences are declared before the window so that they are destroyed after it.
  NoStorage storage;
  NoPrefs prefs;
  MainWindow window(storage, prefs);
  window.show();
  for (auto _ : state) {
    ProjectDocument doc = load_project(text);
    doc.location = "/bench/large.tilwproj.json";
    window.openDocument(OpenRequest{std::move(doc), {}});
    // grab() renders at once into a pixmap, so the frame is inside the timed part without waiting
    // for the event loop.
    window.grab();  // the first frame of the editor, painted
    // Going back to the start screen and handling the events this posts are not timed, yet must
    // finish before the next pass, so that each opening begins from the same state.
    state.PauseTiming();
    window.returnToStart();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(OpenLargeProject)->Unit(benchmark::kMillisecond)->Iterations(10);

static void OpenLargeProjectDocumentReady(benchmark::State& state) {
  // The same project when the document is already loaded: the editor's own share.
  app();
  applyTheme(Theme::Light);
  installStandardViews();
  const ProjectDocument loaded = largeProject();
  NoStorage storage;
  NoPrefs prefs;
  MainWindow window(storage, prefs);
  window.show();
  for (auto _ : state) {
    // This copy stands where OpenLargeProject parses the text, so the gap between the two results
    // is roughly the cost of loading. A fresh copy is needed because the document is moved into
    // the request.
    ProjectDocument doc = loaded;
    doc.location = "/bench/large.tilwproj.json";
    window.openDocument(OpenRequest{std::move(doc), {}});
    window.grab();
    state.PauseTiming();
    window.returnToStart();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenLargeProjectDocumentReady)->Unit(benchmark::kMillisecond)->Iterations(10);
