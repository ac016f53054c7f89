/*
 * Decodes an audio file to mono float samples through FFmpeg, held to fixed lists of formats and
 * codecs. The decoder opens the file itself and feeds the demuxer through callbacks; packets of
 * the first audio stream go to the codec, and its frames pass through a resampler before their
 * channels are averaged. Setup failures surface as UserError and cancelling as JobCancelled, while
 * a packet the codec rejects is passed over. Logging is shared by the whole process: one callback
 * forwards lines to the current sink.
 */
#include "platform/ffmpeg_decoder.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "core/util/user_error.h"

namespace tw::platform {
namespace {

// These are FFmpeg's demuxer names; "mov" also takes in MP4 and M4A files.
constexpr const char* kFormats = "wav,mp3,mov,ogg,flac";
constexpr const char* kDecoders =
    "pcm_s8,pcm_u8,pcm_s16le,pcm_s16be,pcm_u16le,pcm_u16be,pcm_s24le,pcm_s24be,pcm_u24le,pcm_u24be,"
    "pcm_s32le,pcm_s32be,pcm_u32le,pcm_u32be,pcm_s64le,pcm_s64be,pcm_f16le,pcm_f24le,pcm_f32le,"
    "pcm_f32be,pcm_f64le,pcm_f64be,pcm_alaw,pcm_mulaw,pcm_s24daud,"
    "mp3,mp3float,aac,aac_fixed,alac,vorbis,libvorbis,opus,libopus,flac";

// Atomic because FFmpeg may log from one thread while another replaces the sink.
std::atomic<FfmpegLogSink> g_sink{nullptr};

// Higher levels are more verbose, so anything above info is dropped before it is formatted. Lines
// are cut to fit the buffer, which is valid only during the call, so a sink that keeps the text
// must copy it.
void log_callback(void* avcl, int level, const char* fmt, va_list vl) {
  FfmpegLogSink sink = g_sink.load();
  if (!sink || level > AV_LOG_INFO) return;
  char line[1024];
  int prefix = 1;
  av_log_format_line2(avcl, level, fmt, vl, line, sizeof line, &prefix);
  sink(level, line);
}

void install_log_callback() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_callback(log_callback); });
}

// Our opened file, read by FFmpeg through callbacks.
struct FileSource {
  std::FILE* file = nullptr;
  std::int64_t size = 0;
  ~FileSource() {
    if (file) std::fclose(file);
  }
};

int read_packet(void* opaque, std::uint8_t* buf, int size) {
  auto* src = static_cast<FileSource*>(opaque);
  const std::size_t n = std::fread(buf, 1, static_cast<std::size_t>(size), src->file);
  // The end of the file has to be reported as AVERROR_EOF and not as 0. A short read is fine and
  // returns the bytes it got.
  if (n == 0) return std::ferror(src->file) ? AVERROR(EIO) : AVERROR_EOF;
  return static_cast<int>(n);
}

std::int64_t seek_file(void* opaque, std::int64_t offset, int whence) {
  auto* src = static_cast<FileSource*>(opaque);
  // With this flag FFmpeg asks for the file's size and wants no move. The force flag is stripped
  // below because fseeko knows only the plain whence values.
  if (whence & AVSEEK_SIZE) return src->size;
  whence &= ~AVSEEK_FORCE;
  if (fseeko(src->file, static_cast<off_t>(offset), whence) != 0) return AVERROR(errno);
  return ftello(src->file);
}

// A container can name other files to load. Refusing each such request keeps decoding to the one
// file that was opened.
int refuse_nested_open(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

// Holds each FFmpeg object as soon as it exists, so that any throw in decode releases what was
// made so far.
struct Resources {
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVDictionary* options = nullptr;
  ~Resources() {
    av_dict_free(&options);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    // The demuxer closes before its I/O context, which it may still use. With custom I/O, closing
    // leaves that context to us.
    if (format) avformat_close_input(&format);
    if (io) {
      // Freed through the context because FFmpeg may have replaced the buffer that was first
      // passed in.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
};

class FfmpegDecoder final : public AudioDecoder {
 public:
  AudioSamples decode(const std::string& path, const DecodeControl& control) override {
    install_log_callback();
    auto unsupported = [&] { return UserError(decode_failure(path, kUnsupportedFormat)); };

    // Declared before Resources and therefore destroyed after it: the callbacks keep a pointer to
    // src for as long as the demuxer lives.
    FileSource src;
    src.file = std::fopen(path.c_str(), "rb");
    if (!src.file) throw UserError(decode_failure(path, std::strerror(errno)));
    // If the end cannot be reached, size stays 0 and the loop below reports no progress.
    if (fseeko(src.file, 0, SEEK_END) == 0) src.size = ftello(src.file);
    std::rewind(src.file);

    Resources r;
    constexpr int kBuffer = 32768;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    if (!buffer) throw unsupported();
    r.io = avio_alloc_context(buffer, kBuffer, 0, &src, read_packet, nullptr, seek_file);
    if (!r.io) {
      // Only on failure is the buffer still ours; otherwise the I/O context has taken it over.
      av_free(buffer);
      throw unsupported();
    }
    r.format = avformat_alloc_context();
    if (!r.format) throw unsupported();
    r.format->pb = r.io;
    r.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    r.format->io_open = refuse_nested_open;
    av_dict_set(&r.options, "format_whitelist", kFormats, 0);
    av_dict_set(&r.options, "codec_whitelist", kDecoders, 0);
    av_dict_set(&r.options, "protocol_whitelist", "none", 0);
    if (avformat_open_input(&r.format, "", nullptr, &r.options) < 0) {
      r.format = nullptr;  // freed by FFmpeg on failure
      throw unsupported();
    }
    // Opening leaves the options it did not use in the dictionary. They are dropped here, and the
    // same field is filled afresh for the codec.
    av_dict_free(&r.options);
    if (avformat_find_stream_info(r.format, nullptr) < 0) throw unsupported();

    int index = -1;
    for (unsigned i = 0; i < r.format->nb_streams; ++i) {
      if (r.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
        index = static_cast<int>(i);
        break;
      }
    }
    if (index < 0) throw unsupported();
    AVStream* stream = r.format->streams[index];
    const AVCodecParameters* par = stream->codecpar;
    const int rate = par->sample_rate;
    const int channels = par->ch_layout.nb_channels;
    // rate is a divisor further down, and a stream without channels could not be averaged.
    if (rate < 1000 || channels < 1) throw unsupported();

    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) throw unsupported();
    r.codec = avcodec_alloc_context3(codec);
    if (!r.codec || avcodec_parameters_to_context(r.codec, par) < 0) throw unsupported();
    av_dict_set(&r.options, "codec_whitelist", kDecoders, 0);
    if (avcodec_open2(r.codec, codec, &r.options) < 0) throw unsupported();
    r.packet = av_packet_alloc();
    r.frame = av_frame_alloc();
    if (!r.packet || !r.frame) throw unsupported();

    AudioSamples out;
    out.sample_rate = rate;
    out.channels = channels;
    // The limit counts mono samples, so the number of channels does not change how much of a file
    // is kept. Whichever of the two bounds is smaller applies.
    const std::size_t cap = std::min(kMaxDecodeSamples, static_cast<std::size_t>(kMaxDecodeSeconds * rate));
    bool capped = false;

    // The resampler turns any frame into interleaved float at the stream's rate; it is set up
    // again whenever a frame arrives in another shape.
    AVChannelLayout swr_layout{};
    int swr_format = -1, swr_rate = 0;
    std::vector<float> interleaved;
    // Appends one frame to out.mono. A frame with an unusable shape, or one the resampler cannot
    // handle, is left out and decoding carries on.
    auto take_frame = [&]() {
      const AVFrame* f = r.frame;
      const int ch = f->ch_layout.nb_channels;
      if (ch < 1 || f->sample_rate < 1000 || f->nb_samples <= 0) return;
      if (!r.swr || f->format != swr_format || f->sample_rate != swr_rate ||
          av_channel_layout_compare(&f->ch_layout, &swr_layout) != 0) {
        swr_free(&r.swr);
        av_channel_layout_uninit(&swr_layout);
        if (av_channel_layout_copy(&swr_layout, &f->ch_layout) < 0) return;
        swr_format = f->format;
        swr_rate = f->sample_rate;
        // Input and output share one layout, so only the sample format and rate change here and
        // the mixing is left to the loop below. A 22050 Hz frame in a 44100 Hz stream comes out
        // about twice as long.
        if (swr_alloc_set_opts2(&r.swr, &swr_layout, AV_SAMPLE_FMT_FLT, rate, &swr_layout,
                                static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr) < 0 ||
            swr_init(r.swr) < 0) {
          swr_free(&r.swr);
          return;
        }
      }
      // This is an upper bound that includes samples the resampler still holds; got is the real
      // count.
      const int room = swr_get_out_samples(r.swr, f->nb_samples);
      if (room <= 0) return;
      interleaved.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(ch));
      auto* dst = reinterpret_cast<std::uint8_t*>(interleaved.data());
      const int got =
          swr_convert(r.swr, &dst, room, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
      if (got <= 0) return;
      for (int i = 0; i < got && out.mono.size() < cap; ++i) {
        double sum = 0;
        for (int c = 0; c < ch; ++c) {
          const float s = interleaved[static_cast<std::size_t>(i) * ch + c];
          // A NaN or infinite sample counts as silence but still takes part in the average: 0.5
          // and NaN in stereo give 0.25.
          if (std::isfinite(s)) sum += s;
        }
        out.mono.push_back(static_cast<float>(sum / ch));
      }
      if (out.mono.size() >= cap) capped = true;
    };
    auto drain = [&]() {
      // One packet can yield several frames or none, so this reads until the codec has no more to
      // give.
      while (!capped && avcodec_receive_frame(r.codec, r.frame) >= 0) {
        take_frame();
        av_frame_unref(r.frame);
      }
    };

    {
      // The length is only an estimate used to avoid regrowing the vector. Limiting it to cap
      // keeps a wrong duration in the file from reserving too much.
      double estimate = 0;
      if (r.format->duration > 0) estimate = static_cast<double>(r.format->duration) / AV_TIME_BASE;
      if (estimate > 0 && std::isfinite(estimate))
        out.mono.reserve(std::min(cap, static_cast<std::size_t>(estimate * rate) + 4096));
    }
    // Starting at -1 lets the first report through even at 0; after that the position must advance
    // by at least one percent.
    double reported = -1;
    while (!capped) {
      // Checked once per packet, so cancelling takes effect between packets.
      if (control.cancelled()) throw JobCancelled();
      const int rc = av_read_frame(r.format, r.packet);
      // The end of the file and a read error both stop here, and the samples decoded so far are
      // kept.
      if (rc < 0) break;
      if (r.packet->stream_index == index) {
        if (avcodec_send_packet(r.codec, r.packet) >= 0) drain();
      }
      av_packet_unref(r.packet);
      if (control.progress && src.size > 0) {
        const double p = std::min(1.0, static_cast<double>(avio_tell(r.format->pb)) / src.size);
        if (p - reported >= 0.01) {
          reported = p;
          control.progress(p);
        }
      }
    }
    // A null packet tells the codec that the input has ended, which releases the frames it was
    // holding back.
    if (!capped && avcodec_send_packet(r.codec, nullptr) >= 0) drain();
    av_channel_layout_uninit(&swr_layout);
    // Checked again so that a job cancelled during the last packet does not return a result.
    if (control.cancelled()) throw JobCancelled();
    if (control.progress) control.progress(1.0);

    double container = 0;
    if (r.format->duration > 0 && r.format->duration != AV_NOPTS_VALUE)
      container = static_cast<double>(r.format->duration) / AV_TIME_BASE;
    else if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
      container = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    const double decoded = static_cast<double>(out.mono.size()) / rate;
    // When the limit cut the decoding short, the container's own length is reported if it has one.
    // Otherwise the samples are counted: 441000 at 44100 Hz are 10 seconds.
    out.seconds = capped && container > 0 && std::isfinite(container) ? container : decoded;
    return out;
  }
};

}  // namespace

std::unique_ptr<AudioDecoder> make_ffmpeg_decoder() {
  return std::make_unique<FfmpegDecoder>();
}

// A null sink turns logging off. The sink is stored before the callback is installed, so the first
// line logged already finds it.
void set_ffmpeg_log_sink(FfmpegLogSink sink) {
  g_sink.store(sink);
  install_log_callback();
}

}  // namespace tw::platform
