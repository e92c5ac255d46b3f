/*
 * Writes a short AVI clip whose pictures come from a colour callback and whose optional sound is a
 * square wave. WriteTestMovie adds a stream for each encoder, writes the header, encodes all
 * pictures, then all sound, and ends with the trailer; the container needs its streams before the
 * header and the trailer last. Encode carries frames through an encoder into the file. Size and
 * rate reach the encoder set-up through file-level variables, so calls must not overlap.
 */
#include "platform/movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstddef>

namespace {
// The context is freed by WriteTestMovie, also after a failed OpenEncoder; the stream belongs to
// the format context and goes with it.
struct Encoder {
  AVCodecContext* context = nullptr;
  AVStream* stream = nullptr;
};

bool OpenEncoder(AVFormatContext* format, Encoder* encoder, AVCodecID id, void (*configure)(AVCodecContext*)) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return false;
  encoder->stream = avformat_new_stream(format, nullptr);
  encoder->context = avcodec_alloc_context3(codec);
  if (!encoder->stream || !encoder->context) return false;
  // The settings must be in place before avcodec_open2, which fixes them.
  configure(encoder->context);
  // Some containers keep the codec's header data in the file header instead of in the packets, and
  // the encoder must know this before it opens.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(encoder->context, codec, nullptr) < 0) return false;
  encoder->stream->time_base = encoder->context->time_base;
  return avcodec_parameters_from_context(encoder->stream->codecpar, encoder->context) >= 0;
}

// Sends one frame (null flushes) and writes every packet that comes out.
bool Encode(AVFormatContext* format, Encoder* encoder, AVFrame* frame) {
  // After a null frame the encoder only gives up what it still holds and takes no more frames.
  if (avcodec_send_frame(encoder->context, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  bool ok = packet != nullptr;
  while (ok && avcodec_receive_packet(encoder->context, packet) == 0) {
    // Writing the file header may change the stream's time base, so times are converted from the
    // encoder's units to the stream's.
    av_packet_rescale_ts(packet, encoder->context->time_base, encoder->stream->time_base);
    packet->stream_index = encoder->stream->index;
    // The call takes over the packet's data and leaves it blank, so the same packet serves the
    // next round.
    ok = av_interleaved_write_frame(format, packet) >= 0;
  }
  av_packet_free(&packet);
  return ok;
}

// The configure callbacks are plain function pointers and so cannot capture the arguments of
// WriteTestMovie.
int32_t gWidth, gHeight, gRate;
constexpr int32_t SOUND_RATE = 8000;
// Samples in one block: 400 at 8000 Hz last 50 ms.
constexpr int32_t SOUND_FRAME = 400;
}  // namespace

bool WriteTestMovie(const std::string& path, int32_t width, int32_t height, int32_t frameCount,
                    int32_t framesPerSecond, MovieFrameColour colourAt, bool withSound) {
  // The encoders' notes (the full-range picture format and the like) are noise here.
  av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0 || !format) return false;
  gWidth = width;
  gHeight = height;
  gRate = framesPerSecond;
  Encoder video, sound;
  bool ok = OpenEncoder(format, &video, AV_CODEC_ID_MJPEG, [](AVCodecContext* c) {
    c->width = gWidth;
    c->height = gHeight;
    c->pix_fmt = AV_PIX_FMT_YUVJ420P;
    c->time_base = AVRational{1, gRate};
    c->framerate = AVRational{gRate, 1};
    // Near-lossless, so that tests can check the colours shown.
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 1;
    c->qmin = c->qmax = 1;
  });
  if (ok && withSound) {
    ok = OpenEncoder(format, &sound, AV_CODEC_ID_PCM_S16LE, [](AVCodecContext* c) {
      c->sample_fmt = AV_SAMPLE_FMT_S16;
      c->sample_rate = SOUND_RATE;
      av_channel_layout_default(&c->ch_layout, 1);
      c->time_base = AVRational{1, SOUND_RATE};
    });
  }
  ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  ok = ok && avformat_write_header(format, nullptr) >= 0;

  AVFrame* picture = av_frame_alloc();
  AVFrame* rgb = av_frame_alloc();
  SwsContext* converter = nullptr;
  if (ok && picture && rgb) {
    picture->format = AV_PIX_FMT_YUVJ420P;
    picture->width = width;
    picture->height = height;
    rgb->format = AV_PIX_FMT_RGB24;
    rgb->width = width;
    rgb->height = height;
    ok = av_frame_get_buffer(picture, 0) >= 0 && av_frame_get_buffer(rgb, 0) >= 0;
    converter = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUVJ420P, SWS_POINT,
                               nullptr, nullptr, nullptr);
    ok = ok && converter;
  }
  for (int32_t n = 0; ok && n < frameCount; ++n) {
    // The encoder may still hold the previous picture's buffer; this gives a fresh copy in that
    // case instead of overwriting it.
    ok = av_frame_make_writable(picture) >= 0;
    for (int32_t y = 0; ok && y < height; ++y) {
      // Rows may be padded, so they are found by linesize and not by 3 * width.
      uint8_t* row = rgb->data[0] + static_cast<ptrdiff_t>(y) * rgb->linesize[0];
      for (int32_t x = 0; x < width; ++x) {
        uint32_t c = colourAt(n, x, y);
        row[3 * x] = c & 0xFF;
        row[3 * x + 1] = (c >> 8) & 0xFF;
        row[3 * x + 2] = (c >> 16) & 0xFF;
      }
    }
    ok = ok && sws_scale(converter, rgb->data, rgb->linesize, 0, height, picture->data, picture->linesize) > 0;
    // Counted in frames, the encoder's time base: at 25 frames a second, picture 25 comes at one
    // second.
    picture->pts = n;
    ok = ok && Encode(format, &video, picture);
  }
  ok = ok && Encode(format, &video, nullptr);

  if (ok && withSound) {
    // Matches the sound's length to the pictures: 10 frames at 25 a second give 10 * 8000 / 25 =
    // 3200 samples, or 8 blocks. The product is 64-bit so that long clips do not overflow it.
    const int32_t total = static_cast<int32_t>(static_cast<int64_t>(frameCount) * SOUND_RATE / framesPerSecond);
    AVFrame* block = av_frame_alloc();
    ok = block != nullptr;
    for (int32_t done = 0; ok && done < total; done += SOUND_FRAME) {
      av_frame_unref(block);
      block->format = AV_SAMPLE_FMT_S16;
      block->sample_rate = SOUND_RATE;
      av_channel_layout_default(&block->ch_layout, 1);
      // The last block may be short: 1000 samples go out as 400, 400 and 200.
      block->nb_samples = std::min(SOUND_FRAME, total - done);
      ok = av_frame_get_buffer(block, 0) >= 0;
      if (!ok) break;
      auto* samples = reinterpret_cast<int16_t*>(block->data[0]);
      // The sign flips every 10 samples, which makes a 400 Hz tone; counting from done keeps the
      // wave unbroken across blocks.
      for (int32_t i = 0; i < block->nb_samples; ++i) samples[i] = ((done + i) / 10) % 2 ? 6000 : -6000;
      block->pts = done;
      ok = Encode(format, &sound, block);
    }
    ok = ok && Encode(format, &sound, nullptr);
    av_frame_free(&block);
  }
  if (ok) ok = av_write_trailer(format) >= 0;

  sws_freeContext(converter);
  av_frame_free(&picture);
  av_frame_free(&rgb);
  avcodec_free_context(&video.context);
  avcodec_free_context(&sound.context);
  // Freeing the format context does not close the file, so that comes first.
  if (format->pb) avio_closep(&format->pb);
  avformat_free_context(format);
  return ok;
}
