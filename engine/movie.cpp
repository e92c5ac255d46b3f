#include "engine/movie.h"

#include <algorithm>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "platform/clock.h"
#include "platform/movie.h"
#include "platform/window.h"

bool gMoviePlaying = false;

namespace {
constexpr int32_t VIDEO_FOLDER_KIND = 2;
constexpr int32_t MOVIE_PATH_SIZE = 512;
// Longest sleep while a frame is not yet due, so that a key still ends the movie
// at once.
constexpr uint32_t MOVIE_WAIT_SLICE = 20;

// Hands every waiting message to the window procedure; a key press, a mouse button
// release or a close request ends the movie.
void TakeMovieMessages() {
  PlatformMessage m;
  while (PeekPlatformMessage(&m)) {
    switch (m.type) {
      case PlatformMessageType::KeyDown:
      case PlatformMessageType::LeftButtonUp:
      case PlatformMessageType::RightButtonUp:
      case PlatformMessageType::Close:
        gMoviePlaying = false;
        break;
      default:
        break;
    }
    MainWindowProc(m);
  }
}

// Keeps the window answering until the frame's time on the clock has come.
void WaitForFrame(uint32_t start, uint32_t due) {
  for (;;) {
    TakeMovieMessages();
    if (!gMoviePlaying) return;
    const uint32_t elapsed = GetPlatformTime() - start;
    if (elapsed >= due) return;
    PlatformSleep(std::min(due - elapsed, MOVIE_WAIT_SLICE));
  }
}

bool RunMovie(PlatformMovie* movie, int32_t x, int32_t y) {
  const int32_t width = GetPlatformMovieWidth(movie), height = GetPlatformMovieHeight(movie);
  if (width < 1 || height < 1) return false;
  Surface* frame = CreatePlatformSurface(width, height, gWorkSurface->bitsPerPixel);
  if (!frame) return false;
  const Rect destination{x - width / 2, y - height / 2, x - width / 2 + width, y - height / 2 + height};

  // The press that stops the movie must not reach the screen behind it.
  gMovieSkipArmed = true;
  gMoviePlaying = true;
  StartPlatformMovieSound(movie);
  const uint32_t start = GetPlatformTime();
  while (gMoviePlaying) {
    uint32_t due = 0;
    if (!ReadPlatformMovieFrame(movie, frame, &due)) break;
    WaitForFrame(start, due);
    if (!gMoviePlaying) break;
    // A resize during the movie replaces the work surface, so it is looked up anew.
    if (gWorkSurface) BlitSurface(frame, gWorkSurface, nullptr, &destination);
    PresentWorkSurface();
  }
  const bool stopped = !gMoviePlaying;
  gMoviePlaying = false;
  // The character of the stopping key arrives with it; once it has been swallowed
  // the next key belongs to the screen after the movie again.
  if (stopped) TakeMovieMessages();
  gMovieSkipArmed = false;
  ReleasePlatformSurface(frame);
  return true;
}
}  // namespace

bool PlayMovie(const char* fileName, int32_t x, int32_t y) {
  if (!fileName || !gWorkSurface) return false;
  char path[MOVIE_PATH_SIZE] = "";
  // The name is an argument, never the format: a '%' in it must print as itself.
  BuildDataPath(path, MOVIE_PATH_SIZE, VIDEO_FOLDER_KIND, false, "%s", fileName);
  if (path[0] == '\0') return false;
  PlatformMovie* movie = OpenPlatformMovie(path, gWorkSurface->bitsPerPixel);
  if (!movie) return false;
  const bool ran = RunMovie(movie, x, y);
  ClosePlatformMovie(movie);
  return ran;
}
