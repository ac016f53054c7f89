/*
 * A property form for one audio record that writes each user change straight into the project
 * document. showRecord() loads a record into the controls and remembers its id; from then on the
 * control handlers go through edit(), which applies a change to the record with that id. Loading
 * blocks the controls' signals, so that showing a record does not count as editing it. Playback is
 * only requested by signal, and setPlaying() reports its state back to the button.
 */
#include "editor/audio/audio_inspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "core/audio/audio_edits.h"
#include "core/audio/notation.h"
#include "core/audio/tempo.h"
#include "core/model/audio_record.h"
#include "core/util/jsnum.h"
#include "editor/audio/field_gesture.h"
#include "editor/audio/waveform_view.h"
#include "editor/resources/pane_parts.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// The index order is that of the form's rows: 0 and 1 are p1 and p2, 2 is tri, and anything else
// is drum. The constructor and showRecord() rely on it.
std::string& track_text(AudioTracks& t, int i) {
  switch (i) {
    case 0:
      return t.p1;
    case 1:
      return t.p2;
    case 2:
      return t.tri;
    default:
      return t.drum;
  }
}
const std::string& track_text(const AudioTracks& t, int i) {
  // The cast only reuses the mapping above; nothing is written, and the result is const again.
  return track_text(const_cast<AudioTracks&>(t), i);
}

// Puts widgets side by side in a new container, which becomes their parent. The widget at index
// stretchAt takes the spare width: with 1, the slider between a caption and a value grows. The
// default of -1 matches no widget.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchAt = -1) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  int i = 0;
  for (QWidget* x : widgets) h->addWidget(x, i++ == stretchAt ? 1 : 0);
  return w;
}

// Scrolling the page over a slider or a choice must not change it: the wheel only acts on the
// control that has the focus, otherwise it scrolls the page.
class WheelOnlyWhenFocused : public QObject {
 public:
  using QObject::QObject;
  static void attach(QWidget* w) {
    // Strong focus leaves out focus by wheel; otherwise the first turn of the wheel would focus
    // the control and then change it.
    w->setFocusPolicy(Qt::StrongFocus);
    // The filter is a child of the widget it watches and is deleted with it.
    w->installEventFilter(new WheelOnlyWhenFocused(w));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() != QEvent::Wheel || w->hasFocus() || !w->parentWidget()) return false;
    // Handing the event to the parent lets the page scroll, and returning true keeps the control
    // from seeing it.
    QCoreApplication::sendEvent(w->parentWidget(), event);
    return true;
  }
};

}  // namespace

AudioInspector::AudioInspector(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("twAudioInspector"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 6, 0, 0);
  head_ = heading(QString(), this);
  duration_ = hintLabel(QString(), this);
  duration_->setWordWrap(false);
  v->addWidget(row(this, {head_, duration_}, 0));

  v->addWidget(new QLabel(QStringLiteral("名称"), this));
  name_ = new QLineEdit(this);
  v->addWidget(name_);
  FieldGesture::onFocus(name_, ctx_, QStringLiteral("音频名称"));
  // textEdited fires for typing only, not for setText(). The name is stored trimmed while the
  // field keeps what was typed.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    edit(QStringLiteral("音频名称"), [text](AudioRecord& r) { r.name = js::trim(text.toStdString()); });
  });

  tempo_ = new QSlider(Qt::Horizontal, this);
  tempo_->setSingleStep(1);
  tempoValue_ = new QLabel(this);
  v->addWidget(row(this, {new QLabel(QStringLiteral("速度"), this), tempo_, tempoValue_}, 1));
  FieldGesture::onPress(tempo_, ctx_, QStringLiteral("音频速度"));
  WheelOnlyWhenFocused::attach(tempo_);
  connect(tempo_, &QSlider::valueChanged, this, [this](int value) {
    edit(QStringLiteral("音频速度"), [value](AudioRecord& r) { r.bpm = value; });
  });

  loop_ = new QCheckBox(QStringLiteral("循环播放（关卡音乐一般要开）"), this);
  v->addWidget(loop_);
  connect(loop_, &QCheckBox::toggled, this,
          [this](bool on) { edit(QStringLiteral("循环播放"), [on](AudioRecord& r) { r.loop = on; }); });

  length_ = new QLabel(this);
  length_->setWordWrap(true);
  v->addWidget(length_);

  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int i = 0; i < 4; ++i) {
    // One index ties together the track's description, its text in the record, its row and its
    // editor, so the order of audio_tracks() has to agree with track_text().
    const AudioTrackInfo& info = audio_tracks()[std::size_t(i)];
    auto* box = new QWidget(this);
    auto* bv = new QVBoxLayout(box);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(2);
    auto* tag = new QLabel(
        QStringLiteral("%1 %2").arg(QString::fromUtf8(info.glyph), QString::fromUtf8(info.label)), box);
    tag->setToolTip(QString::fromUtf8(info.hint));
    bv->addWidget(tag);
    auto* text = new QPlainTextEdit(box);
    text->setObjectName(QStringLiteral("twTrack_") + QString::fromUtf8(info.id));
    text->setFont(mono);
    text->setTabChangesFocus(true);
    text->setPlaceholderText(i == 3 ? QStringLiteral("K:4 H:4 S:4 H:4")
                                    : QStringLiteral("C4:2 E4:2 G4:4 R:4"));
    bv->addWidget(text);
    FieldGesture::onFocus(text, ctx_, QStringLiteral("编辑音轨"));
    // textChanged also fires when the text is set by code, which is why showRecord() blocks it.
    // trackEdited goes out before the record is changed.
    connect(text, &QPlainTextEdit::textChanged, this, [this, i, text] {
      emit trackEdited();
      const std::string value = text->toPlainText().toStdString();
      edit(QStringLiteral("编辑音轨"), [i, value](AudioRecord& r) { track_text(r.tracks, i) = value; });
    });
    trackRows_[std::size_t(i)] = box;
    tracks_[std::size_t(i)] = text;
    v->addWidget(box);
  }
  sfxNote_ = hintLabel(
      QStringLiteral("音效只用「主旋律 + 打击」两条通道（播放时会临时抢走方波 2 与噪声，BGM 自动让位）。"),
      this);
  v->addWidget(sfxNote_);
  auto* notation = hintLabel(
      QStringLiteral(
          "记谱： <code>C4:2</code> = 2 步，1 步 = 十六分音符； <code>R</code> 休止、 <code>-</code> 延音； "
          "打击写 <code>K</code> / <code>S</code> / <code>H</code>。"),
      this);
  notation->setTextFormat(Qt::RichText);
  v->addWidget(notation);

  v->addWidget(heading(QStringLiteral("音色"), this));
  duty_ = new QComboBox(this);
  for (const char* d : {"12.5%", "25%", "50%", "75%"}) duty_->addItem(QString::fromUtf8(d));
  v->addWidget(row(this, {new QLabel(QStringLiteral("占空比"), this), duty_}, 1));
  // The record stores the position in the list, not the percentage: choosing 50% writes 2.
  // Reordering the items would change what stored records mean.
  connect(duty_, &QComboBox::activated, this, [this](int index) {
    edit(QStringLiteral("占空比"), [index](AudioRecord& r) { r.duty1 = index; });
  });
  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setRange(0, 15);
  v->addWidget(row(this, {new QLabel(QStringLiteral("音量"), this), volume_}, 1));
  FieldGesture::onPress(volume_, ctx_, QStringLiteral("音量"));
  WheelOnlyWhenFocused::attach(volume_);
  WheelOnlyWhenFocused::attach(duty_);
  connect(volume_, &QSlider::valueChanged, this,
          [this](int value) { edit(QStringLiteral("音量"), [value](AudioRecord& r) { r.vol1 = value; }); });

  play_ = new QPushButton(QStringLiteral("试听"), this);
  play_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  play_->setObjectName(QStringLiteral("twAudioPlay"));
  connect(play_, &QPushButton::clicked, this, &AudioInspector::playRequested);
  v->addWidget(play_);

  wave_ = new WaveformView(this);
  wave_->hide();
  v->addWidget(wave_);
}

// The one way from the controls to the document. Until showRecord() has supplied an id, changes
// are dropped.
void AudioInspector::edit(const QString& label, const std::function<void(AudioRecord&)>& change) {
  if (id_.empty()) return;
  // A copy keeps the target fixed even if id_ changes while the edit is being applied.
  const std::string id = id_;
  ctx_.apply(label, [&](ProjectDocument& doc) { update_audio(doc, id, change); });
}

void AudioInspector::showRecord(const AudioRecord& r) {
  const bool sfx = is_sfx(r.kind);
  // Compared before id_ is overwritten; afterwards the two would be equal.
  const bool other = r.id != id_;
  id_ = r.id;
  kind_ = r.kind;
  head_->setText(sfx ? QStringLiteral("音效属性") : QStringLiteral("音乐属性"));
  duration_->setText(q(duration_label(r)));
  // A focused field is left alone while the same record is refreshed. Typing "Boss " stores
  // "Boss", and writing that back would swallow the space before the next word. A different record
  // replaces the text even under the cursor.
  if (other || !name_->hasFocus()) {
    if (name_->text() != q(r.name)) {
      QSignalBlocker b(name_);
      name_->setText(q(r.name));
    }
  }
  {
    // Changing the range can itself move the value. Going from a sound effect at 250 to music
    // clamps the slider to 200, and without the blocker that 200 would be written into the newly
    // shown record.
    QSignalBlocker b(tempo_);
    tempo_->setRange(sfx ? 40 : 50, sfx ? 300 : 200);
    tempo_->setValue(int(js::round_half(r.bpm)));
  }
  // Shows the record's own tempo, which can differ from the slider where that has been rounded or
  // clamped.
  tempoValue_->setText(QStringLiteral("%1 BPM").arg(q(js::format_number(r.bpm))));
  loop_->setVisible(!sfx);
  {
    QSignalBlocker b(loop_);
    loop_->setChecked(r.loop);
  }
  // Exactly at the limit there is no warning; one step more adds it.
  const int steps = song_length(r), limit = step_limit(r.kind);
  length_->setText(QStringLiteral("通道 · %1 步").arg(steps) +
                   (steps > limit ? QStringLiteral("（超出上限 %1，导出会截断）").arg(limit) : QString()));
  const QFontMetrics fm(tracks_[0]->font());
  for (int i = 0; i < 4; ++i) {
    // Sound effects show only the first and last tracks. The hidden ones are still loaded below,
    // so their text is kept.
    const bool shown = !sfx || i == 0 || i == 3;
    trackRows_[std::size_t(i)]->setVisible(shown);
    QPlainTextEdit* t = tracks_[std::size_t(i)];
    // With a line spacing of 16 pixels this gives 30 for a sound effect and 46 for music.
    t->setFixedHeight(fm.lineSpacing() * (sfx ? 1 : 2) + 14);
    // Equal text is not set again, since setPlainText() would reset the cursor and the undo
    // history.
    if ((other || !t->hasFocus()) && t->toPlainText() != q(track_text(r.tracks, i))) {
      QSignalBlocker b(t);
      t->setPlainText(q(track_text(r.tracks, i)));
    }
  }
  sfxNote_->setVisible(sfx);
  {
    QSignalBlocker b(duty_);
    // A stored value outside the list, such as 5, shows as the last choice; the record itself is
    // not changed.
    duty_->setCurrentIndex(std::clamp(r.duty1, 0, 3));
  }
  {
    QSignalBlocker b(volume_);
    volume_->setValue(r.vol1);
  }
}

// Changes only the button's look. A click emits the same playRequested in both states, so the
// receiver has to tell start from stop.
void AudioInspector::setPlaying(bool playing) {
  play_->setText(playing ? QStringLiteral("停止") : QStringLiteral("试听"));
  play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
}

}  // namespace tw::editor
