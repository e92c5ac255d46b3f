/*
 * Plays half a day as one fixed sequence: searches and naval reaction, cargo work and orders,
 * movement, then combat, and last unloading, repair and clean-up. RunTwelveHourPulse takes no
 * result from one phase to the next; the phases meet in the global ship, location and campaign
 * records. Dice rolled between them make their order part of the outcome. Near the end each ship
 * goes through InitShipCrewExperience, which fills in crew values that are still missing.
 */
#include "turn/twelve_hour_pulse.h"

#include "ai/operations/submarine_operations.h"
#include "combat/air_phases.h"
#include "combat/bombing_effects.h"
#include "combat/naval_combat_phases.h"
#include "combat/task_force_logistics.h"
#include "turn/bookkeeping_steps.h"
#include "turn/fuel_use.h"
#include "turn/location_totals.h"
#include "turn/naval_movement.h"
#include "turn/ship_repair.h"
#include "turn/task_force_division.h"
#include "turn/turn_codes.h"
#include "turn/turn_steps.h"
#include "world/campaign_state.h"
#include "world/detection.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_occupancy.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

// Starting crew experience by ship type; the landing ships and auxiliaries from 33 on
// take the values their crews start with at a new game.
constexpr uint8_t CREW_EXPERIENCE_BY_TYPE[] = {
    0,  15, 15, 15, 65, 65, 65, 65, 60, 12, 65, 50, 40, 50, 40, 30, 15,  // 0-16
    50, 50, 10, 10, 40, 40, 60, 15, 10, 15, 12, 30, 15, 10, 15, 15,      // 17-32
    15, 15, 15, 15, 15, 15, 15, 20, 12, 12, 12, 12, 15, 15, 15, 15, 15,  // 33-49
};
constexpr int32_t CREW_TYPE_COUNT = sizeof(CREW_EXPERIENCE_BY_TYPE);
// Ties the table to types 0 to 49, so an entry added or dropped without changing the count stops
// the build.
static_assert(CREW_TYPE_COUNT == 50);

// A die whose only purpose is to keep the dice stream where the game's rules put it.
void Draw() { TURN_STEP(RollRandom(100)); }
void Tick() { TURN_STEP(TickUserInterface()); }

}  // namespace

void RunTwelveHourPulse() {
  gInterfacePhase = 0;
  gMapPickMode = 0;
  DrawPulseScreen();

  Tick();
  TURN_STEP(RunCoastWatcherSearch());
  Draw();
  TURN_STEP(RefuelFromReplenishmentTaskForces());
  Tick();

  Draw();
  TURN_STEP(RunNavalReactionPhase());
  Draw();
  Tick();

  TURN_STEP(RunTaskForceCargoOperations());
  Tick();

  TURN_STEP(RefreshLocationData());
  SetTraceCode(5506);
  TURN_STEP(UpdateAllTaskForceOrders());
  SetTraceCode(5507);

  // Combat air patrol over task forces flies by day only.
  if (gCampaignState.hour > 11) {
    TURN_STEP(FlyCapOverTaskForces());
    SetTraceCode(5508);
    Draw();
    Tick();
  }

  TURN_STEP(MovePatrolTaskForces());
  Draw();
  SetTraceCode(5509);
  TURN_STEP(RunNavalMovementPhase());
  Draw();
  SetTraceCode(5510);
  TURN_STEP(AdjustShipFuel());
  Draw();
  SetTraceCode(5511);
  TURN_STEP(ReduceTaskForceDetection());
  Draw();
  SetTraceCode(5512);

  gMapPickMode = 0;
  TURN_STEP(RunSubmarineAttacks());
  SetTraceCode(5513);
  Draw();

  TURN_STEP(RunAirOperationsPhase());
  SetTraceCode(1008);

  TURN_STEP(AdjustShipFireDamage());
  Tick();
  // Submarines attack four times in a pulse: before the air phase, after it, after surface combat
  // and after the bombardments.
  TURN_STEP(RunSubmarineAttacks());
  Tick();
  TURN_STEP(RunSurfaceCombatCheck());
  Tick();
  TURN_STEP(DivideCrippledTaskForces());
  Tick();
  TURN_STEP(RunSubmarineAttacks());
  Tick();
  TURN_STEP(AdjustShipFireDamage());
  Tick();
  TURN_STEP(RunNavalBombardments());
  Tick();
  TURN_STEP(RunSubmarineAttacks());
  TURN_STEP(AdjustShipFireDamage());
  Tick();

  TURN_STEP(UnloadTransportTaskForces());
  Tick();
  TURN_STEP(DetectUnitsInContact());
  Tick();
  TURN_STEP(RepairShips());
  Tick();
  TURN_STEP(RebuildMapIconLayout(false));
  Tick();

  ShowEventMessage(BANNER_LOCATION, 9, "END 12 HOUR PULSE");

  // Cleared once the phases are over, so the next pulse counts from zero. The crew call can be
  // repeated every pulse because it fills only values below 1.
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    gShips[id].tenderLoad = 0;
    gShips[id].pulseCountB = 0;
    InitShipCrewExperience(id);
  }
  // Detection of bases and ground units fades by one level a pulse. The occupancy is
  // current throughout: detection moves no row into a hex.
  {
    // One occupancy serves the whole loop, and the block ends its life before the division and
    // refreshes below can change the records it was built from.
    const HexOccupancy occupancy;
    for (int16_t id = 1; id < FIRST_TF_ID; ++id) ChangeDetectionLevel(id, -1, occupancy);
  }
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    gLocations[id].pulseMarkA = 0;
    gLocations[id].pulseMarkB = 0;
    gLocations[id].pulseCount = 0;
  }

  TURN_STEP(DivideCrippledTaskForces());
  Tick();
  TURN_STEP(RefreshLocationTotals());
  TURN_STEP(RefreshLocationDataAfterMoves());
  SetTraceCode(6002);

  TURN_STEP(RunTaskForceFuelCheck());
  Tick();
  TURN_STEP(RunTaskForceReturnToPort());
  Tick();
  TURN_STEP(SendSubmarinesToPort());
  Tick();

  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (gLocations[base].pendingElementUpdate > 0) UpdateBaseElementSlots(base);
  }
  SetTraceCode(5495);
}

void InitShipCrewExperience(int16_t ship) {
  if (!IsShipId(ship)) return;
  Ship& record = gShips[ship];
  const int16_t type = ShipTypeOf(ship);
  // A type outside the table gets base 0, so its starting value is the die alone.
  const int32_t base = type >= 0 && type < CREW_TYPE_COUNT ? CREW_EXPERIENCE_BY_TYPE[type] : 0;
  // Experience already gained stays as it is, and a ship with both values draws no dice. The day
  // roll comes before the night roll, an order the dice stream depends on.
  if (record.expDay < 1) record.expDay = static_cast<uint8_t>(RollRandom(10) + base);
  if (record.expNight < 1 && type > 0) {
    // Allied night-fighting crews start at half the base value.
    const int32_t nightBase = ship < 3000 ? base : base / 2;
    // For type 4, with base 65, a ship numbered below 3000 adds its roll to 65 and one from 3000
    // on adds it to 65 / 2 = 32.
    record.expNight = static_cast<uint8_t>(RollRandom(10) + nightBase);
  }
}
