#pragma once
#include <cstdint>

// Where the theatre planning stages a headquarters' invasion from.

// Chooses the friendly base from which the headquarters' invasion jumps off and keeps
// it in the headquarters' Location.forwardAirBase.
void SetInvasionJumpOffBase(int16_t hq);
