#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
// Forms a Mine Warfare task force of the headquarters at the base, else at the second
// base; the task force (also left in gSelectedTaskForce), 0 when none formed.
int16_t FormMineWarfareTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms a Minesweeper task force of the headquarters at the base, else at the second
// base, sent to the base; the task force (also in gSelectedTaskForce), 0 when none.
int16_t FormMinesweeperTaskForce(int16_t hq, int16_t base, int16_t second);
