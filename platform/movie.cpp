/*
 * Plays movie files through FFmpeg: pictures are decoded one at a time and converted straight into
 * the caller's surface, while the sound is decoded whole at opening. The file is opened twice,
 * once for the pictures and once for the sound, so each has its own read position.
 * OpenPlatformMovie already decodes the first picture, and ReadPlatformMovieFrame hands that one
 * out before it asks DecodeNextPicture for more. Nothing here waits: the caller gets each
 * picture's due time, does the pacing and starts the sound.
 */
#include "platform/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <vector>

#include "platform/files.h"
#include "platform/sound.h"

namespace {
// The sound is decoded whole when the movie opens; this bounds what a broken or
// very long file can take.
constexpr int32_t MAX_SOUND_SECONDS = 600;

bool gLogQuietened = false;

void QuietenLog() {
  if (gLogQuietened) return;
  // Warnings (deprecated pixel ranges and the like) are of no use to a player.
  av_log_set_level(AV_LOG_ERROR);
  gLogQuietened = true;
}

// Opens a movie file as a local file only: the container may not reach out to
// other protocols, whatever its content says.
AVFormatContext* OpenContainer(const std::string& path) {
  const std::string onDisk = ResolvePlatformPath(path);
  if (!DoesPlatformFileExist(onDisk)) return nullptr;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* format = nullptr;
  // The explicit prefix keeps FFmpeg from reading a colon in the path as the end of a protocol
  // name.
  const std::string url = "file:" + onDisk;
  int r = avformat_open_input(&format, url.c_str(), nullptr, &options);
  // The open call leaves the options it did not use in the dictionary, so it is freed on success
  // and failure alike.
  av_dict_free(&options);
  // A failed open has already freed the context, so there is nothing to close here, unlike after
  // the next call.
  if (r < 0) return nullptr;
  if (avformat_find_stream_info(format, nullptr) < 0) {
    avformat_close_input(&format);
    return nullptr;
  }
  return format;
}

// Picks the stream FFmpeg rates best for the type and opens its decoder. The caller owns the
// returned context; streamIndex is written only on success.
AVCodecContext* OpenDecoder(AVFormatContext* format, AVMediaType type, int32_t* streamIndex) {
  const AVCodec* codec = nullptr;
  int index = av_find_best_stream(format, type, -1, -1, &codec, 0);
  if (index < 0 || !codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  if (avcodec_parameters_to_context(context, format->streams[index]->codecpar) < 0 ||
      avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  *streamIndex = index;
  return context;
}

AVPixelFormat SurfacePixelFormat(int32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 16:
      return AV_PIX_FMT_RGB565LE;
    case 24:
      return AV_PIX_FMT_BGR24;  // blue, green, red bytes, as the 24-bit surfaces hold them
    case 32:
      return AV_PIX_FMT_BGR0;   // x8r8g8b8 words in little-endian memory
    default:
      return AV_PIX_FMT_NONE;
  }
}
}  // namespace

// The state of one open movie. Pointers start as null so that ClosePlatformMovie can also clear up
// a movie whose opening stopped halfway.
struct PlatformMovie {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  int32_t videoStream = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  AVPixelFormat surfaceFormat = AV_PIX_FMT_NONE;
  int32_t width = 0;
  int32_t height = 0;
  // Set once the end of the file has been signalled to the decoder; after that no more packets are
  // read or sent.
  bool draining = false;
  bool framePending = false;  // the first picture, decoded to prove the file plays
  // The zero point for due times, since a stream's timestamps need not start at 0.
  int64_t firstTimestamp = AV_NOPTS_VALUE;
  int64_t lastTimestamp = AV_NOPTS_VALUE;
  PlatformSound* sound = nullptr;
};

namespace {
// Decodes the next picture into movie->frame. False at the end or on an error.
bool DecodeNextPicture(PlatformMovie* movie) {
  // The decoder is asked for a picture before it is fed, because one packet may yield none, one or
  // several. Only when it reports EAGAIN does the inner loop send it one more video packet.
  for (;;) {
    int r = avcodec_receive_frame(movie->video, movie->frame);
    if (r == 0) return true;
    if (r != AVERROR(EAGAIN) || movie->draining) return false;
    for (;;) {
      r = av_read_frame(movie->format, movie->packet);
      if (r < 0) {
        // End of the file: let the decoder give up the pictures it still holds.
        avcodec_send_packet(movie->video, nullptr);
        movie->draining = true;
        break;
      }
      // Packets of other streams are dropped; the sound is read through its own opening of the
      // file.
      if (movie->packet->stream_index != movie->videoStream) {
        av_packet_unref(movie->packet);
        continue;
      }
      r = avcodec_send_packet(movie->video, movie->packet);
      av_packet_unref(movie->packet);
      // A packet the decoder rejects ends the pictures, whereas DecodeSoundTrack skips such a
      // packet and goes on.
      if (r < 0 && r != AVERROR(EAGAIN)) return false;
      break;
    }
  }
}

// Milliseconds from the first picture to this one, by the stream's timestamps. A
// picture without one follows the last by one frame's time.
uint32_t PictureDueTime(PlatformMovie* movie) {
  // Call this once per picture and in order, since it moves lastTimestamp on. With a time base of
  // 1/25 and a first stamp of 10, a stamp of 35 is 25 ticks later and gives 1000 ms.
  const AVStream* stream = movie->format->streams[movie->videoStream];
  int64_t stamp = movie->frame->best_effort_timestamp;
  if (stamp == AV_NOPTS_VALUE) {
    if (movie->lastTimestamp == AV_NOPTS_VALUE) {
      stamp = 0;
    } else {
      AVRational rate = av_guess_frame_rate(movie->format, const_cast<AVStream*>(stream), movie->frame);
      // One frame's time in stream ticks: 25 frames a second in a 1/1000 time base gives 40. With
      // an unknown rate the step falls back to one tick, so time still moves forward.
      int64_t step = (rate.num > 0 && rate.den > 0) ? av_rescale_q(1, av_inv_q(rate), stream->time_base) : 0;
      stamp = movie->lastTimestamp + (step > 0 ? step : 1);
    }
  }
  movie->lastTimestamp = stamp;
  if (movie->firstTimestamp == AV_NOPTS_VALUE) movie->firstTimestamp = stamp;
  int64_t ms = av_rescale_q(stamp - movie->firstTimestamp, stream->time_base, AVRational{1, 1000});
  // A picture stamped before the first one is due at once; without this the cast would turn it
  // into a huge time.
  if (ms < 0) ms = 0;
  if (ms > UINT32_MAX) ms = UINT32_MAX;
  return static_cast<uint32_t>(ms);
}

// What decoding a sound track holds; all of it goes when the decoding ends.
struct SoundDecoding {
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  SwrContext* resampler = nullptr;
  AVChannelLayout inLayout{};
  AVChannelLayout outLayout{};
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;

  // Members not reached yet are still null or empty, which these calls accept, so DecodeSoundTrack
  // can return at any stage.
  ~SoundDecoding() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    avcodec_free_context(&decoder);
    if (format) avformat_close_input(&format);
  }
};

// The whole sound track in the output's format, or nothing.
std::vector<int16_t> DecodeSoundTrack(const std::string& path) {
  std::vector<int16_t> samples;
  SoundDecoding d;
  d.format = OpenContainer(path);
  if (!d.format) return samples;
  int32_t streamIndex = -1;
  d.decoder = OpenDecoder(d.format, AVMEDIA_TYPE_AUDIO, &streamIndex);
  // A silent movie leaves the sound output alone.
  int32_t rate = 0, channels = 0;
  if (!d.decoder || !GetSoundOutputFormat(&rate, &channels)) return samples;
  const AVChannelLayout& given = d.decoder->ch_layout;
  // The resampler needs a definite input layout. A track that gives only a channel count gets the
  // default layout for it, and one without even that is taken as mono.
  if (given.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&given) == 0)
    av_channel_layout_default(&d.inLayout, given.nb_channels > 0 ? given.nb_channels : 1);
  else
    av_channel_layout_copy(&d.inLayout, &given);
  av_channel_layout_default(&d.outLayout, channels);
  if (swr_alloc_set_opts2(&d.resampler, &d.outLayout, AV_SAMPLE_FMT_S16, rate, &d.inLayout, d.decoder->sample_fmt,
                          d.decoder->sample_rate, 0, nullptr) < 0 ||
      swr_init(d.resampler) < 0)
    return samples;
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  if (!d.packet || !d.frame) return samples;

  // Counts single samples over all channels: 44100 Hz stereo gives 44100 * 2 * 600 = 52,920,000.
  const size_t limit = static_cast<size_t>(rate) * channels * MAX_SOUND_SECONDS;
  auto convert = [&](const uint8_t** input, int inputCount) {
    // An upper bound that includes what the resampler still holds. The vector grows by that much
    // and is then cut to what was made: room for 1100 stereo frames with 1024 made adds 2200
    // samples, then keeps 2048.
    int room = swr_get_out_samples(d.resampler, inputCount);
    if (room <= 0) return;
    const size_t start = samples.size();
    samples.resize(start + static_cast<size_t>(room) * channels);
    uint8_t* output = reinterpret_cast<uint8_t*>(samples.data() + start);
    int made = swr_convert(d.resampler, &output, room, input, inputCount);
    samples.resize(start + static_cast<size_t>(made > 0 ? made : 0) * channels);
  };
  auto takeFrames = [&]() {
    while (avcodec_receive_frame(d.decoder, d.frame) == 0) {
      // Past the limit, frames are still taken from the decoder but no longer converted or stored.
      if (samples.size() < limit)
        convert(const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
      av_frame_unref(d.frame);
    }
  };
  while (samples.size() < limit && av_read_frame(d.format, d.packet) >= 0) {
    // A damaged packet costs its own sound only.
    if (d.packet->stream_index == streamIndex && avcodec_send_packet(d.decoder, d.packet) >= 0) takeFrames();
    av_packet_unref(d.packet);
  }
  // The order matters: the null packet releases the decoder's last frames, takeFrames converts
  // them, and only then does the empty input draw out the resampler's tail.
  avcodec_send_packet(d.decoder, nullptr);
  takeFrames();
  convert(nullptr, 0);
  // The limit is tested before each conversion, so the last one may overshoot it.
  if (samples.size() > limit) samples.resize(limit);
  return samples;
}
}  // namespace

PlatformMovie* OpenPlatformMovie(const std::string& path, int32_t bitsPerPixel) {
  const AVPixelFormat surfaceFormat = SurfacePixelFormat(bitsPerPixel);
  if (surfaceFormat == AV_PIX_FMT_NONE) return nullptr;
  QuietenLog();
  auto* movie = new PlatformMovie;
  movie->surfaceFormat = surfaceFormat;
  movie->format = OpenContainer(path);
  if (movie->format) movie->video = OpenDecoder(movie->format, AVMEDIA_TYPE_VIDEO, &movie->videoStream);
  movie->packet = av_packet_alloc();
  movie->frame = av_frame_alloc();
  // One test covers every allocation above, and ClosePlatformMovie frees whichever succeeded.
  if (!movie->video || !movie->packet || !movie->frame) {
    ClosePlatformMovie(movie);
    return nullptr;
  }
  movie->width = movie->video->width;
  movie->height = movie->video->height;
  // A file that gives no picture at all cannot be played.
  if (movie->width < 1 || movie->height < 1 || !DecodeNextPicture(movie)) {
    ClosePlatformMovie(movie);
    return nullptr;
  }
  movie->framePending = true;
  std::vector<int16_t> samples = DecodeSoundTrack(path);
  // Without samples the sound stays null, and the movie still plays, silently.
  if (!samples.empty()) movie->sound = OpenPlatformSoundSamples(std::move(samples));
  return movie;
}

void ClosePlatformMovie(PlatformMovie* movie) {
  if (!movie) return;
  ClosePlatformSound(movie->sound);
  sws_freeContext(movie->scaler);
  av_frame_free(&movie->frame);
  av_packet_free(&movie->packet);
  avcodec_free_context(&movie->video);
  if (movie->format) avformat_close_input(&movie->format);
  delete movie;
}

int32_t GetPlatformMovieWidth(const PlatformMovie* movie) { return movie ? movie->width : 0; }
int32_t GetPlatformMovieHeight(const PlatformMovie* movie) { return movie ? movie->height : 0; }
bool HasPlatformMovieSound(const PlatformMovie* movie) { return movie && movie->sound; }

bool ReadPlatformMovieFrame(PlatformMovie* movie, PlatformSurface* target, uint32_t* dueMilliseconds) {
  // The scaler writes movie-sized rows directly into the target's pixels, so a smaller surface or
  // another depth would be overrun.
  if (!movie || !target || target->width != movie->width || target->height != movie->height ||
      SurfacePixelFormat(target->bitsPerPixel) != movie->surfaceFormat)
    return false;
  if (movie->framePending) {
    movie->framePending = false;
  } else {
    av_frame_unref(movie->frame);
    if (!DecodeNextPicture(movie)) return false;
  }
  AVFrame* picture = movie->frame;
  if (picture->width < 1 || picture->height < 1) return false;
  // Reuses the scaler while the picture's size and format stay the same and replaces it when they
  // change mid-stream, so the returned pointer must be kept. Pictures of another size are scaled
  // to the size the movie opened with.
  movie->scaler = sws_getCachedContext(movie->scaler, picture->width, picture->height,
                                       static_cast<AVPixelFormat>(picture->format), movie->width, movie->height,
                                       movie->surfaceFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!movie->scaler) return false;
  uint8_t* planes[4] = {target->pixels, nullptr, nullptr, nullptr};
  int strides[4] = {target->pitch, 0, 0, 0};
  if (sws_scale(movie->scaler, picture->data, picture->linesize, 0, picture->height, planes, strides) <= 0)
    return false;
  // Worked out even when the caller does not want it, because later pictures may depend on the
  // timestamps it records.
  const uint32_t due = PictureDueTime(movie);
  if (dueMilliseconds) *dueMilliseconds = due;
  return true;
}

void StartPlatformMovieSound(PlatformMovie* movie) {
  if (!movie || !movie->sound) return;
  // Rewinding first makes a repeated call start from the beginning again.
  RewindPlatformSound(movie->sound);
  RunPlatformSound(movie->sound);
}
