#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
// Each forms a task force of the headquarters for its mission at the base and leaves it
// in gSelectedTaskForce.
void FormCargoTaskForce(int16_t hq, int16_t base);
void FormTankerTaskForce(int16_t hq, int16_t base);
void FormFastTransportTaskForce(int16_t hq, int16_t base);
// Counts the planes aboard the side's carrier task forces into the headquarters.
void TallyCarrierAirForHq(int16_t hq);
