/*
 * Chooses SDL's dummy audio driver through the environment and builds WAV files in memory, so
 * sound tests need no device and no stored file.
 */
#include "tests/support/media_files.h"

#include <cstdlib>

void UseSilentSoundOutput() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

std::string MakeWaveFile(int32_t milliseconds, int32_t sampleRate) {
  const uint32_t samples = static_cast<uint32_t>(static_cast<int64_t>(sampleRate) * milliseconds / 1000);
  std::string out;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out += "RIFF";
  put(36 + samples * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(sampleRate), 4);
  put(static_cast<uint32_t>(sampleRate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(samples * 2, 4);
  // Twenty samples at -8192, then twenty at 8192: a 40-sample period, which is 200 Hz at 8000
  // samples a second.
  for (uint32_t i = 0; i < samples; ++i) put((i / 20) % 2 ? 0x2000u : 0xE000u, 2);
  return out;
}
