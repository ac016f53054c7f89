/*
 * The fakes let a test decide when storage, dialogs and timers answer. FileStorage runs each
 * callback inside the call that received it, except for saves parked by holdSaves, which wait for
 * release(). A save takes its path from the document's location or from the next scripted dialog
 * answer, then reports the result through a SaveOutcome. The timer here never fires, so a test
 * checks that it is running and triggers the autosave itself.
 */
#pragma once
// Small stand-ins for the editor tests that exercise the shell's own logic: a storage that
// writes each save to a real file (so a read-only file really fails), a save dialog answered by
// the test, and preferences in memory.
#include <QFile>
#include <QString>
#include <deque>
#include <map>

#include "editor/shell/project_storage.h"

namespace tw::editor::testing {

class FileStorage final : public ProjectStorage {
 public:
  // What the save dialog answers next: a path, or empty for "cancelled".
  std::deque<std::string> dialogAnswers;
  // Counts every storeSave call, cancelled and failed ones included; writtenPaths grows only when
  // the file could be opened.
  int saves = 0;
  int dialogs = 0;
  std::vector<std::string> writtenPaths;
  // Holds every save until release() is called (a save that takes a while).
  bool holdSaves = false;
  // Each entry captures this, so the storage must outlive any release() still to come.
  std::vector<std::function<void()>> held;

  bool hostPresent() const override { return true; }
  std::string runtimeLabel() const override { return "桌面运行时 · 测试"; }
  std::string pathPreview(const std::string& folder, const std::string& name) const override {
    return (folder.empty() ? std::string() : folder + "/") + name + ".tilwproj.json";
  }
  void listProjects(Done<std::vector<ProjectEntry>> done) override { done({}); }
  void projectFolder(Done<std::string> done) override { done({}); }
  void pickFolder(const std::string&, Done<std::string> done) override { done({}); }
  void storeNewProject(const ProjectDocument&, const std::string&, Done<SaveOutcome> done) override {
    done(SaveOutcome{false, {}, {}, "not used"});
  }
  void storeSave(const ProjectDocument& doc, bool saveAs, Done<SaveOutcome> done) override {
    ++saves;
    std::string path = doc.location;
    if (saveAs || path.empty()) {
      ++dialogs;
      // A drained queue counts as a cancel, so a test that forgets an answer writes nothing.
      path = dialogAnswers.empty() ? std::string() : dialogAnswers.front();
      if (!dialogAnswers.empty()) dialogAnswers.pop_front();
      if (path.empty()) {
        // A cancel is answered at once, even while holdSaves is set.
        done(SaveOutcome{true, {}, {}, {}});
        return;
      }
    }
    // Only the project name is written, and it is copied now: a held save writes the name as it
    // was when asked for.
    const std::string text = doc.meta->name;
    auto finish = [this, path, text, done] {
      QFile f(QString::fromStdString(path));
      SaveOutcome out;
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.error = "save_project: " + f.errorString().toStdString();
      } else {
        f.write(QByteArray::fromStdString(text));
        out.key = out.path = path;
        writtenPaths.push_back(path);
      }
      done(out);
    };
    if (holdSaves)
      held.push_back(finish);
    else
      finish();
  }
  void release() {
    // The list is moved out first, so a callback that starts another held save cannot disturb the
    // loop; that save waits for the next release().
    auto list = std::move(held);
    held.clear();
    for (auto& f : list) f();
  }
  void storeDelete(const std::string&, Done<std::string> done) override { done({}); }
  void openProjectDialog(Done<OpenOutcome> done) override { done(OpenOutcome{true, {}, {}}); }
  void openProjectEntry(const std::string&, Done<OpenOutcome> done) override {
    done(OpenOutcome{false, {}, "not used"});
  }
};

class MemoryPreferences final : public Preferences {
 public:
  std::map<std::string, std::string> values;
  std::optional<std::string> get(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, const std::string& value) override { values[key] = value; }
};

struct ManualTimer final : AutosaveTimer {
  bool running = false;
  // The interval is ignored; only the running state matters to tests.
  void start(int) override { running = true; }
  void stop() override { running = false; }
};

// With the default empty location, the first storeSave has to ask the dialog.
inline ProjectDocument sampleDocument(const std::string& location = {}) {
  ProjectDocument doc;
  doc.id = "pj_test";
  doc.meta.edit().name = "测试工程";
  for (const char* id : {"sc_a", "sc_b"}) {
    SceneRecord scene;
    scene.id = id;
    scene.name = std::string("场景 ") + id;
    scene.tiles = TileGrid(32, 30, "grass");
    doc.scenes.push_back(std::move(scene));
  }
  doc.location = location;
  return doc;
}

}  // namespace tw::editor::testing
