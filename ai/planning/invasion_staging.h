#pragma once
#include <cstdint>

// Where the theatre planning stages a headquarters' invasion from.

// Chooses the base next to the target from which the headquarters' invasion jumps off
// (kept in its Location.forwardAirBase while it has none) and returns its forward base:
// the list base of its side nearest the front that still needs supply (the expand base
// when none is nearer). 0 for the theatres that mount no invasions.
int16_t SetInvasionJumpOffBase(int16_t hq);
