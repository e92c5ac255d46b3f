/*
 * Gives the computer's date-driven orders: plan stages for theatre headquarters, an opening
 * sealift, home convoys, and the mission or garrison helpers its operations call. Orders are
 * written straight into the shared tables gLocations, gHqPlans and gAirGroups. The convoy step
 * works with the formation routines through two globals: it sets gFormationMinCapacity before a
 * forming call and reads gSelectedTaskForce after it, so that order must be kept. The list check
 * feeds bases one at a time to GarrisonListedBase, which holds the real tests.
 */
#include "ai/operations/scripted_operations.h"

#include <iterator>

#include "ai/operations/mission_task_forces.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/support_squad_transfers.h"
#include "combat/task_force_fuel.h"
#include "turn/sub_unit_merging.h"
#include "turn/troop_loading.h"
#include "world/fixed_bases.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Theatre plans whose stage follows the calendar.
constexpr int16_t FIRST_ALLIED_PLAN = 8;
constexpr int16_t SOVIET_PLAN = 14;
constexpr int16_t LAST_SCRIPTED_PLAN = 14;
// Carrier air counted: carriers damaged below this, arrived by the first day.
constexpr int16_t CARRIER_DAMAGE_LIMIT = 20;
constexpr int32_t CARRIER_ARRIVAL_LIMIT = 1;

// The opening sealift of the standard campaign.
constexpr int16_t OPENING_YEAR = 41;
constexpr int16_t OPENING_LAST_DAY = 10;
constexpr int16_t SEALIFT_PORT = 347;
constexpr int16_t SEALIFT_HQ = 27;
constexpr int16_t SEALIFT_DESTINATION = 674;
constexpr int16_t PICKUP_BASE = 666;
constexpr int16_t PICKUP_TASK_FORCE = 7020;

// Side 0's home convoys.
constexpr int16_t HOME_CONVOY_HQ = 2;
constexpr int16_t HOME_CONVOY_PORT = JAPANESE_FLEET_BASE;
constexpr int32_t CARGO_CONVOY_CAPACITY = 15000;
constexpr int32_t TANKER_CONVOY_CAPACITY = 25000;
constexpr int16_t SECOND_CARGO_CONVOY_MONTH = 6;
constexpr int16_t OIL_PORTS[] = {421, 384};
constexpr int32_t OIL_PORT_LOW = 50;

// Garrisons.
constexpr int32_t GARRISON_SUPPLY_MARGIN = 1000;
constexpr int16_t STRONG_GUNS = 23;
constexpr int32_t UNSUPPLIED_GARRISON_TURN = 7;
constexpr int16_t GARRISON_SUPPORT_DEVICE = 252;

// Here m is the month index, s the campaign's start roll and r the carrier ratio in tenths. For
// headquarters 3 with s = 4, month 10 and ratio 13 give stage 4 (10 < 12 and 13 > 12), ratio 12
// gives 3, and ratio 5 gives 2. A headquarters without a case keeps the stage passed in.
int16_t PlanStage(int16_t hq, int32_t m, int32_t s, int32_t r, int16_t stage) {
  switch (hq) {
    case 3:
      if (m > 15 || r < 6) return 2;
      return (m < 16 - s && r > 12) ? 4 : 3;
    case 4:
    case 5: return m <= 12 ? 3 : 2;
    // The start roll delays this plan: with a roll of 3 it reaches stage 3 at month 27.
    case 6: return m >= s + 24 ? 3 : 2;
    case 9:
      if (m < 18 || r < 9) return 2;
      return (m >= 24 && r >= 15) ? 4 : 3;
    case 10: return (m >= 4 && r >= 6) ? 3 : 2;
    case 11:
      if (m < 6 || r < 6) return 2;
      return (m >= 24 && r >= 10) ? 4 : 3;
    case 12:
      if (m < 24) return 2;
      return m >= 36 ? 4 : 3;
    default: return stage;
  }
}

const char* UnitTypeName(const Location& unit) {
  // A type past the end of the name table gives an empty text instead of a read beyond the array.
  return unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
}

bool IsGroundUnitId(int32_t id) { return id >= FIRST_UNIT_ID && id < FIRST_TF_ID; }

void StartOpeningSealift() {
  const int16_t tf = CreateTaskForce(SEALIFT_PORT);
  if (!IsTaskForceId(tf)) return;
  Location& row = gLocations[tf];
  row.aiAssignment = SEALIFT_HQ;
  row.hq = SEALIFT_HQ;
  row.computerControl = 1;
  row.hasOrderedDestination = 1;
  // One call adds at most one tender, so two calls ask for two; a port with fewer fit tenders
  // simply yields fewer.
  AddSubTendersToTaskForce(tf);
  AddSubTendersToTaskForce(tf);
  AddEscortToTaskForce(tf);
  row.mission = TF_MISSION_TRANSPORT;
  row.missionKind = TF_MISSION_TRANSPORT;
  row.cargoLoad = 0;
  row.cargoCapacity = 0;
  ReplenishTaskForceAtBase(tf);
  ChooseTaskForceFlagship(tf);
  AssignTaskForceCommander(tf);
  row.tripFuelNeed = 1;
  // Home, disband and ordered destination all name the same base, so the voyage is one way.
  row.disbandBase = SEALIFT_DESTINATION;
  row.homeBase = SEALIFT_DESTINATION;
  row.orderedDestination = SEALIFT_DESTINATION;
  row.destination = SEALIFT_DESTINATION;
  SetLocationDestination(tf, SEALIFT_DESTINATION);
}

// Leaves orderedDestination alone, because the callers need different values there: the base
// itself in one case, the final destination in the other.
void SendPickupForceTo(int16_t base) {
  Location& pickup = gLocations[PICKUP_TASK_FORCE];
  pickup.homeBase = base;
  pickup.destination = base;
  SetLocationDestination(PICKUP_TASK_FORCE, base);
}

}  // namespace

void ChooseScriptedOperationLevel(int16_t hq) {
  if (hq < 1 || hq > LAST_SCRIPTED_PLAN || !IsInActiveModule(hq)) return;
  // Both sums are needed whichever side the plan belongs to. The divisor below has 1 added, so an
  // enemy without carriers cannot cause a division by zero: 300 against 149 gives 3000 / 150 = 20,
  // twice the strength.
  const int32_t c0 = SumSideCarrierAirCapacity(0, CARRIER_DAMAGE_LIMIT, CARRIER_ARRIVAL_LIMIT);
  const int32_t c1 = SumSideCarrierAirCapacity(1, CARRIER_DAMAGE_LIMIT, CARRIER_ARRIVAL_LIMIT);
  // Each side's plans weigh its own carrier air against the enemy's, in tenths. The ratio
  // is kept in 32 bits: ten times a large carrier strength passes the 16-bit range, and a
  // wrapped ratio would read an overwhelming fleet as none.
  const int32_t ratio = hq >= FIRST_ALLIED_PLAN ? 10 * c1 / (c0 + 1) : 10 * c0 / (c1 + 1);
  const int32_t month = GetMonthIndex();
  const int32_t roll = gCampaignState.startRoll;
  int16_t& stage = gHqPlans[hq].state;
  if (hq == SOVIET_PLAN) {
    const bool beforeAugust1945 = gCampaignState.year <= 44 || gCampaignState.month <= 7;
    // Only a dormant plan waits for the calendar. One already at another stage goes on and raises
    // the entry flag whatever the date.
    if (stage == PLAN_DORMANT && beforeAugust1945) return;
    gSovietEntryFlag = 1;
    stage = month >= 42 ? 4 : PLAN_PREPARING;
    return;
  }
  stage = PlanStage(hq, month, roll, ratio, stage);
}

// After starting the sealift, the pick-up force gets one of three orders. If side 0 does not hold
// the pick-up base, it is just sent there. If units wait there but the force is elsewhere, it is
// sent to fetch them. If it already lies in that hex, it is ordered on to the final destination
// and loads.
void ScriptedEarlyTransportMove() {
  if (gCampaignState.year != OPENING_YEAR || gCampaignState.day > OPENING_LAST_DAY) return;
  StartOpeningSealift();

  Location& pickup = gLocations[PICKUP_TASK_FORCE];
  if (gLocations[PICKUP_BASE].side != 0) {
    pickup.orderedDestination = PICKUP_BASE;
    SendPickupForceTo(PICKUP_BASE);
    return;
  }
  int16_t lastUnit = 0;
  // Every side 0 unit in the hex is marked as carried by the force, but only the one with the
  // highest id is remembered for the landing orders below.
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    Location& row = gLocations[unit];
    if (row.side != 0 || !IsSameHex(unit, PICKUP_BASE)) continue;
    row.carrier = PICKUP_TASK_FORCE;
    lastUnit = unit;
  }
  // With no unit to fetch, the pick-up force keeps whatever orders it had.
  if (lastUnit == 0) return;

  if (!IsSameHex(PICKUP_TASK_FORCE, PICKUP_BASE)) {
    SendPickupForceTo(PICKUP_BASE);
    // The landing order is linked both ways, from force to unit and from unit to force, so the two
    // must be changed together.
    pickup.landingOrdered = lastUnit;
    gLocations[lastUnit].landingOrdered = PICKUP_TASK_FORCE;
    // The force heads for the pick-up base first while its ordered destination already names the
    // end of the voyage.
    pickup.orderedDestination = SEALIFT_DESTINATION;
    pickup.hq = gLocations[lastUnit].hq;
    return;
  }
  pickup.destination = SEALIFT_DESTINATION;
  pickup.refuelAt = SEALIFT_DESTINATION;
  pickup.orderedDestination = SEALIFT_DESTINATION;
  pickup.aiAssignment = SEALIFT_DESTINATION;
  pickup.disbandBase = SEALIFT_DESTINATION;
  pickup.homeBase = SEALIFT_DESTINATION;
  pickup.retirement = 1;
  // The task force's load order names the unit it carries; a cargo marker names none.
  const int16_t cargo = pickup.carrier;
  if (!IsGroundUnitId(cargo)) return;
  if (gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(cargo, 0, "%.20s %s will move by sea to %.20s", gLocations[cargo].name,
                     UnitTypeName(gLocations[cargo]), gLocations[SEALIFT_DESTINATION].name);
  }
  LoadUnitOnTaskForce(PICKUP_TASK_FORCE, cargo);
}

// Works on even turns only. The order of steps is cargo, tankers, a second cargo convoy from month
// 7 on, then the two oil ports.
void RunScriptedTankerConvoys() {
  if (gCampaignState.turn % 2 == 1) return;
  // The minimum capacity is set on every call because the tanker step between the two cargo
  // convoys overwrites the shared value.
  auto formCargoConvoy = [] {
    gFormationMinCapacity = CARGO_CONVOY_CAPACITY;
    FormCargoTaskForce(HOME_CONVOY_HQ, HOME_CONVOY_PORT);
    if (IsTaskForceId(gSelectedTaskForce)) SendResourceRunHome(gSelectedTaskForce);
  };
  formCargoConvoy();
  gFormationMinCapacity = TANKER_CONVOY_CAPACITY;
  FormTankerTaskForce(HOME_CONVOY_HQ, HOME_CONVOY_PORT);
  if (IsTaskForceId(gSelectedTaskForce)) SendOilRunHome(gSelectedTaskForce);
  if (GetMonthIndex() > SECOND_CARGO_CONVOY_MONTH) formCargoConvoy();
  for (const int16_t port : OIL_PORTS) {
    // Oil already on its way counts as stock, which avoids diverting a second tanker for the same
    // shortage: 20 stored and 25 en route make 45 and bring a tanker, while 20 and 30 reach 50 and
    // do not.
    if (SumOilEnRoute(port) + gLocations[port].oil < OIL_PORT_LOW) DivertTankerToBase(HOME_CONVOY_HQ, port);
  }
}

// Tries the orders in falling priority and stops at the first that fits: the whole unit to the
// target, a part to dest1, a part to dest2, then the usual mission of the aircraft kind.
void SetSupportGroupMissions(int16_t groupId, int16_t unit, int16_t dest1, int16_t dest2, int16_t target) {
  if (!IsAirGroupId(groupId)) return;
  AirGroup& group = gAirGroups[groupId];
  if (!IsInActiveModule(group.computerControl)) return;
  const AircraftType* type = FindAircraftType(group.aircraftType);
  // A group aboard ship works from its ship's place.
  const int16_t place = GetAirGroupPlace(groupId);
  if (type == nullptr || !IsLocationId(place)) return;
  const int32_t liftRange = type->range / 3;
  const bool unitAtBase = IsLocationId(unit) && IsSameHex(unit, place);

  // Stays 0 when the unit itself is in the group's hex, which rules out both part lifts below.
  int16_t part = 0;
  if (IsLocationId(unit) && !unitAtBase) part = FindUnitAtHex(unit, gLocations[place].x, gLocations[place].y);

  auto lift = [&](int16_t liftUnit, int16_t to) {
    group.missionTarget = liftUnit;
    group.target = to;
    group.mission = AIR_MISSION_TROOP_TRANSPORT;
  };
  if (target > 0 && IsLocationId(target) && unitAtBase && IsSameSide(target, unit) != 0) {
    lift(unit, target);
    return;
  }
  // The first destination must hold more supply than it requires; the second is a fallback tested
  // for distance only. A type with range 30 lifts up to 10 hexes.
  if (IsLocationId(dest1) && dest1 != place && part > 0 &&
      gLocations[dest1].suppliesRequired < gLocations[dest1].supply && LocationDistance(place, dest1) <= liftRange) {
    lift(part, dest1);
    return;
  }
  if (IsLocationId(dest2) && dest2 != place && part > 0 && LocationDistance(place, dest2) <= liftRange) {
    lift(part, dest2);
    return;
  }
  switch (type->kind) {
    case KIND_TRANSPORT:
      group.missionTarget = 0;
      group.target = dest1;
      group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
      break;
    case KIND_PATROL:
      group.missionTarget = 0;
      group.target = 0;
      group.mission = AIR_MISSION_NAVAL_SEARCH;
      break;
    case KIND_LEVEL_BOMBER:
      group.missionTarget = 0;
      group.target = 0;
      group.mission = AIR_MISSION_NAVAL_ATTACK;
      break;
    // Other kinds keep the mission they already had.
    default: break;
  }
}

void GarrisonListedBase(int16_t base, int16_t unit) {
  if (!IsLocationId(unit) || !IsLocationId(base)) return;
  Location& place = gLocations[base];
  const Location& source = gLocations[unit];
  // A base requiring 500 supplies must hold at least 2000 before it is given a garrison.
  if (place.supply < 2 * place.suppliesRequired + GARRISON_SUPPLY_MARGIN) return;
  // Both figures must be 24 or more for the base to count as strong enough; one alone does not
  // excuse it.
  if (place.flak > STRONG_GUNS && place.guns > STRONG_GUNS) return;
  if (IsSameSide(base, unit) == 0 || !IsLocationValid(base)) return;
  if (place.port + place.airfield + place.suppliesRequired < 1) return;
  if (place.supply < 1 && gCampaignState.turn < UNSUPPLIED_GARRISON_TURN) return;
  // A recorded defender still in the hex ends the matter. One that has gone is a stale link and is
  // cleared so that a new garrison can take its place.
  if (place.defenceUnit > 0) {
    if (IsLocationId(place.defenceUnit) && IsSameHex(place.defenceUnit, base)) return;
    place.defenceUnit = 0;
  }
  // A source with an arrival turn still set gives no garrison, nor does one that already has a
  // part in this hex, so repeated calls do not pile up parts.
  if (source.arrivalTurn >= 1 || FindUnitAtHex(unit, place.x, place.y) >= 1) return;

  const int16_t garrison = FindOrCreateUnitAtLocation(unit, base);
  if (!IsLocationId(garrison)) return;
  place.defenceUnit = garrison;
  Location& row = gLocations[garrison];
  row.hq = source.hq;
  for (int32_t slot = 0; slot < static_cast<int32_t>(std::size(row.devices)); ++slot) {
    // The count is overwritten with 1, not added to, in each slot that holds this device.
    if (row.devices[slot] == GARRISON_SUPPORT_DEVICE) row.deviceCounts[slot] = 1;
  }
  MergeSubUnits(garrison, row.x, row.y);
}

void CheckListedBaseGarrisons(std::span<const int16_t> list, int16_t unit) {
  for (const int16_t base : list) {
    // The first entry of 0 or less ends the whole list: in {674, 0, 666} the last base is never
    // looked at.
    if (base <= 0) return;
    if (IsSameSide(base, unit) != 0) GarrisonListedBase(base, unit);
  }
}
