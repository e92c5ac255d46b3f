#pragma once
#include <cstdint>

// Task forces that the computer forms for one mission. Each builder first dissolves the
// idle task forces of its kind at the base, forms the new force there (or at a second
// base) and writes its orders. A builder returns the formed task force, also left in
// gSelectedTaskForce, or 0 with gSelectedTaskForce cleared when none formed. The target
// a route is measured to is gCoverTarget when set, else the headquarters' target.

int16_t FormFastTransportTaskForce(int16_t hq, int16_t base);
int16_t FormBargeTaskForce(int16_t hq, int16_t base);
int16_t FormSurfaceCombatTaskForce(int16_t hq, int16_t base, int16_t second);
// A replenishment force with ammunition and aircraft ferries that sails to the target.
int16_t FormCarrierReplenishmentTaskForce(int16_t hq, int16_t target, int16_t base, int16_t second);
// A bombardment force and a surface combat force (for the Japanese, a fast transport
// force when no surface force forms) for the operation against the target, following
// the covered task force; the last formed is returned.
int16_t FormCombatTaskForceForOperation(int16_t hq, int16_t covered, int16_t target, int16_t base,
                                        int16_t second);
int16_t FormTransportTaskForceAtBase(int16_t hq, int16_t base, int16_t destination);
// As many carrier task forces as the base (else the second base) can form, each sent to
// the headquarters' staging base or a better fuelled one; the last formed is returned.
int16_t FormCarrierTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormEscortCarrierTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormMineWarfareTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormSubMinelayingTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormSubPatrolTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms surface combat task forces of the headquarters at the staging base, then the
// supply base, then the home base, while the side has task-force rows to spare.
void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase);
int16_t FormBombardmentTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormTankerTaskForce(int16_t hq, int16_t base);
int16_t FormStagedTransportTaskForce(int16_t hq, int16_t base, int16_t second);
int16_t FormAswTaskForce(int16_t hq, int16_t base, int16_t destination);
int16_t FormCargoTaskForce(int16_t hq, int16_t base);
int16_t FormMinesweeperTaskForce(int16_t hq, int16_t base, int16_t second);
// Forms PT-boat task forces from all the boats at the base, each patrolling off it.
void FormPtBoatTaskForce(int16_t headquarters, int16_t base);
// (FormReplenishmentTaskForce is declared with the task-force services of the world.)

// Barge troop moves: a barge task force carries the unit (0: none) from the base to a
// target at most 4 route hexes away; the task force, or 0.
int16_t OrderBargeMove(int16_t hq, int16_t base, int16_t target, int16_t unit);
// As OrderBargeMove with a unit of the headquarters' operation picked at the base.
int16_t OrderBargeTroopMove(int16_t hq, int16_t base, int16_t target);
// Loaded supply barges at a base short of supplies go into service; otherwise the base
// turns supplies into barges.
void PrepareBargesAtBase(int16_t hq, int16_t base);

// From turn 4: badly damaged ships at the side's main base go into refit, and the
// damaged ships of one other base sail in a task force to a repair yard.
void FormTaskForcesFromIdleShips(int16_t side);
// A nearby base of the ship's side with yard capacity for it; 0 when none.
int16_t ChooseRepairBase(int16_t ship);

// The base of the location's side most short of supplies, by a weighted draw; 0 when none.
int16_t PickSupplyShortBase(int16_t location);
// Points a minelaying task force at a coastal hex on the enemy's supply route to the
// target (or to a base short of supplies).
void ChooseMinelayingDestination(int16_t taskForce, int16_t target, int16_t hq);
// Planes aboard the side's carrier task forces not bound to refuel, stored in the
// headquarters' carrierAirAvailable; each of them is put under the headquarters.
void TallyCarrierAirForHq(int16_t hq);
