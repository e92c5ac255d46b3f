// Stand-ins: shared services of the world whose code is not built yet. Each body does
// nothing, or gives the answer that makes its caller do nothing, so the rules run on
// without it; each is replaced by its service's code when that is built.
#include "world/aircraft_tally.h"
#include "world/base_queries.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/task_force_services.h"

// The combat tally of planes lost and damaged by aircraft type.
void TallyAircraftType(int32_t, int32_t, int32_t) {}

// The combat summary: its tallies, title, page and report lines.
void ClearCombatSummary() {}
void SetCombatSummaryTitle(const char*) {}
void AddCombatDamage(int16_t, int32_t, int32_t, int32_t) {}
void TallyCombatShip(int32_t, int32_t) {}
void TallyAircraftLosses(int32_t, int32_t) {}
void CountCoastalGunFire(int32_t, int32_t) {}
int32_t CountTargetHit(int32_t) { return 0; }
int32_t CountHitOnSlot(int32_t slot) { return slot; }
void AddSideAircraftTotal(int32_t, int32_t, int32_t) {}
void AddSideAircraftTotalBySide(int32_t, int32_t, int32_t) {}
void ClearSideAircraftTotals() {}
int32_t GetShipDamageIcon(int32_t) { return 0; }

// The bases' aircraft counts by kind, rebuilt from the air groups.
void RecountBaseAircraft() {}
void BuildCombatSummary() {}
// The unit panel's composition sums. All zero: their only reader, the landing-loss
// tally, then adds nothing (and its AddCombatDamage above keeps nothing anyway).
void SumUnitComposition(int16_t, int16_t, int32_t& infantry, int32_t& vehicles, int32_t& guns,
                        int32_t& secondLine, int32_t& assault) {
  infantry = 0;
  vehicles = 0;
  guns = 0;
  secondLine = 0;
  assault = 0;
}

// The computer's naval planning: air threat to a destination. False: the route step
// then leaves a task force without an active mission alone.
bool IsUnderEnemyAirThreat(int16_t, int16_t) { return false; }
// The computer's naval planning: refuelling routes. False: nothing was sent (the fuel
// step does not read the answer).
bool RouteTaskForceForFuel(int16_t) { return false; }
// The computer's naval planning: forming a replenishment task force.
void FormReplenishmentTaskForce(int16_t, int16_t) {}
// The computer's naval planning: choosing a flagship by ship type.
void ChooseTaskForceFlagship(int16_t) {}
