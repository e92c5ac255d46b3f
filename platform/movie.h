#pragma once
#include <cstdint>
#include <string>

#include "platform/surface.h"

// Movie files decoded frame by frame into surfaces of the display's pixel format,
// with their sound played through the sound output. Main thread only.

struct PlatformMovie;

// Opens the file and its first video stream for surfaces of the given depth (16, 24
// or 32 bits). Null when the file is missing, is not a movie the decoders know, or
// has no video stream that can be decoded. The sound, when the file has any and a
// sound output can be had, is decoded whole here and waits for StartPlatformMovieSound.
PlatformMovie* OpenPlatformMovie(const std::string& path, int32_t bitsPerPixel);
// Stops the sound and frees everything. Null is ignored.
void ClosePlatformMovie(PlatformMovie* movie);

// The picture's size in pixels.
int32_t GetPlatformMovieWidth(const PlatformMovie* movie);
int32_t GetPlatformMovieHeight(const PlatformMovie* movie);
bool HasPlatformMovieSound(const PlatformMovie* movie);

// Decodes the next picture into the frame surface (which must be of the movie's size
// and the depth it was opened for) and gives the time it is due at, in milliseconds
// from the start of the movie. False at the end of the movie or on a decoding error.
bool ReadPlatformMovieFrame(PlatformMovie* movie, PlatformSurface* frame, uint32_t* dueMilliseconds);

// Starts the movie's sound from its beginning (nothing when it has none).
void StartPlatformMovieSound(PlatformMovie* movie);
