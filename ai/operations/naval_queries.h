#pragma once

#include <cstdint>

// Naval and unit questions the computer's planning asks before it forms, routes or
// loads a task force.

// The next port of the theatre's port chain a task force should make for on its way
// to dest; 0 when none fits.
int16_t ChooseDestinationPort(int16_t taskForce, int16_t dest, int16_t ref);
// Moves 1/divisor of the unit's elements into a new fragment in its hex.
void SplitOffUnitFragment(int16_t unit, int32_t divisor);
// Mines aboard the ship.
int32_t CountMinesAboard(int16_t ship);
