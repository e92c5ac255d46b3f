#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission.

// Forms a PT-boat task force of the headquarters from the boats at the base.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
// Forms a transport task force of the headquarters at the base for the destination;
// the new task force is left in gSelectedTaskForce.
void FormTransportTaskForceAtBase(int16_t hq, int16_t base, int16_t destination);
// Forms a fast transport task force of the headquarters at the base; left in
// gSelectedTaskForce.
void FormFastTransportTaskForce(int16_t hq, int16_t base);
// Forms bombardment and surface combat task forces to cover the operation's task force
// at the target, from the base or else the second base.
void FormCombatTaskForceForOperation(int16_t hq, int16_t coveredTaskForce, int16_t target, int16_t base,
                                     int16_t second);
// Forms a barge task force at the base and sends it with the unit to the target.
void OrderBargeMove(int16_t hq, int16_t base, int16_t target, int16_t unit);
