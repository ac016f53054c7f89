/*
 * Builds the pane for a project's music and sound effects and keeps it in step with the document.
 * User actions change the document through ctx_.apply() or the scene-music hook, and the view is
 * then rebuilt by refresh() from the document, kind_ (the open tab) and selected_ (the record in
 * the inspector). Imports and generation run in AudioJobs: the starting method notes the document
 * and tab, and jobDone() adds the result as a new record if that document is still open. Outlines
 * of imported sounds live in waves_, outside the document, and are looked up by record id.
 */
#include "editor/audio/audio_pane.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/audio/audio_edits.h"
#include "core/audio/music_writer.h"
#include "core/audio/tempo.h"
#include "core/model/audio_record.h"
#include "core/model/builders.h"
#include "core/model/music_templates.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "editor/audio/audio_inspector.h"
#include "editor/audio/audio_jobs.h"
#include "editor/audio/audio_preview.h"
#include "editor/audio/waveform_view.h"
#include "editor/resources/pane_parts.h"
#include "editor/scene/flow_layout.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Returns the id of the first record, in document order, on the same side of the music/effect
// split as `kind`, or an empty string if there is none. Comparing through is_sfx() makes each kind
// that is not an effect count as music.
std::string first_of_kind(const ProjectDocument& doc, const std::string& kind) {
  for (const auto& a : doc.assets.audio)
    if (is_sfx(a->kind) == is_sfx(kind)) return a->id;
  return {};
}

}  // namespace

// The widgets come first, then the preview and the jobs, and refresh() last, because it uses
// nearly all of them, including preview_ and jobs_.
AudioPane::AudioPane(EditorContext& ctx, AudioPaneHooks hooks, QWidget* parent)
    : QWidget(parent), ctx_(ctx), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("twAudioPane"));
  QVBoxLayout* v = scrollingBody(this);

  tabs_ = new QTabBar(this);
  tabs_->setAccessibleName(QStringLiteral("音乐 / 音效"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  for (const AudioKindInfo& k : audio_kinds()) {
    const bool sfx = is_sfx(k.id);
    int i = tabs_->addTab((sfx ? QStringLiteral("✦ ") : QStringLiteral("♬ ")) + QString::fromUtf8(k.label));
    // refresh() finds the tab by comparing this data with kind_, which holds either "bgm" or
    // "sfx".
    tabs_->setTabData(i, QString::fromUtf8(k.id));
    tabs_->setTabToolTip(i, QString::fromUtf8(k.hint));
  }
  // Connected after the loop because QTabBar emits currentChanged as soon as the first tab is
  // added, before its data is set and before the other widgets exist. An index of -1 means that no
  // tab is current.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    if (i >= 0) setKind(tabs_->tabData(i).toString().toStdString());
  });
  v->addWidget(tabs_);

  auto* bar = new QWidget(this);
  auto* flow = new FlowLayout(bar, 4);
  flow->setContentsMargins(0, 0, 0, 0);
  new_ = new QPushButton(QStringLiteral("新建"), bar);
  library_ = new QPushButton(QStringLiteral("曲库"), bar);
  library_->setCheckable(true);
  library_->setToolTip(QStringLiteral("备选曲库：写好的现成曲子 / 音效，点一下直接加进工程"));
  import_ = new QPushButton(QStringLiteral("导入音频"), bar);
  import_->setToolTip(
      QStringLiteral("导入 WAV / MP3 / MP4（或任意浏览器能解码的音频），自动分析音高转成 8 "
                     "位机记谱。转换是有损的：NES 只有 3 个音源通道。"));
  delete_ = new QPushButton(QStringLiteral("删除"), bar);
  delete_->setToolTip(QStringLiteral("删除这首（场景里如果正用着它，会一起清空）"));
  count_ = new QLabel(bar);
  for (QWidget* w :
       {static_cast<QWidget*>(new_), static_cast<QWidget*>(library_), static_cast<QWidget*>(import_),
        static_cast<QWidget*>(delete_), static_cast<QWidget*>(count_)})
    flow->addWidget(w);
  connect(new_, &QPushButton::clicked, this, &AudioPane::addNew);
  connect(library_, &QPushButton::clicked, this, &AudioPane::toggleLibrary);
  connect(import_, &QPushButton::clicked, this, &AudioPane::chooseImport);
  connect(delete_, &QPushButton::clicked, this, &AudioPane::deleteSelected);
  v->addWidget(bar);

  busyRow_ = new QWidget(this);
  auto* busyLayout = new QHBoxLayout(busyRow_);
  busyLayout->setContentsMargins(0, 0, 0, 0);
  busyLabel_ = new QLabel(busyRow_);
  cancel_ = new QPushButton(QStringLiteral("取消"), busyRow_);
  busyLayout->addWidget(busyLabel_, 1);
  busyLayout->addWidget(cancel_);
  connect(cancel_, &QPushButton::clicked, this, &AudioPane::cancelJob);
  busyRow_->hide();
  v->addWidget(busyRow_);

  auto* musicHead = new QLabel(QStringLiteral("场景背景音乐"), this);
  sceneMusic_ = new QComboBox(this);
  sceneMusic_->setToolTip(QStringLiteral("当前场景的背景音乐；和画布正上方工具栏的 ♫ 下拉是同一个设置"));
  sceneMusic_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  sceneMusic_->setMinimumContentsLength(8);
  auto* musicRow = new QHBoxLayout;
  musicRow->addWidget(musicHead);
  musicRow->addWidget(sceneMusic_, 1);
  v->addLayout(musicRow);
  v->addWidget(hintLabel(
      QStringLiteral(
          "进入这个场景就循环这首；导出时取「运行的那个场景」这一首。画布顶栏的 ♫ 下拉改的也是它。"),
      this));
  // `activated` fires for a user's choice and not for setCurrentIndex(), so refilling the list
  // never writes to the scene. The first entry carries an empty id, which stands for no music.
  connect(sceneMusic_, &QComboBox::activated, this,
          [this](int i) { chooseSceneMusic(sceneMusic_->itemData(i).toString().toStdString()); });

  drawer_ = new QWidget(this);
  auto* dv = new QVBoxLayout(drawer_);
  dv->setContentsMargins(0, 4, 0, 4);
  drawerHead_ = heading(QString(), drawer_);
  dv->addWidget(drawerHead_);
  dv->addWidget(hintLabel(QStringLiteral("点一下加进工程，之后随便改"), drawer_));
  drawerButtons_ = new QWidget(drawer_);
  new FlowLayout(drawerButtons_, 4);
  drawerButtons_->layout()->setContentsMargins(0, 0, 0, 0);
  dv->addWidget(drawerButtons_);
  drawer_->hide();
  v->addWidget(drawer_);

  tiles_ = new QListWidget(this);
  tiles_->setObjectName(QStringLiteral("twAudioTiles"));
  tiles_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tiles_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(tiles_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { select(item->data(Qt::UserRole).toString().toStdString()); });
  v->addWidget(tiles_);
  empty_ = hintLabel(QString(), this);
  v->addWidget(empty_);

  inspector_ = new AudioInspector(ctx_, this);
  v->addWidget(inspector_);

  v->addWidget(heading(QStringLiteral("AI 生成"), this));
  mood_ = new QLineEdit(this);
  mood_->setPlaceholderText(QStringLiteral("描述情绪，例如「地牢 阴森」「城镇 悠闲」「战斗 紧张」"));
  // Disabling the button does not disable the Enter key in this field, hence the check here.
  connect(mood_, &QLineEdit::returnPressed, this, [this] {
    if (!busy()) generate();
  });
  v->addWidget(mood_);
  generate_ = new QPushButton(this);
  connect(generate_, &QPushButton::clicked, this, &AudioPane::generate);
  v->addWidget(generate_);
  v->addWidget(hintLabel(
      QStringLiteral(
          "接了模型走模型；没接或返回不合规就用本地乐理引擎（调式 + 和弦走向 + 动机重复），同样能出成品。"),
      this));
  v->addStretch(1);

  preview_ = new AudioPreview(hooks_.openOutput, this);
  // The inspector shows a sound as playing only when it is the selected one; a preview of another
  // record leaves its button in the stopped state.
  connect(preview_, &AudioPreview::playingChanged, this,
          [this] { inspector_->setPlaying(!selected_.empty() && preview_->playingId() == selected_); });
  connect(inspector_, &AudioInspector::trackEdited, preview_, &AudioPreview::stop);
  connect(inspector_, &AudioInspector::playRequested, this, &AudioPane::togglePreview);

  jobs_ = new AudioJobs(this);
  connect(jobs_, &AudioJobs::progress, this, [this](int p) {
    percent_ = p;
    refreshBusy();
  });
  connect(jobs_, &AudioJobs::finished, this, &AudioPane::jobDone);

  connect(&ctx_, &EditorContext::documentReplaced, this, &AudioPane::refresh);
  connect(&ctx_, &EditorContext::currentSceneChanged, this, &AudioPane::refresh);
  selected_ = first_of_kind(ctx_.document(), kind_);
  refresh();
}

// jobs_ is a child object, so it still exists at this point. This raises the cancel flag without
// waiting for the worker thread.
AudioPane::~AudioPane() {
  jobs_->cancel();
}

bool AudioPane::busy() const {
  return jobs_->busy();
}

// Empty both when there is no current scene and when the scene has no music.
std::string AudioPane::sceneBgm() const {
  const std::string id = ctx_.currentSceneId();
  const SceneRecord* s = find_scene(ctx_.document(), id);
  return s ? s->bgm : std::string();
}

// Reduces the kind to one of two values before comparing. selected_ may now belong to the other
// tab; refresh() replaces it.
void AudioPane::setKind(const std::string& kind) {
  const std::string k = is_sfx(kind) ? "sfx" : "bgm";
  if (k == kind_) return;
  kind_ = k;
  refresh();
}

// Unknown ids are ignored. The tab follows the record's kind, since refresh() would otherwise drop
// a selection that does not fit the open tab.
void AudioPane::select(const std::string& id) {
  const AudioRecord* r = find_audio(ctx_.document(), id);
  if (!r) return;
  selected_ = id;
  kind_ = is_sfx(r->kind) ? "sfx" : "bgm";
  refresh();
}

// Rebuilds the whole view from the document. It may be called at any time after construction, also
// when the selected record has gone.
void AudioPane::refresh() {
  const ProjectDocument& doc = ctx_.document();
  const AudioRecord* sel = find_audio(doc, selected_);
  // Repairs the selection first, as the rest depends on it. For example, with a song selected and
  // kind_ just set to "sfx", the first effect is selected, or nothing if there are none, and `sel`
  // is then null.
  if (!sel || is_sfx(sel->kind) != is_sfx(kind_)) {
    selected_ = first_of_kind(doc, kind_);
    sel = find_audio(doc, selected_);
  }
  for (int i = 0; i < tabs_->count(); ++i) {
    if (tabs_->tabData(i).toString().toStdString() == kind_ && tabs_->currentIndex() != i) {
      // The tab is moved to match kind_, for instance after select() opened a record of the other
      // kind; blocking keeps that from coming back as a user's tab change.
      QSignalBlocker b(tabs_);
      tabs_->setCurrentIndex(i);
    }
  }
  int n = 0;
  // Each comparison adds 0 or 1, so three songs and two effects give 3 on the music tab.
  for (const auto& a : doc.assets.audio) n += is_sfx(a->kind) == is_sfx(kind_);
  count_->setText(QStringLiteral("%1 首").arg(n));
  delete_->setEnabled(sel != nullptr);

  {
    QSignalBlocker b(sceneMusic_);
    sceneMusic_->clear();
    sceneMusic_->addItem(QStringLiteral("无（静音）"), QString());
    const std::string bgm = sceneBgm();
    // Index 0 is the silent entry. It stays chosen when the scene has no music or its id matches
    // no song in the document.
    int current = 0;
    for (const auto& a : doc.assets.audio) {
      if (is_sfx(a->kind)) continue;
      sceneMusic_->addItem(q(a->name), q(a->id));
      // The entry was just appended, so its index is the count less one. With songs A, B and C and
      // B in use, the count is 3 after adding B (silent, A, B), which gives index 2.
      if (a->id == bgm) current = sceneMusic_->count() - 1;
    }
    sceneMusic_->setCurrentIndex(current);
    sceneMusic_->setEnabled(!ctx_.currentSceneId().empty());
  }
  refreshList();
  refreshDrawer();

  inspector_->setVisible(sel != nullptr);
  if (sel) {
    inspector_->showRecord(*sel);
    // Only sounds imported through this pane have an outline; for other records the waveform is
    // hidden.
    auto w = waves_.find(sel->id);
    inspector_->waveform()->setVisible(w != waves_.end());
    if (w != waves_.end())
      inspector_->waveform()->setWave(w->second.peaks, w->second.samples, w->second.stepSamples,
                                      w->second.steps);
  }
  inspector_->setPlaying(sel && preview_->playingId() == sel->id);
  // An empty jobKind_ while busy means that the running job is a generation, so an import leaves
  // this label as it was.
  generate_->setText(busy() && jobKind_.empty()
                         ? QStringLiteral("生成中…")
                         : (is_sfx(kind_) ? QStringLiteral("生成音效") : QStringLiteral("生成音乐")));
  refreshBusy();
}

// Recreates the tiles of the open tab and sizes the list to fit them all, since its own scroll
// bars are off.
void AudioPane::refreshList() {
  const ProjectDocument& doc = ctx_.document();
  const std::string bgm = sceneBgm();
  QSignalBlocker b(tiles_);
  tiles_->clear();
  int height = 0;
  for (const auto& a : doc.assets.audio) {
    if (is_sfx(a->kind) != is_sfx(kind_)) continue;
    auto* item = new QListWidgetItem(tiles_);
    // The click handler reads the record's id back from this role.
    item->setData(Qt::UserRole, q(a->id));
    item->setToolTip(q(a->name) + QStringLiteral(" · ") + q(duration_label(*a)));
    auto* tile = new QWidget(tiles_);
    auto* h = new QHBoxLayout(tile);
    h->setContentsMargins(6, 2, 6, 2);
    auto* glyph = new QLabel(is_sfx(a->kind) ? QStringLiteral("✦") : QStringLiteral("♬"), tile);
    auto* name = new QLabel(tile);
    // QLabel does not shorten text by itself, so the name is cut to 200 pixels here; the tooltip
    // has it in full.
    name->setText(name->fontMetrics().elidedText(q(a->name), Qt::ElideRight, 200));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // the list's width decides
    h->addWidget(glyph);
    h->addWidget(name, 1);
    if (!bgm.empty() && a->id == bgm) {
      auto* mark = new QLabel(QStringLiteral("●"), tile);
      mark->setObjectName(QStringLiteral("twSceneMusicMark"));
      mark->setToolTip(QStringLiteral("当前场景正在用"));
      h->addWidget(mark);
    }
    // A widget set on an item does not give the row its height, so the tile's height is passed on
    // as the size hint.
    item->setSizeHint(QSize(0, tile->sizeHint().height()));
    tiles_->setItemWidget(item, tile);
    if (a->id == selected_) tiles_->setCurrentItem(item);
    height += tile->sizeHint().height();
  }
  tiles_->setVisible(tiles_->count() > 0);
  // Tile heights, the frame at top and bottom, and 2 spare pixels: three tiles of 24 with a frame
  // of 1 give 72 + 2 + 2 = 76.
  tiles_->setFixedHeight(height + 2 * tiles_->frameWidth() + 2);
  empty_->setVisible(tiles_->count() == 0);
  empty_->setText(is_sfx(kind_) ? QStringLiteral("还没有音效：点「新建 / 曲库 / 导入音频 / AI 生成」。")
                                : QStringLiteral("还没有音乐：点「新建 / 曲库 / 导入音频 / AI 生成」。"));
}

// Builds the template buttons only when the drawer is open and they were made for another kind.
// This also matters during a click on one of them: adding a template ends in refresh(), and as
// long as the tab stays the same, the button still sending its signal is not deleted.
void AudioPane::refreshDrawer() {
  drawer_->setVisible(library_->isChecked());
  if (!library_->isChecked() || drawerKind_ == kind_) return;
  drawerKind_ = kind_;
  drawerHead_->setText(is_sfx(kind_) ? QStringLiteral("备选音效") : QStringLiteral("备选曲子"));
  for (QPushButton* b : drawerButtons_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
    delete b;
  for (const MusicTemplate& t : templates_of_kind(kind_)) {
    auto* b = new QPushButton(q(t.name) + QLatin1Char('\n') + q(t.hint), drawerButtons_);
    b->setObjectName(QStringLiteral("twLibrary_") + q(t.id));
    b->setToolTip(q(t.name) + QStringLiteral(" · ") + q(t.hint));
    // The click comes long after the loop has ended, so the handler keeps its own copy of the id.
    const std::string id = t.id;
    connect(b, &QPushButton::clicked, this, [this, id] { addFromLibrary(id); });
    drawerButtons_->layout()->addWidget(b);
  }
}

// Also called for each progress step, so it touches just the busy row and the two buttons instead
// of rebuilding the pane. An import at 42 shows its text followed by 42%; a generation reports no
// percentage and shows the text alone.
void AudioPane::refreshBusy() {
  const bool on = busy();
  busyRow_->setVisible(on);
  if (on) {
    busyLabel_->setText(jobKind_.empty() ? busyText_
                                         : busyText_ + QStringLiteral(" %1%").arg(std::max(0, percent_)));
  }
  import_->setEnabled(!on);
  import_->setText(on && !jobKind_.empty() ? QStringLiteral("解析中…") : QStringLiteral("导入音频"));
  generate_->setEnabled(!on);
}

// Shows nothing yet: busy() turns true when the job starts, so callers start it next and then call
// refresh().
void AudioPane::startBusy(const QString& text) {
  busyText_ = text;
  percent_ = 0;
}

void AudioPane::addNew() {
  // Made outside the change so that the same id can be selected afterwards.
  std::string id = make_id("au");
  const std::string kind = kind_;
  const bool added = ctx_.apply(QStringLiteral("新建音频"), [&](ProjectDocument& doc) {
    AudioRecord r = new_audio(id, kind);
    r.name = unique_audio_name(doc, r.name);
    add_audio(doc, r);
  });
  if (added) select(id);
}

// Serves both the button and direct calls. A click has already flipped the checkable button before
// this slot runs; on a direct call the sender is not that button, so the state is flipped here.
// Clearing drawerKind_ makes the next opening build the buttons again.
void AudioPane::toggleLibrary() {
  if (sender() != library_) library_->setChecked(!library_->isChecked());
  drawerKind_.clear();
  refreshDrawer();
}

void AudioPane::addFromLibrary(const std::string& templateId) {
  const MusicTemplate* t = find_template(templateId);
  if (!t) return;
  const std::string id = make_id("au");
  std::string name;
  const bool added = ctx_.apply(QStringLiteral("从曲库添加"), [&](ProjectDocument& doc) {
    AudioRecord r = audio_from_template(*t, id, unique_audio_name(doc, t->name));
    // Kept for the message, because the unique name may differ from the template's.
    name = r.name;
    add_audio(doc, r);
  });
  if (!added) return;
  select(id);
  ctx_.toast(QStringLiteral("已加入「%1」，按 ▶ 试听").arg(q(name)), ToastKind::Ok);
}

// The file dialog runs its own event loop, in which other events are handled, so importFile()
// checks busy() again.
void AudioPane::chooseImport() {
  if (busy()) return;
  QStringList paths;
  if (hooks_.chooseFiles)
    paths = hooks_.chooseFiles();
  else
    paths = QFileDialog::getOpenFileNames(this, QStringLiteral("导入音频"), QString(),
                                          QStringLiteral("音频文件 (*.wav *.mp3 *.mp4 *.m4a *.ogg *.flac)"));
  if (!paths.isEmpty()) importFile(paths.first());  // only the first chosen file is used
}

// A non-empty jobKind_ is what marks the running job as an import for the labels and for
// jobDone(). The kind is noted now because the user may change tabs before the job ends.
void AudioPane::importFile(const QString& path) {
  if (busy()) return;
  jobDocument_ = ctx_.document().id;
  jobKind_ = kind_;
  startBusy(QStringLiteral("解析中…"));
  jobs_->startImport(hooks_.decoder, path, jobKind_);
  refresh();
}

// Clearing jobKind_ marks the job as a generation; its tab is kept in generateKind_ instead.
void AudioPane::generate() {
  if (busy()) return;
  jobDocument_ = ctx_.document().id;
  jobKind_.clear();
  startBusy(QStringLiteral("生成中…"));
  jobs_->startGenerate(music_writer(), js::trim(mood_->text().toStdString()), kind_);
  // Setting this after the start is early enough, since the job's end is delivered through the
  // event loop and cannot reach jobDone() before this method returns.
  generateKind_ = kind_;
  refresh();
}

// Only asks the job to stop. The busy row stays until the worker has returned and jobDone() runs.
void AudioPane::cancelJob() {
  jobs_->cancel();
}

// Runs on the interface thread once a job has ended in whatever way. A cancelled job, or one
// started for another document, matches none of the branches, so it adds no record and shows no
// message.
void AudioPane::jobDone(const AudioJobOutcome& o) {
  const bool importing = !jobKind_.empty();
  const std::string kind = importing ? jobKind_ : generateKind_;
  jobKind_.clear();
  // The result belongs to the document that was open when the job started.
  const bool current = ctx_.document().id == jobDocument_;
  // The error text can be empty, as run_job() fills it only for a UserError; a general message is
  // shown then.
  if (current && o.kind == AudioJobOutcome::Kind::failed) {
    ctx_.toast(!o.error.isEmpty() ? o.error
               : importing        ? QStringLiteral("音频导入失败")
                                  : QStringLiteral("生成失败"),
               ToastKind::Error);
  } else if (current && o.kind == AudioJobOutcome::Kind::imported) {
    const std::string id = make_id("au");
    ctx_.apply(QStringLiteral("导入音频"), [&](ProjectDocument& doc) {
      AudioRecord r = imported_audio(doc, o.path.toStdString(), kind, o.transcription);
      // Replaces the record's id with the one made above, so that the outline and the selection
      // below refer to the same record.
      r.id = id;
      add_audio(doc, r);
    });
    Wave w;
    w.peaks = o.peaks;
    w.samples = o.samples;
    // A step is a quarter of a beat: 60 / bpm / 4 = 15 / bpm seconds. At 120 bpm and 44100 samples
    // per second that is 0.125 s, or 5512.5 samples, rounded down to 5512. The lower limit of 64
    // keeps very short steps from shrinking towards zero.
    w.stepSamples = std::max(64.0, std::floor(15 / o.transcription.bpm * o.sampleRate));
    w.steps = o.transcription.stats.steps;
    // Stored before select(), whose refresh() looks the outline up to show it.
    waves_[id] = std::move(w);
    select(id);
    ctx_.toast(q(import_toast(o.transcription.stats)), ToastKind::Ok);
  } else if (current && o.kind == AudioJobOutcome::Kind::generated) {
    const std::string id = make_id("au");
    ctx_.apply(QStringLiteral("AI 生成音频"), [&](ProjectDocument& doc) {
      AudioRecord r = generated_audio(doc, kind, o.music.music);
      r.id = id;
      add_audio(doc, r);
    });
    select(id);
    ctx_.toast(o.music.source == "model" ? QStringLiteral("AI 已生成，按 ▶ 试听")
                                         : QStringLiteral("已用本地乐理引擎生成（未接模型也能用）"),
               ToastKind::Ok);
  }
  // select() has refreshed after a success, but the other endings need this to hide the busy row.
  // busy() is already false, because AudioJobs clears its running flag before it emits finished.
  refresh();
  emit jobFinished();
}

// The id is copied first because selected_ changes below. A preview of this record is stopped
// before the record goes away; one of another record plays on.
void AudioPane::deleteSelected() {
  const std::string id = selected_;
  if (id.empty()) return;
  if (preview_->playingId() == id) preview_->stop();
  const std::string scene = ctx_.currentSceneId();
  ctx_.apply(QStringLiteral("删除音频"), [&](ProjectDocument& doc) { delete_audio(doc, id, scene); });
  waves_.erase(id);
  const ProjectDocument& doc = ctx_.document();
  selected_ = first_of_kind(doc, kind_);
  if (selected_.empty() && !doc.assets.audio.empty()) selected_ = doc.assets.audio.front()->id;
  refresh();
}

// The hook makes the change itself. A chosen song is also opened in the inspector, and the final
// refresh() sets the list back to what the document holds, also after the silent entry was chosen.
void AudioPane::chooseSceneMusic(const std::string& audioId) {
  if (hooks_.setSceneMusic) hooks_.setSceneMusic(audioId);
  if (!audioId.empty()) select(audioId);
  refresh();
}

void AudioPane::togglePreview() {
  const AudioRecord* r = find_audio(ctx_.document(), selected_);
  if (!r) return;
  if (!preview_->toggle(*r))
    ctx_.toast(QStringLiteral("当前环境不支持音频播放（需要 WebAudio）"), ToastKind::Error);
}

// Hiding the pane also hides its play button, so the preview is given up here. A running import or
// generation is not cancelled and still delivers its result.
void AudioPane::hideEvent(QHideEvent* event) {
  preview_->dispose();
  QWidget::hideEvent(event);
}

}  // namespace tw::editor
