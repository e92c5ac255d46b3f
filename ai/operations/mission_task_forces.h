#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
// Form a bombardment, resp. surface combat, task force of the headquarters at the base,
// else at the second base; the task force formed is returned and left in
// gSelectedTaskForce (0 when none formed).
int16_t FormBombardmentTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormSurfaceCombatTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms the combat task forces that escort an operation's task force to its target.
void FormCombatTaskForceForOperation(int16_t hq, int16_t covered, int16_t target, int16_t base, int16_t second);
