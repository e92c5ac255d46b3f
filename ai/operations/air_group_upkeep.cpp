/*
 * Maintains the records the computer's planning leans on: orders and headquarters links of ground
 * units, carrier groups ashore, fuel at a base and scattered engineer fragments, along with small
 * queries on units and groups. The public functions are separate entry points that scan the global
 * tables by id range and change rows in place. They keep no state of their own between calls.
 * Passing orders to fragments reads gHexRangeGrid, which has to be filled for the unit beforehand.
 * The rotating picks depend on the campaign turn, so they repeat within a turn while the rows stay
 * the same.
 */
#include "ai/operations/air_group_upkeep.h"

#include <algorithm>
#include <iterator>

#include "ai/planning/planning_services.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_GROUND_ID = 6999;
constexpr int32_t FIT_FATIGUE = 40;
// More than four elements per disabled one: 21 with 5 disabled is fit, 20 with 5 is not.
constexpr int32_t FIT_ELEMENT_RATIO = 4;
// Tested before a ship gives its fuel, so the last ship can take the base above this figure.
constexpr int32_t FULL_BASE_FUEL = 29999;
constexpr int32_t CARRIER_TOO_DAMAGED = 50;
// Compared with what the receiving slot holds before a merge, not with the sum: a slot at 99 takes
// 30 more and ends at 129.
constexpr int32_t FULL_SLOT = 100;
constexpr int16_t NORTHERN_TOP_HQ = 4;
constexpr int16_t NORTHERN_STAGING_BASE = 669;
// Fragments of fragments are rare; a damaged chain that loops ends here.
constexpr int32_t MAX_FRAGMENT_DEPTH = 8;

// The side is the one that must hold the base for the region to yield it.
struct RegionBase {
  int16_t base;
  int16_t side;
};
// By region code 1-14.
constexpr RegionBase REGION_BASES[] = {{350, 0}, {674, 0}, {674, 0}, {432, 0}, {484, 0}, {384, 0}, {356, 0},
                                       {856, 1}, {839, 1}, {780, 1}, {767, 1}, {477, 1}, {413, 1}, {887, 1}};


// A unit with no elements is not fit, since 0 is not more than 0.
bool IsFit(const Location& unit) {
  return unit.elementTotal > FIT_ELEMENT_RATIO * unit.disabledTotal && unit.fatigue < FIT_FATIGUE;
}

// The rotation's first index: the turn taken modulo the list length.
int32_t RotationStart(int32_t count) {
  const int32_t turn = gCampaignState.turn;
  // The second remainder handles a negative turn: -1 with 5 entries gives 4. The count must be at
  // least 1, which NextRotating ensures.
  return ((turn % count) + count) % count;
}

bool IsUsableLocation(int16_t id) {
  return IsLocationId(id) && IsInActiveModule(gLocations[id].controlTag) && gLocations[id].arrivalTurn < 1 &&
         IsLocationValid(id);
}

bool IsUsableAirGroup(int16_t id) {
  return IsAirGroupId(id) && IsInActiveModule(gAirGroups[id].computerControl) && gAirGroups[id].arrivalTurn < 1 &&
         IsLocationValid(gAirGroups[id].locationId);
}

// Starts at the turn's entry and goes once round the list. On turn 7 with 5 entries it tries 2, 3,
// 4, 0, 1 and returns the first usable one, or 0 if there is none.
int16_t NextRotating(const int16_t* list, int32_t count, bool (*usable)(int16_t)) {
  if (list == nullptr || count < 1) return 0;
  const int32_t start = RotationStart(count);
  for (int32_t k = 0; k < count; ++k) {
    const int16_t entry = list[(start + k) % count];
    if (usable(entry)) return entry;
  }
  return 0;
}

bool IsFragmentOf(int16_t fragment, int16_t unit) { return gLocations[fragment].fragmentOf == unit; }

// Works down the tree of fragments, each taking its orders from its direct parent. A fragment that
// is skipped also cuts off the fragments below it.
void PropagateOrders(int16_t unit, int32_t depth) {
  if (depth > MAX_FRAGMENT_DEPTH) return;
  const Location& parent = gLocations[unit];
  for (int16_t id = FIRST_FREE_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    if (!IsFragmentOf(id, unit)) continue;
    Location& fragment = gLocations[id];
    // Guards the grid index below, which would fall outside the map for such a position.
    if (fragment.x < 0 || fragment.x >= MAP_SIZE || fragment.y < 0 || fragment.y >= MAP_SIZE) continue;
    // A hex with no positive grid value was not reached by the search, so the fragment there keeps
    // its old orders.
    if (gHexRangeGrid[fragment.x * MAP_SIZE + fragment.y] <= 0 || IsEnemyInHex(id)) continue;
    SetHeadingFromSearchGrid(id);
    fragment.aiAssignment = parent.aiAssignment;
    fragment.destination = parent.destination;
    fragment.destX = parent.destX;
    fragment.destY = parent.destY;
    // Must follow the copying above, because the next level reads its orders from this fragment.
    PropagateOrders(id, depth + 1);
  }
}

// Moves the fragment's slot into the first slot of the unit that holds the same device
// and has room; false when none has. One merge per slot of the fragment: counting every
// matching slot of the unit, the second taking nothing, would let a fragment whose other
// slot found no room leave play with its elements, or keep an emptied one in play.
bool MergeSlot(Location& unit, Location& fragment, int32_t slot) {
  for (int32_t k = 0; k < TOE_SLOTS; ++k) {
    if (unit.devices[k] != fragment.devices[slot]) continue;
    if (unit.deviceCounts[k] + unit.disabledCounts[k] >= FULL_SLOT) continue;
    unit.deviceCounts[k] = static_cast<int16_t>(unit.deviceCounts[k] + fragment.deviceCounts[slot]);
    unit.disabledCounts[k] = static_cast<int16_t>(unit.disabledCounts[k] + fragment.disabledCounts[slot]);
    // The device id stays in the slot; the zero counts are what mark it as empty.
    fragment.deviceCounts[slot] = 0;
    fragment.disabledCounts[slot] = 0;
    return true;
  }
  return false;
}

// Moves what it can slot by slot. A fragment with slots left over stays in play holding just
// those, and a later call can try them again.
void MergeFragmentInto(int16_t unitId, int16_t fragmentId) {
  Location& unit = gLocations[unitId];
  Location& fragment = gLocations[fragmentId];
  int32_t filled = 0;
  int32_t merged = 0;
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    if (fragment.devices[slot] == 0 || fragment.deviceCounts[slot] + fragment.disabledCounts[slot] <= 0) continue;
    ++filled;
    if (MergeSlot(unit, fragment, slot)) ++merged;
  }
  // A fragment with nothing in its slots has 0 of both counts, so it also leaves play here.
  if (merged != filled) return;
  fragment.type = 0;
  fragment.x = 0;
  fragment.y = 0;
  // Comes after the position is cleared, so that the move is noted with the new position.
  NoteLocationMoved(fragmentId);
}

bool HasSomethingToGive(const Location& unit) {
  return unit.engineers > 0 || unit.aviationSupport > 0 || unit.guns > 0 || unit.support > 0;
}

}  // namespace

// All or nothing: support of 20 covers a group of 20 ready planes, but a group of 21 gets 0. Kinds
// other than level bombers, transports and patrol planes get 0 as well.
int32_t SupportedReadyPlanes(int16_t place, int16_t group) {
  if (!IsLocationId(place) || !IsAirGroupId(group)) return 0;
  const AirGroup& row = gAirGroups[group];
  const AircraftType* type = FindAircraftType(row.aircraftType);
  if (type == nullptr) return 0;
  if (type->kind != KIND_LEVEL_BOMBER && type->kind != KIND_TRANSPORT && type->kind != KIND_PATROL) return 0;
  return gLocations[place].aviationSupport >= row.readyCount ? row.readyCount : 0;
}

bool IsFighterKind(int16_t group) {
  if (!IsAirGroupId(group)) return false;
  const AircraftType* type = FindAircraftType(gAirGroups[group].aircraftType);
  if (type == nullptr) return false;
  return type->kind == KIND_FIGHTER || type->kind == KIND_FIGHTER_BOMBER || type->kind == KIND_JET_FIGHTER ||
         type->kind == KIND_FLOAT_FIGHTER;
}

// Compares the stored id alone, so a group that has not yet arrived counts too.
bool AnyAirGroupHasKey(int16_t location) {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    if (gAirGroups[id].locationId == location) return true;
  }
  return false;
}

bool IsUnitFit(int16_t unit) { return IsLocationId(unit) && IsFit(gLocations[unit]); }

// Bases with needs of 300, 200 and -50 give 1000: negative needs are left out, and the sum is
// doubled at the end.
int32_t SumDoubledValueForKey(int16_t hq) {
  int32_t sum = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.hq == hq && row.suppliesRequired > 0) sum += row.suppliesRequired;
  }
  return 2 * sum;
}

// Code 3 gives base 674 while side 0 holds it, and 0 otherwise. Codes outside the table give 0.
int16_t ScriptRegionBase(int16_t code) {
  if (code < 1 || code > static_cast<int16_t>(std::size(REGION_BASES))) return 0;
  const RegionBase& region = REGION_BASES[code - 1];
  return gLocations[region.base].side == region.side ? region.base : 0;
}

int16_t NextRotatingLocation(const int16_t* list, int32_t count) { return NextRotating(list, count, IsUsableLocation); }

int16_t NextRotatingAirGroup(const int16_t* list, int32_t count) { return NextRotating(list, count, IsUsableAirGroup); }

// Looks through the modules of the same side, ranks their staging bases by carrierPriority and
// settles ties by the shorter route. With priority 2 at length 30, priority 2 at length 12 and
// priority 1 at length 3, the second wins. If none qualifies, the module's own main base is
// returned.
int16_t ChooseNearestPlanTarget(int16_t hq, int16_t module) {
  if (module < 0 || module >= AI_MODULE_COUNT) return 0;
  const int16_t ownStaging = IsLocationId(hq) ? gLocations[hq].hqBase : 0;
  // The division drops the remainder, which gives the first module of this module's side.
  const int32_t first = module / AI_MODULES_PER_SIDE * AI_MODULES_PER_SIDE;
  int16_t bestBase = 0;
  bool found = false;
  int32_t bestLevel = 0;
  int32_t bestLength = NO_ROUTE;
  for (int32_t m = first; m < first + AI_MODULES_PER_SIDE; ++m) {
    const AiModule& candidate = gAiModules[m];
    // A module without a headquarters or staging base has nothing to lend.
    if (!IsLocationId(candidate.primaryHq) || !IsLocationId(gLocations[candidate.primaryHq].hqBase)) continue;
    const int16_t staging = gLocations[candidate.primaryHq].hqBase;
    const int32_t length = IsLocationId(ownStaging) ? LocationRouteLength(ownStaging, staging) : NO_ROUTE;
    const int32_t level = candidate.carrierPriority;
    // The best level starts at 0, so a module of priority 0 can win only if a route to its base
    // exists.
    if (level > bestLevel || (level == bestLevel && length < bestLength)) {
      found = true;
      bestBase = staging;
      bestLevel = level;
      bestLength = length;
    }
  }
  return found ? bestBase : gAiModules[module].mainBase;
}

// The field is unsigned, hence the casts. An old target of 0 matches each row whose target is 0.
void SetFieldForKey(int16_t oldTarget, int16_t newTarget) {
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    if (gLocations[id].target == static_cast<uint16_t>(oldTarget)) gLocations[id].target = static_cast<uint16_t>(newTarget);
  }
}

void RepointStarvedUnits(int16_t unit) {
  if (!IsLocationId(unit)) return;
  const uint16_t target = gLocations[unit].target;
  for (int16_t id = FIRST_FREE_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    Location& fragment = gLocations[id];
    // Goes one level down, unlike PropagateOrders: fragments of fragments keep their target.
    if (fragment.fragmentOf != unit || !IsFit(fragment)) continue;
    if (IsLocationValid(id) || fragment.carryingShip > 0) fragment.target = target;
  }
}

void PropagateOrdersToFragments(int16_t unit) {
  if (IsLocationId(unit)) PropagateOrders(unit, 0);
}

// Lifts the rows directly under this headquarters to the top one. If it is its own top, the loop
// changes nothing.
void AttachUnitsToTopHeadquarters(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t top = FindTopHeadquarters(hq);
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    if (gLocations[id].hq == hq) gLocations[id].hq = top;
  }
  if (top == NORTHERN_TOP_HQ && gLocations[NORTHERN_STAGING_BASE].side == SIDE_JAPANESE) {
    gLocations[NORTHERN_TOP_HQ].hqPlanBase = NORTHERN_STAGING_BASE;
    gLocations[NORTHERN_TOP_HQ].hqBase = NORTHERN_STAGING_BASE;
  }
}

void ClearLinksToBase(int16_t hq) {
  if (!IsLocationId(hq)) return;
  gLocations[hq].operationTaskForce = 0;
  for (int16_t id = 1; id <= LAST_GROUND_ID; ++id) {
    Location& row = gLocations[id];
    // Rows being carried keep their links, so a landing force already loaded does not lose its
    // orders.
    if (row.carryingShip >= 1 || row.carrier >= 1) continue;
    if (row.aiAssignment != hq && row.operationHq != hq) continue;
    row.landingTarget = 0;
    row.operationHq = 0;
    row.aiAssignment = 0;
  }
}

// Reaches further than ClearLinksToBase: it covers task forces and makes no exception for carried
// units.
void ClearTargetReferences(int16_t hq) {
  if (!IsLocationId(hq)) return;
  gLocations[hq].operationTaskForce = 0;
  gLocations[hq].hasOrderedDestination = 0;
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    Location& row = gLocations[id];
    if (row.aiAssignment != hq && row.operationHq != hq) continue;
    row.aiAssignment = 0;
    row.operationHq = 0;
    if (row.type != LOC_TYPE_TASK_FORCE) continue;
    // A task force that loses its operation is sent to its home base. SetLocationDestination is
    // called only if that base is a valid location.
    row.disbandBase = row.homeBase;
    row.destination = row.homeBase;
    row.hasOrderedDestination = 0;
    if (IsLocationId(row.homeBase)) SetLocationDestination(id, row.homeBase);
  }
}

void PoolDockedShipFuelAtBase(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& row = gLocations[base];
  ShipIterator ships{};
  for (int16_t ship = NextTaskForceShip(ships, base, 0); IsShipId(ship); ship = NextTaskForceShip(ships, base, ship)) {
    if (row.fuel > FULL_BASE_FUEL) break;
    Ship& docked = gShips[ship];
    // Reserved ships keep their fuel.
    if (docked.baseId != base || docked.reservedFlag != 0) continue;
    // A ship never gives more than it holds.
    row.fuel += std::max<int32_t>(docked.fuel, 0);
    docked.fuel = 0;
  }
}

void TransferCarrierGroups(int16_t side) {
  for (int16_t id = 1; id < FIRST_FREE_GROUP_ID; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.side != side || group.locationId < 1 || group.locationId >= FIRST_UNIT_ID) continue;
    // A home id of SHIP_ID_BASE or more names a ship; subtracting the base gives its number.
    if (group.homeLocation < SHIP_ID_BASE) continue;
    const int32_t ship = group.homeLocation - SHIP_ID_BASE;
    if (!IsShipId(ship)) continue;
    const Ship& carrier = gShips[ship];
    // Adding the two ids gives the ship's place as long as one of them is 0.
    const int32_t place = carrier.baseId + carrier.taskForceId;
    if (!IsLocationId(place) || place == GetAirGroupLocation(id) || gLocations[place].side != side) continue;
    // The three values count together: 20, 20 and 10 reach the limit, and the group stays ashore.
    if (carrier.fires + carrier.damage + carrier.flooding >= CARRIER_TOO_DAMAGED) continue;
    group.locationId = group.homeLocation;
  }
}

void RestNavalAirGroups(int16_t side) {
  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!IsInActiveModule(group.computerControl) || group.side != side) continue;
    // Needs at least two damaged planes, which keeps the subtraction below from going under 0.
    if (group.readyCount != 0 || group.damagedCount <= 1 || !IsBaseId(group.locationId)) continue;
    const Location& base = gLocations[group.locationId];
    // Concerns only bases badly short of support: with a need of 100, a base with 35 or more is
    // passed over.
    if (base.aviationSupportTotal >= base.aviationSupportRequired / 4 + 10) continue;
    // Two damaged planes become one ready plane: 5 damaged and 0 ready turn into 3 and 1. With a
    // plane ready, the group is not picked again until it has none.
    group.damagedCount = static_cast<uint8_t>(group.damagedCount - 2);
    group.readyCount = static_cast<uint8_t>(group.readyCount + 1);
    ChangeAirGroupPlaneState(id, 1, 6, 1);
    ChangeAirGroupPlaneState(id, 1, 0, 1);
  }
}

void CheckHqBaseUnits(int16_t side) {
  for (int16_t unitId = FIRST_UNIT_ID; unitId <= LAST_GROUND_ID; ++unitId) {
    const Location& unit = gLocations[unitId];
    if (unit.type != LOC_TYPE_ENGINEER || unit.side != side || !HasSomethingToGive(unit)) continue;
    if (!IsLocationValid(unitId) || unit.carryingShip >= 1) continue;
    // Starts above the unit's own id, so a pair is met once and the lower id absorbs the higher.
    // An absorbed fragment has type 0 and drops out of the rest of the scan.
    for (int16_t id = std::max<int16_t>(static_cast<int16_t>(unitId + 1), FIRST_FREE_UNIT_ID); id <= LAST_GROUND_ID; ++id) {
      const Location& fragment = gLocations[id];
      if (fragment.type != LOC_TYPE_ENGINEER || fragment.nationality != unit.nationality) continue;
      if (fragment.unitType != unit.unitType || fragment.carryingShip >= 1 || !IsSameHex(id, unitId)) continue;
      // A fragment standing with its own parent is left alone; this gathers those that are apart
      // from it.
      if (AreUnitsInSameHex(id, fragment.fragmentOf)) continue;
      MergeFragmentInto(unitId, id);
    }
  }
}

void EmptyCombatHook() {}
