#pragma once
#include <cstdint>

// Sound effects of the screens.

// Plays "%d.sfx" on the channel when nothing plays there.
void PlaySoundEffectIfQuiet(int32_t channel, int32_t sound);
