#pragma once
#include <cstdint>
#include <string>

// Sound files that tests make for themselves, and the silent sound output they play
// through. Test movies are written by platform/movie_writer.h.

// Makes the sound output the system's dummy driver, which plays nothing but keeps
// the real pace and reports every end. Call before anything opens the output.
void UseSilentSoundOutput();

// The bytes of a 16-bit mono PCM WAV file of the given length: a square tone.
std::string MakeWaveFile(int32_t milliseconds, int32_t sampleRate = 8000);
