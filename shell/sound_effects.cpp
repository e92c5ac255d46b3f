#include "shell/sound_effects.h"

void PlaySoundEffectIfQuiet(int32_t, int32_t) {}
