#pragma once
#include <cstdint>

#include "engine/random.h"

// The generator of sounds and other display-only choices: which variant of an effect
// plays, which of several texts is shown, how long a display paces itself. It is kept
// apart from the game's generators so that sound and display settings never change
// the dice that follow, and a game plays the same whatever the player hears or sees.
extern RandomGen gSoundRandom;

// One of `count` consecutive sound ids starting at `first`, drawn from gSoundRandom
// (`first` itself when count is 1 or less).
int32_t PickSoundVariant(int32_t first, int32_t count);
