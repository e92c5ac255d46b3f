#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
// Forms carrier task forces of the headquarters at the base, else at the second base.
void FormCarrierTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms escort-carrier task forces of the headquarters at the base, else the second.
void FormEscortCarrierTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms a bombardment task force of the headquarters at the base, else the second.
void FormBombardmentTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms a replenishment task force at the base, else the second, to follow carriers
// bound for the target.
void FormCarrierReplenishmentTaskForce(int16_t hq, int16_t target, int16_t base, int16_t second);
