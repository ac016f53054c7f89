// The FFmpeg decoder on real files made here with sox and ffmpeg: a scale comes back as notes
// through every container and codec we read, and hostile files end in a message or a sane
// result, never a crash, a hang or a request to the network.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/audio/transcribe.h"
#include "core/util/user_error.h"
#include "platform/ffmpeg_decoder.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tilwick-audio-XXXXXX").string();
    dir = fs::path(::mkdtemp(pattern.data()));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  void sh(const std::string& command) const {
    const std::string full = "cd '" + dir.string() + "' && " + command + " </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(full.c_str()), 0) << command;
  }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return file(name);
  }
  AudioSamples decode(const std::string& name, const DecodeControl& control = {}) {
    return decoder->decode(file(name), control);
  }
  // The message of the UserError decoding throws ("" when it decodes).
  std::string failure(const std::string& name) {
    try {
      decode(name);
    } catch (const UserError& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir;
  std::unique_ptr<AudioDecoder> decoder = platform::make_ffmpeg_decoder();
};

// C major from C4 to C5, an eighth of a second (one step at 120 BPM) each.
const char* kScale =
    "sox -D -n -r {rate} -c {ch} scale.wav synth 0.125 sine 261.63 : synth 0.125 sine 293.66 : "
    "synth 0.125 sine 329.63 : synth 0.125 sine 349.23 : synth 0.125 sine 392.00 : "
    "synth 0.125 sine 440.00 : synth 0.125 sine 493.88 : synth 0.125 sine 523.25 vol 0.5";

std::string fill(std::string text, const std::string& rate, const std::string& ch) {
  text.replace(text.find("{rate}"), 6, rate);
  text.replace(text.find("{ch}"), 4, ch);
  return text;
}

TEST_F(AudioFiles, AScaleThroughEveryFormat) {
  struct Case {
    const char* file;
    const char* encode;  // ffmpeg arguments after -i scale.wav
    const char* rate;
    const char* channels;
  };
  const Case cases[] = {
      {"scale.wav", nullptr, "44100", "1"},
      {"scale.mp3", "-c:a libmp3lame -b:a 192k", "44100", "2"},
      {"scale.m4a", "-c:a aac -b:a 192k", "48000", "2"},
      {"scale.mp4", "-c:a aac -b:a 160k", "44100", "1"},
      {"scale.m4a", "-c:a alac", "44100", "2"},
      {"scale.ogg", "-c:a libvorbis -q:a 6", "48000", "2"},
      {"scale.opus.ogg", "-c:a libopus -b:a 128k", "48000", "1"},
      {"scale.flac", "-c:a flac", "48000", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + (c.encode ? c.encode : "") + " " + c.rate + " Hz x" +
                 c.channels);
    sh(fill(kScale, c.rate, c.channels));
    if (c.encode) sh(std::string("ffmpeg -y -i scale.wav ") + c.encode + " " + c.file);
    AudioSamples a = decode(c.file);
    EXPECT_EQ(a.sample_rate, std::atof(c.rate));
    EXPECT_EQ(a.channels, std::atoi(c.channels));
    EXPECT_NEAR(a.seconds, 1.0, 0.08);
    TranscribeOptions o;
    o.tempo_hint = 120;
    Transcription t = transcribe_audio(a, o);
    EXPECT_EQ(t.tracks.p1, "C4:1 D4:1 E4:1 F4:1 G4:1 A4:1 B4:1 C5:1");
    EXPECT_EQ(t.tracks.tri, "C2:4 G2:4");
  }
}

TEST_F(AudioFiles, StereoIsTheAverageOfItsChannels) {
  // Left a tone, right its negative: the mix is silence.
  sh("sox -D -n -r 44100 l.wav synth 0.5 sine 440 vol 0.5");
  sh("sox -D l.wav r.wav vol -1");
  sh("sox -D -M l.wav r.wav lr.wav");
  AudioSamples a = decode("lr.wav");
  EXPECT_EQ(a.channels, 2);
  ASSERT_EQ(a.mono.size(), 22050u);
  float peak = 0;
  for (float s : a.mono) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 1e-3f);
}

TEST_F(AudioFiles, ReportsProgressAndStopsWhenCancelled) {
  sh("sox -D -n -r 44100 long.wav synth 20 sine 440 vol 0.3");
  std::vector<double> seen;
  DecodeControl control;
  control.progress = [&](double p) { seen.push_back(p); };
  AudioSamples a = decode("long.wav", control);
  EXPECT_EQ(a.mono.size(), 20u * 44100);
  ASSERT_GE(seen.size(), 10u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.0);

  std::atomic<bool> cancel{false};
  DecodeControl cancelling;
  cancelling.cancel = &cancel;
  cancelling.progress = [&](double p) {
    if (p > 0.3) cancel = true;
  };
  EXPECT_THROW(decode("long.wav", cancelling), JobCancelled);
}

TEST_F(AudioFiles, MessagesForWhatCannotOrMayNotBeRead) {
  const std::string unsupported = "格式不受支持";
  sh("sox -D -n -r 44100 real.wav synth 0.5 sine 440");
  // A concat list naming a real local file, and an unknown extension do not change anything.
  write("list.mp3", "ffconcat version 1.0\nfile '" + file("real.wav") + "'\n");
  EXPECT_EQ(failure("list.mp3"), "解码失败（list.mp3）：" + unsupported);
  write("empty.wav", "");
  EXPECT_EQ(failure("empty.wav"), "解码失败（empty.wav）：" + unsupported);
  sh("sox -D -n -r 500 low.wav synth 1 sine 100");
  EXPECT_EQ(failure("low.wav"), "解码失败（low.wav）：" + unsupported);
  // A video without sound has no audio stream.
  sh("ffmpeg -y -f lavfi -i color=c=red:s=32x32:d=0.2 -c:v mpeg4 silent.mp4");
  EXPECT_EQ(failure("silent.mp4"), "解码失败（silent.mp4）：" + unsupported);
  // A file that will not open carries the system's text.
  EXPECT_EQ(failure("missing.wav"), std::string("解码失败（missing.wav）：") + std::strerror(ENOENT));
}

TEST_F(AudioFiles, APlaylistNamedMp3NeverReachesTheNetwork) {
  // A real HTTP server on 127.0.0.1 that logs every request it sees.
  sh("sox -D -n -r 44100 seg.wav synth 1 sine 440");
  write("serve.py",
        "import http.server, socketserver, sys\n"
        "class H(http.server.SimpleHTTPRequestHandler):\n"
        "    def log_message(self, fmt, *args):\n"
        "        open('requests.log', 'a').write(self.path + '\\n')\n"
        "s = socketserver.TCPServer(('127.0.0.1', 0), H)\n"
        "open('port.part', 'w').write(str(s.server_address[1]))\n"
        "import os; os.rename('port.part', 'port')\n"
        "s.serve_forever()\n");
  // Stopped on every way out of this test (an assertion that returns early included).
  test::ChildProcess server({"python3", "serve.py"}, dir.string());
  std::string port;
  const bool listening = test::wait_until([&] {
    std::ifstream in(dir / "port");
    std::getline(in, port);
    return !port.empty() || !server.running();
  });
  ASSERT_TRUE(listening && !port.empty()) << "the local server did not start";
  const std::string base = "http://127.0.0.1:" + port;
  write("song.mp3", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + base +
                        "/seg.wav\n#EXT-X-ENDLIST\n");
  write("ref.mp3", "#EXTM3U\n#EXTINF:1,\n" + base + "/seg.wav\n");
  EXPECT_EQ(failure("song.mp3"), "解码失败（song.mp3）：格式不受支持");
  EXPECT_EQ(failure("ref.mp3"), "解码失败（ref.mp3）：格式不受支持");
  // Named as a playlist, FFmpeg's own probe would follow it: only our whitelist refuses it.
  write("list.m3u8",
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + base + "/seg.wav\n#EXT-X-ENDLIST\n");
  EXPECT_EQ(failure("list.m3u8"), "解码失败（list.m3u8）：格式不受支持");
  // Nor may one read another local file.
  write("local.m3u8",
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + file("seg.wav") + "\n#EXT-X-ENDLIST\n");
  EXPECT_EQ(failure("local.m3u8"), "解码失败（local.m3u8）：格式不受支持");
  // The server answers a request of ours, so anything earlier would be in its log by now.
  write("sentinel", "ok");
  sh("python3 -c \"import urllib.request; urllib.request.urlopen('" + base + "/sentinel').read()\"");
  std::ifstream log(dir / "requests.log");
  std::string requests((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(requests, "/sentinel\n");
}

TEST_F(AudioFiles, HostileContentGivesASaneResult) {
  // A float WAV of NaNs decodes as silence; one claiming 822 MHz (found by fuzzing: ten minutes
  // of it would be 2 TB) decodes within the sample cap.
  for (const std::uint32_t rate : {44100u, 822091584u}) {
    const std::uint32_t n = 8000;
    std::string wav = "RIFF";
    auto u32 = [&](std::uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + n * 4);
    wav += "WAVEfmt ";
    u32(16);
    u16(3);  // IEEE float
    u16(1);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(32);
    wav += "data";
    u32(n * 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (std::uint32_t i = 0; i < n; ++i) wav.append(reinterpret_cast<const char*>(&nan), 4);
    write("nan.wav", wav);
    AudioSamples a = decode("nan.wav");
    ASSERT_EQ(a.mono.size(), n);
    for (float s : a.mono) ASSERT_EQ(s, 0.0f);
    EXPECT_LE(a.mono.capacity(), platform::kMaxDecodeSamples);
    EXPECT_EQ(transcribe_audio(a).stats.notes, 0);
  }
  // Truncated and random files: a message or samples, nothing else.
  sh(fill(kScale, "44100", "2"));
  sh("ffmpeg -y -i scale.wav -c:a libmp3lame scale.mp3");
  sh("ffmpeg -y -i scale.wav -c:a aac scale.m4a");
  sh("ffmpeg -y -i scale.wav -c:a flac scale.flac");
  std::mt19937 rng(99);
  for (const char* name : {"scale.mp3", "scale.m4a", "scale.flac", "scale.wav"}) {
    std::ifstream in(dir / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (double cut : {0.5, 0.1, 0.01}) {
      write("cut", bytes.substr(0, static_cast<std::size_t>(bytes.size() * cut)));
      try {
        AudioSamples a = decode("cut");
        transcribe_audio(a);
      } catch (const UserError&) {
      }
    }
    std::string noisy = bytes;
    for (int k = 0; k < 200; ++k) noisy[rng() % noisy.size()] = static_cast<char>(rng());
    write("noisy", noisy);
    try {
      transcribe_audio(decode("noisy"));
    } catch (const UserError&) {
    }
  }
  std::string random(65536, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  write("random.mp3", random);
  try {
    transcribe_audio(decode("random.mp3"));
  } catch (const UserError&) {
  }
}

TEST_F(AudioFiles, TwoHoursOfSilenceStopAfterTenMinutes) {
  sh("sox -D -n -r 1000 -b 16 -c 2 long.flac trim 0 7200");
  AudioSamples a = decode("long.flac");
  EXPECT_EQ(a.mono.size(), 600u * 1000);  // mixed to mono and cut at 600 s
  EXPECT_LE(a.mono.capacity(), 600u * 1000 + 8192);
  EXPECT_DOUBLE_EQ(a.seconds, 7200);
  EXPECT_EQ(transcribe_audio(a).stats.seconds, 7200);
}

}  // namespace
}  // namespace tw
