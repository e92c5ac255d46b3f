#pragma once
// A new game built the way the front end starts one, for the targets that feed the
// new-game build.
#include <cstdint>

// Resets the game state as a fresh process has it, seeds both generators alike and
// builds the world from the slot of the data folder that SetBaseFolders named.
void BuildNewGame(int16_t slot);
