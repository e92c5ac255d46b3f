#pragma once
#include <cstdint>

// The computer's daily stock-taking of its bases: enemy threat, own ground defence, the
// units holding each base's defence roles, and the enemy units that target each base.

// Threat, defence sum and role holders of every base the computer plays, and the attack
// tallies of every base. Runs once a day before the computer's days.
void AssessBaseDefences();
// Ground strength of the other side at, near or bound for the base; 0 for an invalid
// base. Overwrites the flood-fill grids.
int32_t EstimateEnemyThreatToBase(int16_t base);
// Ground strength of the base's own side at and near it, or at sea bound for it.
// Overwrites the flood-fill grids.
int32_t EstimateDefenceAtBase(int16_t base);
// Recomputes the attack tallies of every base from the ground units that target it.
void TallyAttackersOfAllBases();
// The same for one base, counting headquarters too and only units in play.
void TallyAttackersOfBase(int16_t base);
// The enemy ground threat to the base; 0 for an invalid location. Overwrites the shared
// flood-fill grid.
int32_t EstimateEnemyThreatToBase(int16_t base);
// The strength of the base's own side at and around it. Overwrites the shared flood-fill
// grid.
int32_t EstimateDefenceAtBase(int16_t base);
