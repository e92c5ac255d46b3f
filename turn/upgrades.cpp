/*
 * Moves ships, factories, unit templates and ground units on to the successors named in their
 * class, device or aircraft records, once those are available by date. Ships change class and have
 * their weapons refreshed from it. The unit pass first changes over base factories, then walks the
 * units, upgrading templates freely and charging real units to the side's device pool and the
 * supply of the base in their hex. Pool and supply are shared and reduced as the pass goes, so
 * lower ids have first claim.
 */
#include "turn/upgrades.h"

#include <algorithm>
#include <cstdint>

#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/hex_occupancy.h"
#include "world/record_ids.h"
#include "world/ship_weapon_refresh.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

namespace {

// Either capacity value marks a row as a template, provided the row is not a valid location.
constexpr int16_t TEMPLATE_CAPACITY = 220;
constexpr int16_t TEMPLATE_CAPACITY_ALT = 221;
// Set-up upgrades ships of every year the game knows (two-digit years above 21).
constexpr int32_t SET_UP_YEARS_FROM = 22;

// Must stay on the same scale as GetMonthIndex, with which it is compared: year 43, month 3 gives
// 15.
int32_t MonthIndexOf(int32_t year, int32_t month) { return (year - 42) * 12 + month; }

bool IsAvailable(int32_t year, int32_t month) { return MonthIndexOf(year, month) <= GetMonthIndex(); }

bool IsClassAvailable(int16_t shipClass) {
  return IsShipClassId(shipClass) &&
         IsAvailable(gShipClasses[shipClass].firstYear, gShipClasses[shipClass].firstMonth);
}

int32_t AgeWeight(int32_t year, int32_t month) {
  int32_t now = GetMonthIndex();
  int32_t since = MonthIndexOf(year, month);
  // Thirty for each month since the date, counting the first: date 10 at month 15 gives 180. A
  // date still ahead gives the current month index instead.
  return now >= since ? (now - since + 1) * 30 : now;
}

// The device's successor when it is another device, else 0.
int16_t SuccessorOf(int16_t device) {
  if (!IsDeviceId(device)) return 0;
  int16_t next = gDevices[device].upgrade;
  return (IsDeviceId(next) && next != device) ? next : 0;
}

bool ShipQualifies(const Ship& ship) {
  const CampaignState& cs = gCampaignState;
  // Before the first turn of such a game, ships upgrade wherever they are; afterwards they must
  // have arrived, be outside any task force and lie at a base with repair points.
  if (cs.turn < 1 && cs.year > SET_UP_YEARS_FROM - 1) return true;
  return ship.arrivalTurn < 1 && ship.taskForceId < 1 && IsBaseId(ship.baseId) &&
         gLocations[ship.baseId].shipRepairPoints > 0;
}

void UpgradeTemplateSlots(Location& templ) {
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t next = SuccessorOf(templ.devices[slot]);
    // One step along the chain per call, so a template several steps behind catches up over
    // several passes.
    if (next != 0 && IsDeviceAvailable(next)) templ.devices[slot] = next;
  }
}

void UpgradeUnitAtBase(Location& unit, Location& base) {
  int16_t side = unit.side;
  // The side indexes the two columns of the pool, so any other value must stop here.
  if (side < 0 || side > 1) return;
  int32_t (&pool)[1000][2] = gCampaignState.devicePool;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit.devices[slot];
    int16_t first = SuccessorOf(device);
    if (first == 0) continue;
    int16_t second = SuccessorOf(first);
    int16_t ready = unit.deviceCounts[slot];
    int16_t disabled = unit.disabledCounts[slot];
    int32_t count = ready + disabled;
    // Skips a step when the second successor is available and the pool holds at least as many of
    // it: 40 against 30 takes the second.
    int16_t chosen = (second != 0 && IsDeviceAvailable(second) && pool[second][side] >= pool[first][side])
                         ? second
                         : first;
    if (!IsDeviceAvailable(chosen)) continue;
    int64_t cost = gDevices[chosen].loadCost;
    // Checked per slot because earlier slots have already drawn on the supply. Cost 10 for 20
    // elements at a base needing 500 requires more than 200 + 1000.
    bool affordable = base.supply > cost * count + 2LL * base.suppliesRequired;
    if (!affordable) continue;
    // The pool must hold twice what is taken, which leaves a reserve: 20 elements need 40. An
    // empty slot changes device at no cost.
    if (pool[chosen][side] >= 2 * count) {
      pool[chosen][side] -= count;
      gCampaignState.poolSpent[chosen][side] += count;
      int16_t kind = gDevices[chosen].type;
      // Squads and engineers give back manpower, other devices the old equipment, with the
      // disabled worth half. Ten ready and five disabled at cost 8 return 80 + 20 = 100 manpower,
      // or 12 old devices.
      if (kind == DEVICE_TYPE_SQUAD || kind == DEVICE_TYPE_ENGINEER) {
        pool[DEVICE_MANPOWER][side] += static_cast<int32_t>(ready * cost + disabled * cost / 2);
      } else if (IsDeviceId(device)) {
        pool[device][side] += ready + disabled / 2;
      }
      unit.devices[slot] = chosen;
      base.supply -= static_cast<int32_t>(cost * count);
    } else {
      // The slot keeps its old device and the base pays nothing here; a later pass can try again.
      BuyDeviceUnits(chosen, count, side);
    }
  }
}

}  // namespace

int32_t GetDeviceAgeWeight(int16_t device) {
  if (!IsDeviceId(device)) return GetMonthIndex();
  return AgeWeight(gDevices[device].availableYear, gDevices[device].availableMonth);
}

int32_t GetAircraftTypeAgeWeight(int16_t type) {
  if (!IsAircraftTypeId(type)) return GetMonthIndex();
  return AgeWeight(gAircraftTypes[type].availableYear, gAircraftTypes[type].availableMonth);
}

void UpgradeShipWeapons() {
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    if (ship.noUpgrade == 1 || !IsShipClassId(ship.classId)) continue;
    int16_t current = ship.classId;
    int16_t next = gShipClasses[current].upgrade;
    // The yard time of the upgrade is drawn first, also for a class with none (0).
    if (ship.damage > RollShipClassValue(next) || !IsShipClassId(next) || next == current) continue;
    if (!ShipQualifies(ship) || !IsClassAvailable(next)) continue;
    int16_t further = gShipClasses[next].upgrade;
    // Goes straight to the class after next when that is available too; the damage test above was
    // made for the nearer class.
    if (IsShipClassId(further) && further != next && IsClassAvailable(further)) next = further;
    ship.classId = next;
    // Set-up upgrades cost no yard time. Later ones add a new draw, for the class finally chosen,
    // to the damage already present.
    if (gCampaignState.turn > 0) {
      // Held at the top of the 16-bit field: a wrapped value would read as undamaged.
      ship.damage = static_cast<int16_t>(std::min<int32_t>(ship.damage + RollShipClassValue(next), INT16_MAX));
      ResetShipSpeedCache(id);
    }
    // Must follow the change of classId, since the weapons are taken from the class.
    RefreshShipWeaponsFromClass(id);
  }
}

void UpgradeBaseProductionSlots() {
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    if (!IsLocationValid(id)) continue;
    Location& base = gLocations[id];
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      int16_t product = base.devices[slot];
      // An idle factory has nothing to change over.
      int32_t points = 2 * base.deviceCounts[slot] + base.disabledCounts[slot];
      if (points < 1) continue;
      if (IsDeviceId(product)) {
        int16_t next = SuccessorOf(product);
        if (next == 0 || !IsDeviceAvailable(next)) continue;
        // The older the current product, the likelier the change. The aircraft branch below weighs
        // the age of the successor instead.
        int32_t age = RollRandom(GetDeviceAgeWeight(product));
        if (RollRandom(points) < age) base.devices[slot] = next;
      } else if (product > AIRCRAFT_FACTORY_BASE && IsAircraftTypeId(product - AIRCRAFT_FACTORY_BASE)) {
        int16_t type = static_cast<int16_t>(product - AIRCRAFT_FACTORY_BASE);
        int16_t next = gAircraftTypes[type].upgrade;
        if (!IsAircraftTypeId(next) || next == type || !IsAircraftTypeAvailable(next)) continue;
        if (RollBelow(points, GetAircraftTypeAgeWeight(next))) {
          base.devices[slot] = static_cast<int16_t>(next + AIRCRAFT_FACTORY_BASE);
        }
      }
    }
  }
}

void UpgradeUnitDevices() {
  UpgradeBaseProductionSlots();
  // Current throughout: upgrades move no row.
  const HexOccupancy occupancy;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    // Applies to templates as well, so a template with noReplacements set keeps its devices.
    if (unit.carryingShip > 0 || unit.noReplacements == 1) continue;
    bool isTemplate = unit.capacity == TEMPLATE_CAPACITY || unit.capacity == TEMPLATE_CAPACITY_ALT;
    if (isTemplate && !IsLocationValid(id)) {
      UpgradeTemplateSlots(unit);
      continue;
    }
    if (!IsLocationValid(id) || unit.type < 1) continue;
    int16_t base = BaseAtLocationHex(id, occupancy);
    if (!IsBaseId(base) || gLocations[base].side != unit.side) continue;
    Location& baseRow = gLocations[base];
    // No slot could pass the supply test in UpgradeUnitAtBase below this level, even at zero cost.
    if (static_cast<int64_t>(baseRow.supply) <= 2LL * baseRow.suppliesRequired) continue;
    UpgradeUnitAtBase(unit, baseRow);
  }
}
