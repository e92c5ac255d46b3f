/*
 * Writes small test movies with known colours and frame rate, then opens them through the platform
 * movie functions and checks what comes out. A movie is opened for one display depth, its frames
 * are read in order into a surface of the movie's own size until a read returns false, and then it
 * is closed. Files that are not usable movies must give a null pointer instead.
 */
#include "platform/movie.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/movie_writer.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_folder.h"

namespace {

// Frame n is one solid colour: red, then green, then blue, and so on.
uint32_t SolidFrames(int32_t frame, int32_t, int32_t) {
  // Red sits in the low byte and blue in the high one, so 0x0000E0 is red.
  static const uint32_t colours[] = {0x0000E0, 0x00E000, 0xE00000};
  return colours[frame % 3];
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    // Both channels become signed before the subtraction; unsigned, 0xD8 - 0xE0 would wrap to a
    // huge value instead of -8, which is within a tolerance of 12.
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

TEST(PlatformMovie, MissingUndecodableAndCutFilesDoNotOpen) {
  TempFolder tmp;
  std::string good = tmp.Str() + "/good.avi";
  ASSERT_TRUE(WriteTestMovie(good, 32, 16, 4, 10, SolidFrames, false));
  std::string bytes = tmp.ReadFile("good.avi");

  EXPECT_EQ(OpenPlatformMovie(tmp.Str() + "/none.avi", 16), nullptr);
  EXPECT_EQ(OpenPlatformMovie(tmp.WriteFile("noise.avi", std::string(4000, 'x')).string(), 16), nullptr);
  EXPECT_EQ(OpenPlatformMovie(tmp.WriteFile("cut.avi", bytes.substr(0, 300)).string(), 16), nullptr);
  // A valid sound file without any picture is not a movie.
  EXPECT_EQ(OpenPlatformMovie(tmp.WriteFile("sound.avi", MakeWaveFile(200)).string(), 16), nullptr);
  // The same file opens at other depths, so it is the depth of 8 that is refused here.
  EXPECT_EQ(OpenPlatformMovie(good, 8), nullptr);
}

TEST(PlatformMovie, FramesComeInOrderWithTheirTimesInEveryDisplayDepth) {
  TempFolder tmp;
  std::string path = tmp.Str() + "/clip.avi";
  ASSERT_TRUE(WriteTestMovie(path, 64, 48, 5, 10, SolidFrames, false));
  for (int32_t depth : {16, 24, 32}) {
    SCOPED_TRACE(depth);
    PlatformMovie* movie = OpenPlatformMovie(path, depth);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GetPlatformMovieWidth(movie), 64);
    EXPECT_EQ(GetPlatformMovieHeight(movie), 48);
    EXPECT_FALSE(HasPlatformMovieSound(movie));
    PlatformSurface* frame = CreatePlatformSurface(64, 48, depth);
    PlatformSurface* wrongSize = CreatePlatformSurface(32, 48, depth);
    uint32_t due = 0;
    // A surface of the wrong size is refused without using up a frame: the loop below still gets
    // frame 0, due at 0.
    EXPECT_FALSE(ReadPlatformMovieFrame(movie, wrongSize, &due));
    for (int32_t n = 0; n < 5; ++n) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(ReadPlatformMovieFrame(movie, frame, &due));
      // Ten frames a second puts them 100 milliseconds apart, so frame 4 is due at 400.
      EXPECT_EQ(due, static_cast<uint32_t>(n * 100));
      // Two opposite corners and an inner point are checked. The tolerance is needed because a
      // 16-bit pixel cannot hold eight bits for each channel.
      for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {31, 20}})
        EXPECT_TRUE(Near(PlatformPixelToRgb(depth, GetPlatformPixel(frame, x, y)), SolidFrames(n, x, y), 12));
    }
    // After the fifth frame the read returns false, which is how a caller learns of the end.
    EXPECT_FALSE(ReadPlatformMovieFrame(movie, frame, &due));
    ReleasePlatformSurface(frame);
    ReleasePlatformSurface(wrongSize);
    ClosePlatformMovie(movie);
  }
}

TEST(PlatformMovie, TheSoundTrackIsDecodedForTheMixer) {
  // Chosen before the movie is opened, so the test needs no sound device.
  UseSilentSoundOutput();
  TempFolder tmp;
  std::string path = tmp.Str() + "/talk.avi";
  ASSERT_TRUE(WriteTestMovie(path, 32, 32, 6, 12, SolidFrames, true));
  PlatformMovie* movie = OpenPlatformMovie(path, 32);
  ASSERT_NE(movie, nullptr);
  EXPECT_TRUE(HasPlatformMovieSound(movie));
  // Sound is started before any frame is read; all six frames must still come out afterwards.
  StartPlatformMovieSound(movie);
  PlatformSurface* frame = CreatePlatformSurface(32, 32, 32);
  int32_t frames = 0;
  uint32_t due = 0;
  while (ReadPlatformMovieFrame(movie, frame, &due)) ++frames;
  EXPECT_EQ(frames, 6);
  ReleasePlatformSurface(frame);
  ClosePlatformMovie(movie);
}

}  // namespace
