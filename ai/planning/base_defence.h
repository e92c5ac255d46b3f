#pragma once
#include <cstdint>

// The computer's daily stock-taking of its bases: enemy threat, own ground defence, the
// units holding each base's defence roles, and the enemy units that target each base.

// Recomputes the attack tallies of one base from the headquarters and units in play that
// target it.
void TallyAttackersOfBase(int16_t base);
// The enemy ground threat to the base; 0 for an invalid location. Overwrites the shared
// flood-fill grid.
int32_t EstimateEnemyThreatToBase(int16_t base);
// The strength of the base's own side at and around it. Overwrites the shared flood-fill
// grid.
int32_t EstimateDefenceAtBase(int16_t base);
