#include "ai/operations/ai_operation_services.h"

#include <algorithm>
#include <limits>

#include "ai/operations/fleet_tallies.h"
#include "ai/planning/planning_services.h"
#include "turn/bulk_cargo.h"
#include "world/cargo_capacity.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Weights of what stands in a landing hex: a headquarters commands the defence, a unit
// fights, a base with forts holds out.
constexpr int32_t HQ_WEIGHT = 20;
constexpr int32_t UNIT_WEIGHT = 10;
constexpr int32_t BASE_WEIGHT = 5;
constexpr int32_t FORT_WEIGHT = 5;
// An invasion takes no more amphibious ships than this.
constexpr int32_t MOST_AMPHIBIOUS_SHIPS = 20;
// One replenishment ship goes with every this many amphibious ships (and one more).
constexpr int32_t AMPHIBIOUS_SHIPS_PER_OILER = 8;
constexpr int32_t SHORT_SUPPLY_READINESS = 40;
// The Japanese fleet's main base, where worn task forces go for repair.
constexpr int16_t JAPANESE_MAIN_BASE = 342;
// A task force whose ships average this much damage is worn.
constexpr int32_t WORN_AVERAGE_DAMAGE = 30;
// Farther than this from its docking base, a worn task force is sent home.
constexpr int32_t FAR_FROM_PORT = 10;

bool IsPresent(const Location& row) { return row.arrivalTurn < 1 && row.x >= 1 && row.y >= 1; }

int16_t ToInt16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, 0, std::numeric_limits<int16_t>::max()));
}

// Worn: no ships left, or ships that average a heavy load of damage.
bool IsWornTaskForce(int16_t taskForce) {
  int32_t ships = 0;
  int32_t damage = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    ++ships;
    damage += gShips[ship].damage;
  });
  return ships == 0 || damage >= WORN_AVERAGE_DAMAGE * ships;
}

// A task force the computer plans: of the running module, and of a side it plays or
// handed to it.
bool IsPlannedByComputer(const Location& row) {
  return IsInActiveModule(row.controlTag) && (row.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH ||
                                              row.computerControl != 0 || row.aiOrdered != 0);
}

}  // namespace

void ComputeBaseShippingCapacity(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& port = gLocations[base];
  int64_t capacity = 0;
  ForEachShipOf(base, [&](int16_t ship) {
    if (gShips[ship].arrivalTurn < 1 && GetShipTransportCode(ship) == 1) capacity += ShipClassCapacity(ship);
  });
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& force = gLocations[tf];
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != port.side) continue;
    if (force.linkedLocation == base || force.destination == base) capacity += force.cargoCapacity;
  }
  port.cargoCapacity = static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max()));
}

int16_t RateBaseAsTarget(int16_t base) {
  if (!IsBaseId(base)) return 0;
  const Location& b = gLocations[base];
  if (!IsPresent(b)) return 0;
  int32_t value = 0;
  for (const int16_t id : LocationsMaybeAt(b.x, b.y)) {
    const Location& row = gLocations[id];
    if (row.x != b.x || row.y != b.y || !IsPresent(row)) continue;
    if (IsHeadquartersId(id)) {
      value += HQ_WEIGHT;
    } else if (IsBaseId(id)) {
      if (row.type == LOC_TYPE_BASE || id == base) value += BASE_WEIGHT + FORT_WEIGHT * std::max<int32_t>(row.forts, 0);
    } else if (row.type > 0) {
      value += UNIT_WEIGHT;
    }
  }
  return ToInt16(value);
}

bool IsBaseShortOfSupply(int16_t location) {
  if (!IsLocationId(location)) return false;
  const Location& row = gLocations[location];
  return int64_t{row.supply} * 4 < row.suppliesRequired && row.readiness < SHORT_SUPPLY_READINESS;
}

void PlanInvasionFleetComposition(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& b = gLocations[base];
  const int32_t amphibiousShips = std::min(AmphibiousShipsForLift(std::max(b.sealiftQuota, 0)), MOST_AMPHIBIOUS_SHIPS);
  // Heavy ships go with the surface combat ships, one to every two, as the headquarters
  // levels have them.
  b.heavyShipQuota = static_cast<int16_t>(std::max<int16_t>(b.destroyerQuota, 0) / 2);
  b.tankerQuota = ToInt16(amphibiousShips / AMPHIBIOUS_SHIPS_PER_OILER + 1);
  ReserveShipsForQuotas(base);
}

void ReturnWornTaskForces() {
  if (gAiActingSide != SIDE_JAPANESE) return;
  for (int16_t tf = FIRST_TF_ID; tf < FIRST_ALLIED_TF_ID; ++tf) {
    const Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.side != SIDE_JAPANESE || !IsPresent(row)) continue;
    if (!IsPlannedByComputer(row) || !IsWornTaskForce(tf)) continue;
    const int16_t port = row.linkedLocation;
    if (IsBaseId(port) && LocationDistance(tf, port) <= FAR_FROM_PORT) continue;
    const int16_t home =
        IsLocationValid(JAPANESE_MAIN_BASE) ? JAPANESE_MAIN_BASE : NationalReplacementBase(row.nationality);
    if (home == 0 || row.orderedDestination == home) continue;
    gLocations[tf].orderedDestination = home;
    gLocations[tf].destination = home;
  }
}

void PoolShipCargoIntoLocation(int16_t base) {
  // Ships held for a move or an operation keep their cargo for where they are going.
  UnloadShipsLyingAt(base, true);
}
