#pragma once
#include <cstdint>

// Intro movies: a file of the video folder decoded frame by frame, each frame copied
// centred on a point of the work surface and presented at its time, with the
// movie's sound. A key press or a mouse button release ends it. Main thread only.

// Set while a movie plays; the movie's message pump clears it on a key or a release.
extern bool gMoviePlaying;

// Plays "%s" of the video folder centred on (x, y). True when it ran to its end or
// was stopped; false at once when the file is missing or cannot be decoded. The work
// surface is not cleared: what lies around the movie stays.
bool PlayMovie(const char* fileName, int32_t x, int32_t y);
