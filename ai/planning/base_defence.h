#pragma once
#include <cstdint>

// The computer's daily stock-taking of its bases.

// Recounts the enemy units that target the base.
void TallyAttackersOfBase(int16_t base);
