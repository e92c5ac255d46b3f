#pragma once

#include <cstdint>

// The air-group side of the airfield drives: the airfield size a model needs on a
// drive, the reach that ground support at a base lends a group, and the mission the
// drive's lead group flies.

// The least airfield size a drive accepts for the model: 4, and for a level bomber one
// more per 6500 of bomb load.
int16_t DriveAirfieldSize(int16_t aircraftType);
// The group's range when it flies level bombers, transports or patrol planes and the
// base's airfield is large enough for them; else 0.
int16_t AirGroupStrikeRange(int16_t airGroup, int16_t base);
// Sets the mission of a drive's lead group: carry the drive's unit to the base, or to
// the target (or the airfield after it) a unit stands ready to go; else the group's
// kind decides (supply runs, naval search, naval attack).
void RateAirGroupBaseForTarget(int16_t airGroup, int16_t unit, int16_t base, int16_t target, int16_t next);
