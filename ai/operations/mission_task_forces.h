#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
// Each builder below clears gSelectedTaskForce, forms one task force of its kind at the
// base (else at the second base where it takes one) and leaves it there; false, with
// gSelectedTaskForce 0, when none is formed.
bool FormSubPatrolTaskForce(int16_t hq, int16_t base, int16_t second);
bool FormBombardmentTaskForce(int16_t hq, int16_t base, int16_t second);
bool FormSurfaceCombatTaskForce(int16_t hq, int16_t base, int16_t second);
bool FormFastTransportTaskForce(int16_t hq, int16_t base);
bool FormMineWarfareTaskForce(int16_t hq, int16_t base, int16_t second);
bool FormAswTaskForce(int16_t hq, int16_t base, int16_t destination);
bool FormStagedTransportTaskForce(int16_t hq, int16_t base, int16_t second);
bool FormCargoTaskForce(int16_t hq, int16_t base);
bool FormTankerTaskForce(int16_t hq, int16_t base);
