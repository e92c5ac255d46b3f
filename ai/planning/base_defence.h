#pragma once
#include <cstdint>

// The computer's daily stock-taking of its bases: enemy threat, own ground defence, the
// units holding each base's defence roles, and the enemy units that target each base.

// Recomputes the attack tallies of one base from the headquarters and units in play that
// target it.
void TallyAttackersOfBase(int16_t base);
