/*
 * Offsets first by one draw; counts below two leave the generator untouched.
 */
#include "engine/sound_random.h"

RandomGen gSoundRandom;

int32_t PickSoundVariant(int32_t first, int32_t count) {
  if (count <= 1) return first;
  return first + static_cast<int32_t>(gSoundRandom.GetRandomBelow(static_cast<uint32_t>(count)));
}
