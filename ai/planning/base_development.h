#pragma once
#include <cstdint>

// How the theatre plan builds up and defends a headquarters' bases.

// Walks the headquarters' objective list over its own bases: covers those the enemy
// outguns and picks the base it develops next (its expand base).
void UpdateExpandBase(int16_t hq);
// Orders the engineers, supplies and support the base needs to grow.
void DevelopBase(int16_t hq, int16_t base);
// Sends the headquarters' nearby units to a threatened base of its own.
void ReinforceThreatenedBase(int16_t hq, int16_t base);
