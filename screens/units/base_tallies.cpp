/*
 * Adds up what a base can draw on in its hex: land forces, mines and aviation support from ships.
 * For land forces the two tally functions choose units by type and place, AddUnit keeps those of
 * the acting side, and AddSlot sorts each device slot into the totals of HexForces. The remaining
 * functions find a unit in a hex, start construction, and obtain assault value and load cost while
 * leaving the stored figures unchanged.
 */
#include "screens/units/base_tallies.h"

#include "turn/aircraft_repair.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/cargo_capacity.h"
#include "world/world_upkeep.h"

namespace {

constexpr int16_t LAST_UNIT_ROW = 6999;
constexpr int16_t ENGINEER_VEHICLE_DEVICE = 250;
constexpr int16_t LAST_GENERIC_DEVICE = 255;
constexpr int16_t DEVICE_TYPE_INFANTRY = 23;
constexpr int16_t DEVICE_TYPE_ENGINEERS = 24;
constexpr int16_t DEVICE_TYPE_HEAVY_GUN = 18;

bool IsTalliedType(int16_t type) { return type >= 3 && type <= 11; }

// Working elements count whole, disabled ones at half their weight.
int32_t Weighted(int32_t weight, int32_t working, int32_t disabled) {
  // The weight is halved in whole numbers before it is multiplied, so odd weights lose a half:
  // weight 5 with 3 working and 2 disabled gives 15 + 2 * 2 = 19.
  return weight * working + (weight / 2) * disabled;
}

// The order of the tests matters: the engineer vehicle goes first whatever its type, then the
// front-line infantry, and the switch takes what is left. The early returns keep a slot from being
// counted twice.
void AddSlot(HexForces& forces, int16_t device, int32_t working, int32_t disabled) {
  const Device& d = gDevices[device];
  const int32_t w = d.loadCost;
  if (device == ENGINEER_VEHICLE_DEVICE) {
    // Only working vehicles enter this count, though disabled ones still add half weight to the
    // second line.
    forces.engineerVehicles += working;
    forces.secondLine += Weighted(w, working, disabled);
    return;
  }
  // Elite foot soldiers of the later device rows count as front-line infantry.
  if (device > LAST_GENERIC_DEVICE && (d.type == DEVICE_TYPE_INFANTRY || d.type == DEVICE_TYPE_ENGINEERS) &&
      d.antiSoft > 10) {
    // This strength goes to infantry instead of the second line; engineers among them are also
    // counted by head.
    forces.infantry += Weighted(w, working, disabled);
    if (d.type == DEVICE_TYPE_ENGINEERS) forces.engineers += working + disabled;
    return;
  }
  switch (d.type) {
    case DEVICE_TYPE_INFANTRY:
      forces.secondLine += Weighted(w, working, disabled);
      break;
    case DEVICE_TYPE_ENGINEERS:
      forces.engineers += working + disabled;
      forces.secondLine += Weighted(w, working, disabled);
      break;
    case 12:
    case 17:
    case 19:
      forces.guns += working + disabled;
      forces.secondLine += Weighted(w, working, disabled);
      break;
    case DEVICE_TYPE_HEAVY_GUN:
      forces.guns += working + disabled;
      // Uses a fixed 30 per working gun and 15 per disabled one in place of the load cost, so 4
      // working and 2 disabled add 150.
      forces.secondLine += 30 * working + 15 * disabled;
      break;
    case 22:
    case 25:
      forces.vehicles += working + disabled;
      forces.secondLine += Weighted(w, working, disabled);
      break;
    // Other device types add nothing here, though their unit's assault value has already been
    // counted in AddUnit.
    default:
      break;
  }
}

void AddUnit(HexForces& forces, int16_t unit) {
  const Location& place = gLocations[unit];
  if (place.side != gAiActingSide) return;
  forces.assault += AssaultValueAsItStands(unit);
  for (int32_t slot = 0; slot < 20; ++slot) {
    const int16_t device = place.devices[slot];
    const int32_t working = place.deviceCounts[slot];
    const int32_t disabled = place.disabledCounts[slot];
    // AddSlot indexes gDevices without a check, so invalid ids must be stopped here along with
    // empty slots.
    if (!IsDeviceId(device) || working + disabled <= 0) continue;
    AddSlot(forces, device, working, disabled);
  }
}

}  // namespace

// Leaves the base's own record out, so the result covers just the other units sharing its hex.
HexForces TallyHexForcesAround(int16_t base) {
  HexForces forces;
  if (!IsLocationId(base)) return forces;
  for (int16_t id = 0; id <= LAST_UNIT_ROW; ++id) {
    if (id == base || !IsTalliedType(gLocations[id].type) || !IsSameHex(id, base)) continue;
    AddUnit(forces, id);
  }
  return forces;
}

// Unlike TallyHexForcesAround, this counts the given location itself when its type is among the
// tallied ones.
HexForces TallyHexForcesAt(int16_t location) {
  HexForces forces;
  if (!IsLocationRow(location)) return forces;
  const Location& at = gLocations[location];
  for (int16_t id = 0; id <= LAST_UNIT_ROW; ++id) {
    const Location& place = gLocations[id];
    if (!IsTalliedType(place.type) || place.x != at.x || place.y != at.y) continue;
    AddUnit(forces, id);
  }
  return forces;
}

// Several fields may lie in one hex and their strengths add up: 40 and 25 give 65.
int32_t CountMinesAtBase(int16_t base) {
  if (!IsLocationId(base)) return 0;
  const Location& place = gLocations[base];
  int32_t mines = 0;
  for (const Minefield& field : gMinefields)
    if (field.x == place.x && field.y == place.y) mines += field.strength;
  return mines;
}

int16_t CalcTenderAviationSupport(int16_t base) {
  if (!IsLocationId(base)) return 0;
  const Location& place = gLocations[base];
  const bool japanese = place.side == 0;
  int16_t support = 0;
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    // Ship ids are split by side, with those below FIRST_ALLIED_SHIP belonging to side 0, so the
    // id alone tells whether a ship can serve this base.
    if ((id < FIRST_ALLIED_SHIP) != japanese) continue;
    const Ship& ship = gShips[id];
    const bool atBase = ship.baseId == base;
    // A ship helps from within a task force in the base's hex as well as when it is based there.
    const bool offBase = IsTaskForceId(ship.taskForceId) && IsSameHex(ship.taskForceId, base);
    if (!atBase && !offBase) continue;
    if (ship.arrivalTurn >= 1 || ship.dutyCode >= 1 || ship.fires >= 1 || ship.flooding >= 1 || ship.damage >= 50)
      continue;
    if (!IsShipClassId(ship.classId)) continue;
    const ShipClass& shipClass = gShipClasses[ship.classId];
    if (shipClass.type != 9 && shipClass.type != 16 && shipClass.type != 40) continue;
    // Float planes aboard use up the ship's own capacity first. Capacity 12 with 4 planes leaves
    // 8, to which side 0 adds 10 for 18; the other side adds 18 at durability 14, giving 26.
    int32_t gives = shipClass.capacity - CountFloatPlanesOnShip(id);
    if (japanese) {
      gives += 10;
    } else {
      gives += shipClass.durability > 12 ? 18 : 12;
    }
    support = static_cast<int16_t>(support + gives);
  }
  return support;
}

// Returns the lowest matching id, or 0 when there is none. Types 5 and 6 are passed over, although
// the force tallies include them.
int16_t FindUnitInHex(int32_t x, int32_t y, int16_t side) {
  for (int16_t id = 0; id <= LAST_UNIT_ROW; ++id) {
    const Location& place = gLocations[id];
    if (place.side != side || place.x != x || place.y != y) continue;
    const int16_t type = place.type;
    if (type == 2 || type == 3 || type == 4 || (type >= 7 && type <= 11)) return id;
  }
  return 0;
}

// Raises the kept value to at least 1, so a work with nothing kept still starts at a progress
// above 0, the value that stopping sets. A kept 40 resumes at 40.
void StartConstruction(int16_t& progress, int16_t& kept) {
  if (kept < 1) kept = 1;
  progress = kept;
}

// CalcUnitAssaultValue can overwrite the unit's stored assault, so the old figure is read before
// the call and put back after it. This lets a screen ask for the value without altering the game
// state.
int32_t AssaultValueAsItStands(int16_t unit) {
  if (!IsLocationRow(unit)) return 0;
  const int16_t stored = gLocations[unit].assault;
  const int32_t value = CalcUnitAssaultValue(unit);
  gLocations[unit].assault = stored;
  return value;
}

int32_t LoadCostAsItStands(int16_t unit) {
  if (!IsLocationRow(unit)) return 0;
  // strength() gives access to the stored field itself, so it must be copied before the
  // calculation for the later assignment to restore it.
  const int32_t stored = gLocations[unit].strength();
  const int32_t value = CalcUnitLoadCost(unit);
  gLocations[unit].strength() = stored;
  return value;
}
