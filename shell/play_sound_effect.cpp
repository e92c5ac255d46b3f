/*
 * Defines PlaySoundEffect with an empty body: a call returns at once.
 */
#include "shell/play_sound_effect.h"

void PlaySoundEffect(int32_t, int32_t, int32_t) {}
