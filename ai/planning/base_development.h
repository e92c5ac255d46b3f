#pragma once
#include <cstdint>

// How the theatre plan builds up a headquarters' bases.

// Walks the headquarters' objective list over its own bases: covers those the enemy
// outguns and picks the base it develops next (its expand base).
void UpdateExpandBase(int16_t hq);
