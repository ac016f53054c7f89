#pragma once
// The properties of the selected sound: name, tempo, loop, length, the track texts, the pulse
// voice's duty and volume, and the preview button. Every field is one undoable gesture.
#include <QWidget>
#include <array>
#include <string>

#include "core/model/document.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace tw::editor {
class EditorContext;
class WaveformView;

class AudioInspector : public QWidget {
  Q_OBJECT
 public:
  AudioInspector(EditorContext& ctx, QWidget* parent = nullptr);
  // Shows the record's values (fields being typed in keep the user's text).
  void showRecord(const AudioRecord& record);
  void setPlaying(bool playing);
  WaveformView* waveform() const { return wave_; }

  // The widgets, for tests.
  QLineEdit* nameField() const { return name_; }
  QSlider* tempoSlider() const { return tempo_; }
  QCheckBox* loopBox() const { return loop_; }
  QComboBox* dutyChoice() const { return duty_; }
  QSlider* volumeSlider() const { return volume_; }
  QPlainTextEdit* trackField(int track) const { return tracks_[std::size_t(track)]; }
  QPushButton* playButton() const { return play_; }
  QLabel* lengthLabel() const { return length_; }

 signals:
  void playRequested();
  void trackEdited();

 private:
  void edit(const QString& label, const std::function<void(AudioRecord&)>& change);
  EditorContext& ctx_;
  std::string id_, kind_;
  QLabel* head_;
  QLabel* duration_;
  QLineEdit* name_;
  QSlider* tempo_;
  QLabel* tempoValue_;
  QCheckBox* loop_;
  QLabel* length_;
  std::array<QWidget*, 4> trackRows_{};
  std::array<QPlainTextEdit*, 4> tracks_{};
  QLabel* sfxNote_;
  QComboBox* duty_;
  QSlider* volume_;
  QPushButton* play_;
  WaveformView* wave_;
};
}  // namespace tw::editor
