#pragma once
// Small movie files written from code, for tests that play them back.
#include <cstdint>
#include <string>

// The colour (a Windows RGB value, red in the low byte) of pixel (x, y) of a frame.
using MovieFrameColour = uint32_t (*)(int32_t frame, int32_t x, int32_t y);

// Writes an AVI file of Motion-JPEG pictures (width and height even), frameCount
// frames at framesPerSecond, with a mono PCM tone as its sound when asked. False
// when the file cannot be made.
bool WriteTestMovie(const std::string& path, int32_t width, int32_t height, int32_t frameCount,
                    int32_t framesPerSecond, MovieFrameColour colourAt, bool withSound);
