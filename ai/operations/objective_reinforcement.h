#pragma once
#include <cstdint>

// The computer brings strength to one base: an air group carried by sea, an airborne
// unit flown and shipped in, supply and support units for a headquarters' base, and
// convoys already afloat turned toward a base that needs their cargo.

// Carries the air group by sea to the target: a Cargo task force formed near it picks
// it up or loads it at once.
void OrderAirGroupSealift(int16_t hq, int16_t group, int16_t target);
// Flies the headquarters' best airborne unit to the target and sends a transport task
// force to carry it there by sea as well.
void OrderAirborneReinforcement(int16_t hq, int16_t target);
// Orders a Major Supply convoy for a base running short and raises aviation-support and
// engineer units there from the templates (0 = none) when it lacks them.
void PlanHeadquartersSupply(int16_t base, int16_t supportTemplate, int16_t engineerTemplate);

// The diversions: the best idle convoy of the headquarters' side is re-routed to the
// base; on the way empty cargo ships and tankers are split off other task forces.
// Cargo task forces until `amount` of cargo lift is gathered (below 1: one laden one);
// the largest diverted is left in gSelectedTaskForce.
void DivertCargoTaskForce(int16_t hq, int16_t base, int32_t amount);
// A task force with oil aboard.
void DivertTankerToBase(int16_t hq, int16_t base);
// A task force with fuel aboard, idle ones only; it is based at the home base after.
// Returns the task force diverted, 0 when none.
int16_t DivertReplenishmentToBase(int16_t hq, int16_t base);
// As DivertReplenishmentToBase after new fuel task forces are formed, releasing
// finished tanker runs and hand-over transports on the way.
void DivertReplenishmentTF(int16_t hq, int16_t base);
// Forms Tanker and Replenishment task forces at the headquarters' staging base and
// sends each to the base that needs it most.
void FormFuelTaskForcesAndBerth(int16_t hq);
