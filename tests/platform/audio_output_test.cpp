// The system audio output. Test machines usually have no sound device: then opening gives
// nothing and the preview refuses to play without crashing or hanging. Where a device exists,
// the clock must advance with the samples the device takes.
#include "platform/audio_output.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

#include "core/audio/compiled_song.h"
#include "core/audio/preview_synth.h"

namespace tw {
namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "audio_output_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* instance =
      QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
  return *static_cast<QCoreApplication*>(instance);
}

CompiledSong one_note() {
  CompiledSong s;
  s.rows = {{35, 0, 0, 0}};
  s.steps = 1;
  return s;
}

TEST(SystemAudioOutput, WithoutApplicationObjectThereIsNoOutput) {
  if (QCoreApplication::instance()) GTEST_SKIP() << "an application object already exists";
  EXPECT_EQ(open_system_audio_output(), nullptr);
}

TEST(SystemAudioOutput, PreviewUsesDeviceOrRefusesCleanly) {
  app();
  const bool has_device = !QMediaDevices::defaultAudioOutput().isNull();
  PreviewSynth synth(system_audio_opener());
  CompiledSong song = one_note();
  if (!has_device) {
    EXPECT_EQ(synth.ensure(), nullptr);
    EXPECT_FALSE(synth.startBgm(song));
    EXPECT_FALSE(synth.playSfx(song));
    EXPECT_EQ(synth.tick(), std::nullopt);
    synth.setVolume(0.8);
    synth.setMuted(true);
    synth.dispose();
    EXPECT_FALSE(synth.playing());
    return;
  }
  ASSERT_TRUE(synth.startBgm(song));
  AudioOutput* out = synth.ensure();
  ASSERT_NE(out, nullptr);
  EXPECT_GT(out->sample_rate(), 0);
  QElapsedTimer timer;
  timer.start();
  while (out->current_time() < 0.1 && timer.elapsed() < 3000) {
    synth.tick();
    QCoreApplication::processEvents();
    QThread::msleep(16);
  }
  EXPECT_GE(out->current_time(), 0.1) << "the device did not take samples";
  synth.dispose();
  EXPECT_FALSE(synth.has_output());
}

}  // namespace
}  // namespace tw
