#include "shell/sound_effects.h"

int32_t gBackgroundLoopId = 1016;

void NoOpHook(int32_t) {}

int32_t GetMusicVolumeLevel(int32_t volume) {
  if (volume <= 0) return -10000;
  if (volume <= 20) return -5000;
  if (volume <= 40) return -1000;
  if (volume <= 60) return -500;
  if (volume <= 80) return -100;
  return 0;
}
