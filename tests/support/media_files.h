#pragma once
#include <cstdint>
#include <string>

// Sound and movie files that tests make for themselves, and the silent sound output
// they play through.

// Makes the sound output the system's dummy driver, which plays nothing but keeps
// the real pace and reports every end. Call before anything opens the output.
void UseSilentSoundOutput();

// The bytes of a 16-bit mono PCM WAV file of the given length: a square tone.
std::string MakeWaveFile(int32_t milliseconds, int32_t sampleRate = 8000);

// The colour (a Windows RGB value, red in the low byte) of pixel (x, y) of a frame.
using MovieFrameColour = uint32_t (*)(int32_t frame, int32_t x, int32_t y);

// Writes an AVI file of Motion-JPEG pictures (width and height even), frameCount
// frames at framesPerSecond, with a mono PCM tone as its sound when asked. False
// when the file cannot be made.
bool WriteTestMovie(const std::string& path, int32_t width, int32_t height, int32_t frameCount,
                    int32_t framesPerSecond, MovieFrameColour colourAt, bool withSound);
