/*
 * Counts a base's ships against its quotas and picks the ends of convoy and supply runs.
 * ReserveShipsForQuotas zeroes the tallies in gLocations, then walks the side's ships once, adding
 * to base and task force and marking ships in port while the quota lasts. The convoy choosers
 * score every port and leave the lift wanted in gFormationMinCapacity, where a later choice
 * overwrites an earlier one. The headquarters pass seeks sources for short bases and tests the
 * same portCargoCapacity fields that the tallies write.
 */
#include "ai/operations/fleet_tallies.h"

#include <algorithm>
#include <limits>

#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_formation.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

enum class Tally { None, Carriers, Heavy, Destroyers, Escorts, Transports, Tankers, Cargo };

// A tanker task force farther than this from its base is counted as away.
constexpr uint16_t TANKER_REACH = 12;
constexpr int32_t TANKER_FULL_FUEL = 5000;
// The Allied convoys keep to their own half: the western box and the rest of the map.
constexpr int16_t WESTERN_BOX_X = 50;
constexpr int16_t WESTERN_BOX_Y = 90;
constexpr int32_t RESOURCE_FLOOR_MARGIN = 1000;
constexpr int32_t NO_DISTANCE = 999;
// A supply task force is split off a task force of this formation or with this much
// cargo lift.
constexpr int32_t LARGE_CARGO_LIFT = 9999;
constexpr int32_t STAGING_SPARE_SUPPLY = 99999;
constexpr int32_t STAGING_CARGO_LIFT = 50000;
constexpr int32_t SUPPLY_BASE_SPARE = 9999;
constexpr int32_t SUPPLY_BASE_CARGO_LIFT = 5000;

// The side matters only for light cruisers: Japanese ones draw on the destroyer quota, others on
// the heavy ship quota. A type that yields None is neither counted nor marked.
Tally TallyOf(int16_t type, int16_t side) {
  switch (type) {
    case SHIP_CV: case SHIP_CVL: case SHIP_CVE: return Tally::Carriers;
    case SHIP_CL: return side == SIDE_JAPANESE ? Tally::Destroyers : Tally::Heavy;
    case SHIP_BB: case SHIP_BC: case SHIP_CA: case SHIP_CLAA: return Tally::Heavy;
    case SHIP_DD: return Tally::Destroyers;
    case SHIP_TB: case SHIP_APD: case SHIP_MSW: case SHIP_DMS: case SHIP_PC: case SHIP_PG: case SHIP_SC:
      return Tally::Escorts;
    case SHIP_AP: case SHIP_LSD: case SHIP_LST: case SHIP_LCI: case SHIP_LSV: case SHIP_LSM:
      return Tally::Transports;
    case SHIP_AO: case SHIP_TK: return Tally::Tankers;
    case SHIP_AK: return Tally::Cargo;
    default: return Tally::None;
  }
}

// The 16-bit tallies saturate rather than wrap to a negative count.
void Add(int16_t& field, int32_t amount) {
  // The sum is formed in 32 bits before the clamp, so 32000 plus 1000 is stored as 32767.
  field = static_cast<int16_t>(std::clamp<int32_t>(field + amount, std::numeric_limits<int16_t>::min(),
                                                   std::numeric_limits<int16_t>::max()));
}

bool IsLiveTaskForce(int16_t tf) { return IsTaskForceId(tf) && gLocations[tf].type == LOC_TYPE_TASK_FORCE; }

// The task force serves the base: based there, carrying no troops, and bound for the
// base or for an enemy place.
bool ServesBase(int16_t tf, int16_t base) {
  const Location& force = gLocations[tf];
  if (force.homeBase != base || force.troopsAboard != 0) return false;
  const int16_t finalStop = force.orderedDestination;
  return finalStop == base || (finalStop >= 1 && IsSameSide(finalStop, base) == SIDE_DIFFERENT);
}

// Must run before the count, which only adds. It clears every task force, not just those of this
// base, so after a rebuild a force with no ship counted for the base shows zero.
void ClearTallies(int16_t base) {
  Location& b = gLocations[base];
  b.carrierAircraft = b.carrierAircraftAway = 0;
  b.heavyShips = b.heavyShipsAway = 0;
  b.destroyers = b.destroyersAway = 0;
  b.escortShips = b.escortsAway = 0;
  b.portTankers = b.tankersAway = 0;
  b.portTroopLift = b.transportAway = 0;
  b.portCargoCapacity = b.cargoAway = 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& force = gLocations[tf];
    force.carrierAircraft = force.heavyShips = force.destroyers = force.escortShips = 0;
    force.portCargoCapacity = force.portTroopLift = 0;
  }
}

bool IsAway(int16_t tf, int16_t base) { return tf != 0 && !IsSameHex(tf, base); }

// Marks a ship in port held when the quota still covers the tally counted with it.
void Reserve(Ship& ship, bool inPort, int32_t quota, int32_t tally) {
  // The tally already includes this ship, so with a quota of 3 the ship that brings it to 3 is
  // marked and the next is not. Ships at sea raise the tally too and use up quota unmarked.
  // Nothing is cleared here: a ship past the quota keeps the mark it had.
  if (inPort && quota >= tally) ship.reservedFlag = 1;
}

}  // namespace

void ReserveShipsForQuotas(int16_t base) {
  if (!IsBaseId(base)) return;
  ClearTallies(base);
  Location& b = gLocations[base];
  const int16_t side = b.side;
  const int32_t first = side == SIDE_JAPANESE ? 1 : FIRST_ALLIED_SHIP;
  const int32_t last = side == SIDE_JAPANESE ? FIRST_ALLIED_SHIP - 1 : MAX_SHIPS - 1;
  for (int32_t id = first; id <= last; ++id) {
    const int16_t shipId = static_cast<int16_t>(id);
    Ship& ship = gShips[shipId];
    if (ship.classId == 0 || ship.arrivalTurn >= 1) continue;
    const bool inPort = ship.baseId == base;
    // An id that names no live task force counts as none, so such a ship is tallied only when it
    // lies in port here.
    const int16_t tf = IsLiveTaskForce(ship.taskForceId) ? ship.taskForceId : 0;
    if (!inPort && (tf == 0 || !ServesBase(tf, base))) continue;
    const uint8_t mission = tf != 0 ? gLocations[tf].mission : TF_MISSION_NONE;
    const bool away = IsAway(tf, base);
    const int32_t capacity = ShipClassCapacity(shipId);
    switch (TallyOf(ShipTypeOf(shipId), side)) {
      case Tally::Carriers:
        Add(b.carrierAircraft, capacity);
        if (tf != 0) Add(gLocations[tf].carrierAircraft, capacity);
        if (away) Add(b.carrierAircraftAway, capacity);
        break;
      case Tally::Heavy:
        // Heavy ships in an air combat force stay out of the base's total and use up none of its
        // quota, though their own force still counts them.
        if (mission != TF_MISSION_AIR_COMBAT) Add(b.heavyShips, 1);
        if (tf != 0) Add(gLocations[tf].heavyShips, 1);
        if (away) Add(b.heavyShipsAway, 1);
        Reserve(ship, inPort, b.heavyShipQuota, b.heavyShips);
        break;
      case Tally::Destroyers:
        if (mission != TF_MISSION_AIR_COMBAT) Add(b.destroyers, 1);
        if (tf != 0) Add(gLocations[tf].destroyers, 1);
        if (away && mission != TF_MISSION_AIR_COMBAT && mission != TF_MISSION_BOMBARDMENT) {
          Add(b.destroyersAway, 1);
        }
        Reserve(ship, inPort, b.destroyerQuota, b.destroyers);
        break;
      case Tally::Escorts:
        Add(b.escortShips, 1);
        if (tf != 0) Add(gLocations[tf].escortShips, 1);
        if (away) Add(b.escortsAway, 1);
        Reserve(ship, inPort, b.escortQuota, b.escortShips);
        break;
      case Tally::Transports:
        b.portTroopLift += capacity;
        if (tf != 0) gLocations[tf].portTroopLift += capacity;
        if (away) b.transportAway += capacity;
        // Lift quotas are measured in capacity, not hulls: with a quota of 5000 and ships of 3000
        // each, the first is marked at 3000 and the second, at 6000, is not.
        Reserve(ship, inPort, b.sealiftQuota, b.portTroopLift);
        break;
      case Tally::Cargo:
        b.portCargoCapacity += capacity;
        if (tf != 0) gLocations[tf].portCargoCapacity += capacity;
        if (away) b.cargoAway += capacity;
        Reserve(ship, inPort, b.cargoQuota, b.portCargoCapacity);
        break;
      case Tally::Tankers:
        Add(b.portTankers, 1);
        // Beyond 12 hexes a tanker is away whatever its force carries; nearer, but outside the
        // base's hex, only with under 5000 fuel aboard. At 8 hexes, 6000 fuel keeps it available
        // and 4000 does not.
        if (tf != 0 && (LocationGridDistance(tf, base) > TANKER_REACH ||
                        (away && gLocations[tf].fuelAboard < TANKER_FULL_FUEL))) {
          Add(b.tankersAway, 1);
        }
        // No quota applies here: SHIP_AO hulls in port are always held, and for other tankers the
        // mark is cleared, which Reserve never does.
        ship.reservedFlag = inPort && ShipTypeOf(shipId) == SHIP_AO ? 1 : 0;
        break;
      case Tally::None:
        break;
    }
  }
}

namespace {

// The callback picks the run field to test, so both public queries share one scan. The match is on
// destination, the present leg, so a force sent to another stop first is not found.
template <typename Order>
bool HasRunTo(int16_t base, Order order) {
  if (!IsLocationId(base)) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& force = gLocations[tf];
    if (force.type == LOC_TYPE_TASK_FORCE && force.side == gLocations[base].side &&
        force.destination == base && order(force) != 0) {
      return true;
    }
  }
  return false;
}

// A port of the side that takes part in the automatic convoys.
bool IsConvoyPort(int16_t base, int16_t side) {
  const Location& b = gLocations[base];
  return b.side == side && b.inConvoyPool != 0 && b.port > 0;
}

bool InWesternBox(const Location& b) { return b.x < WESTERN_BOX_X && b.y < WESTERN_BOX_Y; }

int32_t CountShips(int16_t tf) {
  int32_t count = 0;
  ForEachShipOf(tf, [&](int16_t ship) { count += gShips[ship].taskForceId == tf; });
  return count;
}

// Spare supplies of a base beyond twice its need and a margin, with enough cargo lift.
bool CanSpareSupplies(int16_t base, int32_t margin, int32_t lift) {
  if (!IsBaseId(base)) return false;
  const Location& b = gLocations[base];
  // The margin comes on top of twice the base's own need: a supply base needing 2000 must hold
  // more than 13999 supplies and have lift above 5000.
  return b.supply > 2 * b.suppliesRequired + margin && b.portCargoCapacity > lift;
}

}  // namespace

bool HasResourceRunTo(int16_t base) {
  return HasRunTo(base, [](const Location& force) { return force.resourceRun; });
}

bool HasOilRunTo(int16_t base) {
  return HasRunTo(base, [](const Location& force) { return force.oilRun; });
}

int16_t ChooseResourceSourceBase(int16_t side, int16_t excluded) {
  int16_t winner = 0;
  int32_t best = 0;
  const int32_t day = gCampaignState.turn % 3;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& b = gLocations[base];
    if (base == excluded || !IsConvoyPort(base, side) || b.resource + b.oil <= 0) continue;
    if (HasOilRunTo(base) || HasResourceRunTo(base)) continue;
    const int32_t resources = b.resource - b.resourcesRequested;
    const int32_t oil = b.oil - b.oilRequested;
    // Requested stock is taken off first. With 3000 resources, 500 of them requested, and 800 oil
    // against 1000 requested, the surplus is 2300 on day 0, 2500 on day 1 and -200 on day 2, which
    // cannot win because best starts at 0.
    const int32_t surplus = day == 0 ? resources + oil : day == 1 ? resources : oil;
    if (surplus > best) {
      best = surplus;
      winner = base;
    }
  }
  // Without a winner the capacity floor stays as it was.
  if (winner != 0) {
    const Location& w = gLocations[winner];
    gFormationMinCapacity = w.resource - w.resourcesRequested + RESOURCE_FLOOR_MARGIN;
  }
  return winner;
}

int16_t ChooseSupplyDestinationBase(int16_t side, int16_t source) {
  const bool splitMap = side == SIDE_ALLIED && IsBaseId(source);
  const bool sourceWest = splitMap && InWesternBox(gLocations[source]);
  int16_t winner = 0;
  int32_t best = 1;
  int32_t winnerEnRoute = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& b = gLocations[base];
    if (base == source || !IsConvoyPort(base, side)) continue;
    if (splitMap && InWesternBox(b) == sourceWest) continue;
    const int32_t enRoute = SumSupplyEnRoute(base);
    // Stock and cargo at sea count for a quarter: a need of 3000 with 4000 in stock and 2000 en
    // route scores 3000 - 1500 = 1500.
    const int32_t score = b.suppliesRequired - (enRoute + b.supply) / 4;
    if (score > best) {
      best = score;
      winner = base;
      winnerEnRoute = enRoute;
    }
  }
  if (winner != 0) {
    const Location& w = gLocations[winner];
    // Cargo en route now counts in full and each plane adds 25. With 40 planes, a need of 3000,
    // 4000 in stock and 2000 en route, the sum is 1000 - 1000 + 3000 - 2000 = 1000, doubled to
    // 2000.
    gFormationMinCapacity = 2 * (25 * w.planeCount - w.supply / 4 + w.suppliesRequired - winnerEnRoute);
  }
  return winner;
}

int16_t FindSupplyTaskForceFor(int16_t base) {
  if (!IsBaseId(base)) return 0;
  int16_t nearest = 0;
  int32_t nearestDistance = NO_DISTANCE;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& force = gLocations[tf];
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != gLocations[base].side) continue;
    if (force.missionKind != TF_KIND_CARGO && force.portCargoCapacity <= LARGE_CARGO_LIFT) continue;
    if (force.computerControl == 0 || CountShips(tf) < 2) continue;
    const int16_t d = force.orderedDestination;
    if (!IsLocationId(d) || d == base) continue;
    const Location& dest = gLocations[d];
    // The load must cover what the force's own destination lacks, so a force that cannot meet that
    // need is not drawn on for another base.
    if (25 * dest.planeCount + dest.suppliesRequired - dest.supply > force.suppliesAboard) continue;
    const int32_t distance = LocationDistance(tf, base);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = tf;
    }
  }
  return nearest;
}

void FormSupplyTaskForceForHeadquarters(int16_t base, int16_t hq) {
  if (!IsBaseId(base) || !IsHeadquartersId(hq)) return;
  const int16_t supplyBase = gLocations[hq].hqPlanBase;
  const int16_t stagingBase = gLocations[hq].hqBase;
  // Once a task force is found the bases are not tried, whatever comes of forming from it.
  if (const int16_t tf = FindSupplyTaskForceFor(base); tf != 0) {
    FormTaskForceFromPortShips(tf, base);
  } else if (CanSpareSupplies(stagingBase, STAGING_SPARE_SUPPLY, STAGING_CARGO_LIFT)) {
    FormTaskForceFromPortShips(stagingBase, base);
  } else if (CanSpareSupplies(supplyBase, SUPPLY_BASE_SPARE, SUPPLY_BASE_CARGO_LIFT)) {
    FormTaskForceFromPortShips(supplyBase, base);
  }
}

void FormHeadquartersSupplyTaskForces(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& b = gLocations[base];
    if (b.side != gLocations[hq].side || b.hq != hq) continue;
    // For a need of 2000, 600 in stock and 250 en route give 950 with the extra 100, below 1000,
    // so a force is sought; 300 en route gives 1000 and none is. A base this short fails
    // CanSpareSupplies, so it does not become its own source.
    if (SumSupplyEnRoute(base) + b.supply + 100 < b.suppliesRequired / 2) {
      FormSupplyTaskForceForHeadquarters(base, hq);
    }
  }
}
