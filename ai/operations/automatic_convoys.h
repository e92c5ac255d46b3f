#pragma once
#include <cstdint>

// The daily automatic convoys of a side the computer does not play: ships the player
// put into the convoy pool carry supplies from the side's main ports to the base that
// needs them most, or (side 0, when none needs supplies) fetch oil or resources for
// the home port.

// Forms up to two convoys for the side and sends them on their way; draws no dice and
// prints nothing.
void FormConvoysAtBases(int16_t side);
