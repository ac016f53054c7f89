// The audio page in a real editor window: library, deleting the scene's music, the scene's
// music shared with the toolbar, one undo step per field session, importing real files through
// the chooser (one finished, one cancelled), busy state, and the preview's end.
#include "editor/audio/audio_pane.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <cstdlib>

#include "core/audio/offline_output.h"
#include "core/lessons/evaluate_step.h"
#include "core/lessons/project_events.h"
#include "core/model/builders.h"
#include "core/model/queries.h"
#include "editor/audio/audio_inspector.h"
#include "editor/audio/audio_jobs.h"
#include "editor/audio/audio_preview.h"
#include "editor/audio/waveform_view.h"
#include "editor/scene/scene_editor.h"
#include "editor/scene/scene_toolbar.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/shell_fakes.h"
#include "editor/shell/standard_views.h"

using namespace tw;
using namespace tw::editor;

// Exercises the audio page inside a full main window. init gives each test a new window and a
// project with two scenes that both play au_demo_bgm. Edits go through the page's own widgets or
// the toolbar's editor and are read back from the session's document, which is the state both
// sides share. Importing and generating run as jobs, so those tests wait for jobFinished or for
// the thread pool, while the preview is moved on by calling tick. The import tests need sox, and
// one of them ffmpeg, on the path.
class AudioPaneTest : public QObject {
  Q_OBJECT
  // Decoding real files on a loaded machine can take a while: a wait fails only after a minute.
  static constexpr int kPatience = 60000;
  QTemporaryDir dir_;
  testing::FileStorage storage_;
  testing::MemoryPreferences prefs_;
  testing::ManualTimer timer_;
  // Declared last, so even without cleanup the window would be destroyed before the storage,
  // preferences and timer it was given.
  std::unique_ptr<MainWindow> window_;

  EditorSession& session() { return window_->editorView()->session(); }
  const ProjectDocument& doc() { return session().document(); }
  AudioPane* pane() { return window_->findChild<AudioPane*>(); }
  // An unknown id aborts the whole run, so the returned reference is valid. Look the scene up
  // again after an edit, as the tests do, instead of keeping the reference.
  const SceneRecord& scene(const std::string& id) {
    for (const auto& s : doc().scenes)
      if (s->id == id) return *s;
    qFatal("no scene");
  }
  QString file(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  void sh(const QString& command) {
    // Runs inside the temporary folder with no input and no output, so a tool that reads its
    // standard input cannot wait for a key. A failing command marks the test as failed, but the
    // check returns from sh alone.
    const QString full = QStringLiteral("cd '%1' && %2 </dev/null >/dev/null 2>&1").arg(dir_.path(), command);
    QCOMPARE(std::system(full.toUtf8().constData()), 0);
  }
  // A project with the default sounds and two scenes, both playing the first music.
  void openProject() {
    ProjectDocument d = create_project({});
    d.scenes.push_back(new_scene(d, "第二关"));
    // Both scenes share one piece so that the deletion test can show that the open scene alone is
    // cleared.
    for (auto& s : d.scenes) s.edit().bgm = "au_demo_bgm";
    d.id = "pj_audio";
    window_->openDocument(OpenRequest{std::move(d), {}});
    // The audio page is reached through its resource tab; the visibility check below depends on
    // this.
    session().setResourceTab(QStringLiteral("audio"));
    QVERIFY(pane());
    QVERIFY(pane()->isVisible());
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    window_ = std::make_unique<MainWindow>(storage_, prefs_);
    window_->setAutosaveTimer(&timer_);
    window_->resize(1280, 840);
    window_->show();
    // Focus and visibility are checked throughout, and both need a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    openProject();
  }
  void cleanup() { window_.reset(); }

  void libraryAddsAndDeletingTheScenesMusicClearsOnlyThatScene() {
    AudioPane* p = pane();
    QCOMPARE(p->kind(), std::string("bgm"));
    QCOMPARE(p->selectedId(), std::string("au_demo_bgm"));
    QSignalSpy toasts(&session(), &EditorSession::toastRequested);
    p->libraryButton()->click();
    QVERIFY(p->drawer()->isVisible());
    auto buttons = p->drawer()->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    // Taken before the click, so the new record can be recognised as one more at the end of the
    // list.
    const std::size_t before = doc().assets.audio.size();
    buttons.front()->click();
    QCOMPARE(doc().assets.audio.size(), before + 1);
    const AudioRecord& added = *doc().assets.audio.back();
    QCOMPARE(p->selectedId(), added.id);
    QCOMPARE(toasts.last().at(0).toString(),
             QStringLiteral("已加入「%1」，按 ▶ 试听").arg(QString::fromStdString(added.name)));
    QCOMPARE(p->countLabel()->text(), QStringLiteral("%1 首").arg(p->tiles()->count()));

    // The effects tab lists effects only.
    p->kindTabs()->setCurrentIndex(1);
    QCOMPARE(p->kind(), std::string("sfx"));
    QCOMPARE(p->selectedId(), std::string("au_demo_jump"));
    p->kindTabs()->setCurrentIndex(0);

    // The ids are copied as strings, because they are used again after the document has been
    // changed by the deletion and the undo.
    const std::string first = doc().scenes[0]->id, second = doc().scenes[1]->id;
    session().openScene(first);
    p->select("au_demo_bgm");
    p->deleteButton()->click();
    QVERIFY(!find_audio(doc(), "au_demo_bgm"));
    // The scene that was open loses its music. The other keeps the id although the record is gone,
    // so a lookup of a scene's music can come back empty.
    QCOMPARE(scene(first).bgm, std::string());
    QCOMPARE(scene(second).bgm, std::string("au_demo_bgm"));
    QCOMPARE(p->selectedId(), std::string("au_demo_battle"));  // the first music left
    session().undo();                                          // one step brings both back
    QVERIFY(find_audio(doc(), "au_demo_bgm"));
    QCOMPARE(scene(first).bgm, std::string("au_demo_bgm"));
  }

  void sceneMusicIsTheToolbarsSetting() {
    AudioPane* p = pane();
    auto* editor = window_->findChild<SceneEditor*>();
    QVERIFY(editor);
    QComboBox* toolbar = editor->toolbar()->musicChoice();
    const int battle = p->sceneMusic()->findData(QStringLiteral("au_demo_battle"));
    // Index 0 is the silent entry and -1 means not found, so a real piece has to be above 0.
    QVERIFY(battle > 0);
    p->sceneMusic()->setCurrentIndex(battle);
    // A combo box sends activated for a user's choice but not for setCurrentIndex, so the signal
    // is emitted by hand to stand for the click.
    emit p->sceneMusic()->activated(battle);
    QCOMPARE(scene(session().currentSceneId()).bgm, std::string("au_demo_battle"));
    QCOMPARE(toolbar->currentData().toString(), QStringLiteral("au_demo_battle"));
    QCOMPARE(p->selectedId(), std::string("au_demo_battle"));
    // The marker sits on that tile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the tiles replaced
    auto marks = p->tiles()->findChildren<QLabel*>(QStringLiteral("twSceneMusicMark"));
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.front()->toolTip(), QStringLiteral("当前场景正在用"));
    // And back from the toolbar.
    editor->setMusic("");
    QCOMPARE(p->sceneMusic()->currentIndex(), 0);
    QCOMPARE(p->sceneMusic()->currentText(), QStringLiteral("无（静音）"));
  }

  void eachFieldSessionIsOneUndoStep() {
    AudioPane* p = pane();
    AudioInspector* in = p->inspector();
    const std::string id = p->selectedId();
    const std::string name = find_audio(doc(), id)->name;
    in->nameField()->setFocus();
    QTest::keyClicks(in->nameField(), QStringLiteral("ab"));
    QCOMPARE(find_audio(doc(), id)->name, name + "ab");  // applied while typing
    in->trackField(0)->setFocus();                       // leaving the field ends the step
    // Setting the focus does not move the cursor to the end, and the note has to be appended for
    // the ends_with checks to hold.
    in->trackField(0)->moveCursor(QTextCursor::End);
    QTest::keyClicks(in->trackField(0), QStringLiteral(" C5:4"));
    p->moodField()->setFocus();
    QVERIFY(find_audio(doc(), id)->tracks.p1.ends_with(" C5:4"));
    // The track edit was the later session, so it goes first and the new name stays until the
    // second undo.
    session().undo();
    QVERIFY(!find_audio(doc(), id)->tracks.p1.ends_with(" C5:4"));
    QCOMPARE(find_audio(doc(), id)->name, name + "ab");
    session().undo();
    QCOMPARE(find_audio(doc(), id)->name, name);
    // Focus in and out without typing takes no step.
    const bool could = session().canRedo();
    in->nameField()->setFocus();
    p->moodField()->setFocus();
    // Both steps were undone above, so redo is available; a new step would discard the redo list
    // and turn this false.
    QCOMPARE(session().canRedo(), could);
    // A slider drag is one step however far it moves.
    QSlider* tempo = in->tempoSlider();
    const double bpm = find_audio(doc(), id)->bpm;
    // The pressed and released signals mark the drag, as setValue alone sends neither. The values
    // 150 and 151 in between form one step, so a single undo returns to the old tempo and not to
    // 150.
    emit tempo->sliderPressed();
    tempo->setValue(150);
    tempo->setValue(151);
    emit tempo->sliderReleased();
    QCOMPARE(find_audio(doc(), id)->bpm, 151.0);
    session().undo();
    QCOMPARE(find_audio(doc(), id)->bpm, bpm);
    // Five characters cover the two of the word, a space, the dot and another space; the length
    // itself follows and is not compared.
    QCOMPARE(in->lengthLabel()->text().left(5), QStringLiteral("通道 · "));
  }

  void importsARealFileAndCancelsAnother() {
    // Writes four tones one after the other, three of 0.25 s and one of 0.5 s. The first, 261.63
    // Hz, is the pitch C4, which is the note the transcription is later checked for.
    sh(
        QStringLiteral("sox -D -n -r 44100 -c 2 melody.wav synth 0.25 sine 261.63 : synth 0.25 sine 329.63 : "
                       "synth 0.25 sine 392 : synth 0.5 sine 523.25 vol 0.5"));
    sh(QStringLiteral("ffmpeg -y -i melody.wav -c:a libmp3lame 旋律.mp3"));
    AudioPane* p = pane();
    QSignalSpy toasts(&session(), &EditorSession::toastRequested);
    QSignalSpy finished(p, &AudioPane::jobFinished);
    // Only the first chosen file is used.
    p->setChooser([this] { return QStringList{file("旋律.mp3"), file("melody.wav")}; });
    // The chooser is replaced by a function, so the click opens no dialog and the busy state can
    // be checked straight away.
    p->importButton()->click();
    QVERIFY(p->busy());
    QVERIFY(!p->importButton()->isEnabled());
    QVERIFY(!p->generateButton()->isEnabled());
    QCOMPARE(p->importButton()->text(), QStringLiteral("解析中…"));
    QVERIFY(p->busyLabel()->text().startsWith(QStringLiteral("解析中… ")));
    QVERIFY(finished.wait(kPatience));
    QVERIFY(!p->busy());
    QVERIFY(p->importButton()->isEnabled());
    const AudioRecord& r = *doc().assets.audio.back();
    // The name is the file name without its extension, which also shows that the first of the two
    // chosen files was taken.
    QCOMPARE(QString::fromStdString(r.name), QStringLiteral("旋律"));
    QCOMPARE(p->selectedId(), r.id);
    QVERIFY(r.tracks.p1.find("C4") != std::string::npos);
    QVERIFY(p->inspector()->waveform()->isVisible());
    QVERIFY(p->inspector()->waveform()->buckets() > 0);
    QVERIFY(p->inspector()->waveform()->steps() > 0);
    QVERIFY(toasts.last().at(0).toString().startsWith(QStringLiteral("已转写 ")));
    // TW_SHOT_DIR=folder keeps a picture of the window here (for looking at it).
    if (qEnvironmentVariableIsSet("TW_SHOT_DIR"))
      window_->grab().save(qEnvironmentVariable("TW_SHOT_DIR") + QStringLiteral("/audio_import.png"));

    // A long file, cancelled while it decodes: nothing is added.
    sh(QStringLiteral("sox -D -n -r 48000 -c 2 long.wav synth 300 sine 440 vol 0.3"));
    const std::size_t before = doc().assets.audio.size();
    // Waiting for a progress report makes sure that the cancel reaches a job already at work and
    // not one still queued.
    QSignalSpy progress(p->jobs(), &AudioJobs::progress);
    p->importFile(file("long.wav"));
    QVERIFY(progress.wait(kPatience));
    p->cancelButton()->click();
    // A cancelled job also reports jobFinished, and does so after the click has returned; the
    // unchanged number of sounds tells it from a successful one.
    QVERIFY(finished.wait(kPatience));
    QCOMPARE(doc().assets.audio.size(), before);
    QVERIFY(!p->busy());
    QVERIFY(!p->busyLabel()->isVisible());
  }

  // A result that arrives after another project was opened joins nothing.
  void aJobOutlivingItsDocumentIsDropped() {
    // Two minutes of sound keep the job busy while the other project is opened.
    sh(QStringLiteral("sox -D -n -r 48000 -c 2 long.wav synth 120 sine 440 vol 0.3"));
    pane()->importFile(file("long.wav"));
    QVERIFY(pane()->busy());
    ProjectDocument other = create_project({});
    other.id = "pj_other";
    // Counted before the document is moved into the request, after which other must not be read.
    const std::size_t sounds = other.assets.audio.size();
    window_->openDocument(OpenRequest{std::move(other), {}});
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kPatience));
    // waitForDone blocks without running events, so a result from the worker may still be queued.
    // It is delivered here, when the new project is already open, and has to be ignored.
    QCoreApplication::processEvents();
    QCOMPARE(doc().id, std::string("pj_other"));
    QCOMPARE(doc().assets.audio.size(), sounds);
  }

  void generatesFromAMood() {
    AudioPane* p = pane();
    QSignalSpy toasts(&session(), &EditorSession::toastRequested);
    QSignalSpy finished(p, &AudioPane::jobFinished);
    // Pressing Return in the mood field starts the job just as the generate button would.
    p->moodField()->setText(QStringLiteral("城镇 悠闲"));
    QTest::keyClick(p->moodField(), Qt::Key_Return);
    QVERIFY(finished.wait(kPatience));
    const AudioRecord& r = *doc().assets.audio.back();
    QCOMPARE(QString::fromStdString(r.name), QStringLiteral("AI · 城镇 悠闲"));
    // The local engine must arrive at the same tempo for this mood on every run, so the exact
    // number can be compared.
    QCOMPARE(r.bpm, 106.0);
    QCOMPARE(toasts.last().at(0).toString(), QStringLiteral("已用本地乐理引擎生成（未接模型也能用）"));
    QCOMPARE(p->generateButton()->text(), QStringLiteral("生成音乐"));
  }

  // Lesson 7's first two steps are done on this page: open it, then change the scene's music.
  void lessonSevenStepsThroughThePage() {
    auto lessonDoc = lessons::lesson_document("audio");
    QVERIFY(lessonDoc);
    window_->openDocument(OpenRequest{*lessonDoc, "audio"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first project's view
    std::vector<lessons::LessonEvent> events;
    // Connected after the lesson's document has been opened, so the list holds just the changes
    // made from here on.
    connect(&session(), &EditorSession::lessonDocumentChanged, this,
            [&events](const ProjectDocument& before, const ProjectDocument& after) {
              for (auto& e : lessons::project_events(before, after)) events.push_back(e);
            });
    session().setResourceTab(QStringLiteral("audio"));
    const lessons::Lesson* lesson = lessons::lesson_by_id("audio");
    QVERIFY(lesson && lesson->steps.size() >= 2);
    lessons::LessonContext context{&doc(), session().currentSceneId(), "audio", {}, {}};
    // The event list is empty: the open audio tab named in the context is enough to complete the
    // first step.
    QVERIFY(lessons::step_complete(lessons::evaluate_step(lesson->steps[0], {}, context)));

    AudioPane* p = pane();
    const int battle = p->sceneMusic()->findText(QStringLiteral("战斗进行"));
    QVERIFY(battle > 0);
    p->sceneMusic()->setCurrentIndex(battle);
    emit p->sceneMusic()->activated(battle);
    // The context is built again so that it points at the document as it is after the music was
    // changed.
    lessons::LessonContext after{&doc(), session().currentSceneId(), "audio", {}, {}};
    // The second step is judged with the events gathered from the change, unlike the first.
    QVERIFY(lessons::step_complete(lessons::evaluate_step(lesson->steps[1], events, after)));
  }

  void aPreviewWithoutLoopReturnsToListen() {
    AudioPane* p = pane();
    auto output = std::make_shared<OfflineAudioOutput>();
    // The preview gets an offline output, so the test needs no sound device.
    p->preview()->setOpener([output] { return output; });
    p->addNew();
    const std::string id = p->selectedId();
    // With the loop on, the piece would start over and the ticks below would never reach its end.
    p->inspector()->loopBox()->setChecked(false);
    QVERIFY(!find_audio(doc(), id)->loop);
    p->inspector()->playButton()->click();
    QCOMPARE(p->inspector()->playButton()->text(), QStringLiteral("停止"));
    QVERIFY(p->preview()->timerActive());
    // The limit keeps a preview that does not end from hanging the test; the check on the button
    // text then fails instead.
    for (int i = 0; i < 2000 && !p->preview()->playingId().empty(); ++i) p->preview()->tick();
    QCOMPARE(p->inspector()->playButton()->text(), QStringLiteral("试听"));
    QVERIFY(!p->preview()->timerActive());
    // A track edit stops a running preview; leaving the page lets the synth go.
    p->inspector()->playButton()->click();
    p->inspector()->trackField(0)->setPlainText(QStringLiteral("C4:8"));
    // The edit alone has to stop the sound, as the button is not pressed in between.
    QVERIFY(p->preview()->playingId().empty());
    p->inspector()->playButton()->click();
    session().setResourceTab(QStringLiteral("images"));
    QVERIFY(!p->preview()->timerActive());
    // Leaving the page stops the timer and also gives up the synth, whereas the earlier checks ask
    // for no more than a stopped preview.
    QVERIFY(!p->preview()->hasSynth());
  }
};

// The class with its Q_OBJECT lives in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(AudioPaneTest)
#include "audio_pane_test.moc"
