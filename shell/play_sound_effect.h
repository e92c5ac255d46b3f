#pragma once
#include <cstdint>

// Plays sound "%d.sfx" of the id on the channel unless too many tracks already play.
void PlaySoundEffect(int32_t channel, int32_t sound, int32_t limit);
