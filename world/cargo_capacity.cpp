/*
 * Turns cargo into load units with one table of factors by ship type and cargo class, and stores
 * the totals in the ship and location records. Queries about one item read the table through
 * FindCargoRow, while CalcTaskForceLoad goes down to CalcShipLoad, which adds the unit or air
 * group aboard to the result of GetShipBulkLoad. The costs from CalcUnitLoadCost use device
 * weights without a ship's factor, so they are on another scale than a load aboard. Both paths
 * share a unit's strength() as storage, and GetLocationLoadTotal also writes the task force's load
 * order, although it looks like a query.
 */
#include "world/cargo_capacity.h"

#include <array>
#include <iterator>

#include "world/base_queries.h"
#include "world/device_codes.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

namespace {

constexpr int32_t X = CANNOT_CARRY_FACTOR;

struct CargoRow {
  int16_t shipType;
  // Indexed by class minus one: a class 3 item on a SHIP_AK reads factor[2], which is 6.
  int32_t factor[6];  // cargo classes 1-6
};

// Load units per item by ship type and cargo class; the last row serves only the
// recomputation of a ship's load.
constexpr CargoRow CARGO_ROWS[] = {
    {SHIP_AGC, {X, X, 1, X, X, X}},  {SHIP_CA, {3, X, 1, 3, X, X}},
    {SHIP_CL, {3, X, 1, 3, X, X}},   {SHIP_DD, {3, X, 1, 3, X, X}},
    {SHIP_APD, {2, 3, 1, 2, 3, X}},  {SHIP_AP, {3, 3, 1, 3, 3, 6}},
    {SHIP_AG, {2, 8, 1, 2, 3, 6}},   {SHIP_LCT, {1, 8, 2, 2, 1, 1}},
    {SHIP_LCM, {2, 8, 1, 2, 2, 2}},  {SHIP_LCVP, {4, 8, 1, 2, 1, 2}},
    {SHIP_LSD, {1, 2, 2, 1, 1, 1}},  {SHIP_LST, {1, 2, 2, 1, 1, 1}},
    {SHIP_LSV, {2, 2, 1, 2, 1, 1}},  {SHIP_LSM, {1, 2, 2, 1, 1, 1}},
    {SHIP_LCI, {3, X, 1, X, X, X}},  {SHIP_AK, {1, 2, 6, 2, 2, 4}},
    {SHIP_AE, {1, X, X, X, X, X}},   {SHIP_AO, {X, 1, X, X, X, X}},
    {SHIP_TK, {X, 1, X, X, X, X}},   {SHIP_CS, {1, 2, 6, 2, 2, 4}},
    {SHIP_AV, {1, 2, 6, 2, 2, 4}},   {SHIP_ML, {2, 3, 1, 2, 3, X}},
    {SHIP_DM, {3, X, 1, 3, X, X}},   {SHIP_DMS, {3, X, 1, 3, X, X}},
    {SHIP_SS, {3, X, 1, 3, X, X}},   {SHIP_BB, {3, X, 1, 3, X, X}},
    {SHIP_BC, {3, X, 1, 3, X, X}},   {SHIP_AVD, {3, X, X, X, X, X}},
};
// A new row for the loaders goes above SHIP_AVD and raises this count by one; otherwise the row
// pushed to index 27 drops out of their sight.
constexpr int LOADING_ROW_COUNT = 27;  // every row but the last

// Ship types run 0-49; the table of rows by type leaves room above them.
constexpr int SHIP_TYPE_SLOTS = 64;
// The first row of each ship type, -1 for a type without one: what a search of the rows
// from the top finds, looked up for every ship the loaders meet.
constexpr std::array<int8_t, SHIP_TYPE_SLOTS> ROW_OF_TYPE = [] {
  std::array<int8_t, SHIP_TYPE_SLOTS> rows{};
  rows.fill(-1);
  // Runs from the bottom up so that, if a type had two rows, the upper one would be written last
  // and win.
  for (int i = static_cast<int>(std::size(CARGO_ROWS)) - 1; i >= 0; --i) {
    // at() makes a ship type outside the slots fail the build, since the table is evaluated at
    // compile time.
    rows.at(static_cast<size_t>(CARGO_ROWS[i].shipType)) = static_cast<int8_t>(i);
  }
  return rows;
}();

const CargoRow* FindCargoRow(int32_t shipType, int rowCount) {
  if (shipType < 0 || shipType >= SHIP_TYPE_SLOTS) return nullptr;
  const int row = ROW_OF_TYPE[static_cast<size_t>(shipType)];
  // The SHIP_AVD row has index 27, so it is refused for a rowCount of 27 and found for 28.
  return row >= 0 && row < rowCount ? &CARGO_ROWS[row] : nullptr;
}

const Device* FindDevice(int32_t device) {
  return IsDeviceId(device) ? &gDevices[device] : nullptr;
}

bool IsInfantryDevice(const Device& device) {
  return device.type == DEVICE_TYPE_SQUAD || device.type == DEVICE_TYPE_ENGINEER;
}

// Cargo class 1-6 of an item.
int CargoClassOf(int32_t item) {
  // Item 1001 or 1004 gives class 1, while 1002 and the other bulk kinds give class 2.
  if (item >= 1000) return (item == CARGO_ITEM_DRY || item == 1004) ? 1 : 2;
  const Device* device = FindDevice(item);
  if (!device) return 4;
  // Weight is tested before type, so a vehicle or AFV with a load cost of 8 is class 3, not 5 or
  // 6.
  if (IsInfantryDevice(*device) || device->loadCost < 9) return 3;
  if (device->type == DEVICE_TYPE_VEHICLE) return 5;
  if (device->type == DEVICE_TYPE_AFV) return 6;
  return 4;
}

int16_t LoadCostOf(int32_t device) {
  const Device* row = FindDevice(device);
  return row ? row->loadCost : 0;
}

// Heavy equipment that is not infantry weighs three times in a unit's load cost.
int32_t HeavyFactor(int32_t device) {
  const Device* row = FindDevice(device);
  // The same cut as in CargoClassOf: devices of class 3 weigh once, and known devices of classes 4
  // to 6 three times. Both places must change together.
  if (!row || IsInfantryDevice(*row) || row->loadCost <= 8) return 1;
  return 3;
}

const Location* FindUnit(int16_t unit) {
  return (unit >= 1 && unit < MAX_LOCATIONS) ? &gLocations[unit] : nullptr;
}

}  // namespace

int32_t GetTransportCodeForShipType(int32_t shipType) {
  switch (shipType) {
    case SHIP_APD: case SHIP_AP: case SHIP_AG: case SHIP_AK: case SHIP_LSD: case SHIP_LST:
    case SHIP_LCI: case SHIP_LCM: case SHIP_LCVP: case SHIP_LSV: case SHIP_LSM:
      return 1;
    case SHIP_AO: case SHIP_TK:
      return 2;
    case SHIP_BB: case SHIP_BC: case SHIP_CS:
      return 500;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA:
      return 450;
    case SHIP_DD:
      return 250;
    case SHIP_SS:
      return 50;
    case SHIP_ML: case SHIP_AV:
      return 300;
    case SHIP_DM: case SHIP_DMS:
      return 200;
    // The range test depends on the numeric order of the type codes, so renumbering them changes
    // which ships count as cargo ships. The types named above are settled before it is reached.
    default:
      // AVD to LCT are cargo ships; carriers, escorts and gunboats carry nothing.
      return (shipType >= SHIP_AVD && shipType <= SHIP_LCT) ? 1 : 0;
  }
}

int32_t GetShipTransportCode(int16_t ship) { return GetTransportCodeForShipType(ShipTypeOf(ship)); }

int32_t GetShipTransportCapacity(int16_t ship) {
  int32_t code = GetShipTransportCode(ship);
  // Codes 1 and 2 are markers, not amounts, so they are replaced by the class capacity; 0 and the
  // warship figures pass through as they are.
  if (code != 1 && code != 2) return code;
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->capacity : 0;
}

// The row limit hides SHIP_AVD here, so that type gets 9999 for dry cargo too, although its row
// holds a 3.
int32_t GetCargoFactorForShipType(int32_t shipType, int32_t item) {
  const CargoRow* row = FindCargoRow(shipType, LOADING_ROW_COUNT);
  return row ? row->factor[CargoClassOf(item) - 1] : CANNOT_CARRY_FACTOR;
}

int32_t GetShipCargoFactor(int16_t ship, int32_t item) {
  return GetCargoFactorForShipType(ShipTypeOf(ship), item);
}

int32_t GetShipCargoFactorColumn(int16_t ship, int32_t column) {
  const CargoRow* row = FindCargoRow(ShipTypeOf(ship), LOADING_ROW_COUNT);
  if (!row || column < 1 || column > 6) return CANNOT_CARRY_FACTOR;
  return row->factor[column - 1];
}

int32_t CalcUnitLoadForShipKind(int32_t shipType, int16_t unitId) {
  const Location* unit = FindUnit(unitId);
  if (!unit) return 0;
  int32_t sum = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit->devices[slot];
    if (device == 0) continue;
    int32_t disabled = unit->disabledCounts[slot];
    // Disabled elements count half, rounded down, but a single one still counts as one. With 4
    // ready, 1 disabled gives 5, 3 disabled give 5 and 5 disabled give 6.
    int32_t count = unit->deviceCounts[slot] + disabled / 2 + (disabled == 1 ? 1 : 0);
    // Empty slots are passed over before the factor is read, so a device with no elements left
    // cannot bar the unit from the ship.
    if (count <= 0) continue;
    int32_t factor = GetCargoFactorForShipType(shipType, device);
    // One device that does not fit rules out the whole unit; the sum so far is dropped for the
    // marker value.
    if (factor > 899) return CANNOT_CARRY_LOAD;
    sum += factor * LoadCostOf(device) * count;
  }
  return sum;
}

int32_t CalcUnitLoadForShip(int16_t ship, int16_t unit) {
  return CalcUnitLoadForShipKind(ShipTypeOf(ship), unit);
}

int32_t GetShipCapacity(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass) return 0;
  int32_t capacity = shipClass->capacity > 0 ? 10 * shipClass->capacity : 0;
  for (int slot = 0; slot < 3; ++slot) {
    const Device* device = FindDevice(shipClass->devices[slot]);
    if (device && device->type == DEVICE_TYPE_TORPEDO) {
      // One round per mount is left out of the torpedo space. A class capacity of 50 gives 500,
      // and 2 mounts with 5 rounds add 3 * 2 * 4 = 24, making 524.
      capacity += 3 * shipClass->mounts[slot] * (shipClass->ammo[slot] - 1);
    }
  }
  return capacity;
}

int32_t GetShipBulkLoad(int16_t shipId) {
  // The extra row lets SHIP_AVD in, so its load is recomputed although the loaders find no row for
  // it.
  const CargoRow* row = FindCargoRow(ShipTypeOf(shipId), LOADING_ROW_COUNT + 1);
  if (!row) return -1;
  const Ship& ship = gShips[shipId];
  uint16_t liquid = static_cast<uint16_t>(ship.cargoOil + ship.cargoFuel);
  uint16_t dry = static_cast<uint16_t>(ship.cargoResources + ship.cargoSupplies);
  // On a SHIP_AK, 100 liquid and 50 dry make 100 * 2 + 50 * 1 = 250. The cast keeps the result
  // within 0 to 65535, so -1 stays free to mean that the type has no row.
  return static_cast<uint16_t>(liquid * row->factor[1] + dry * row->factor[0]);
}

void CalcShipLoad(int16_t shipId) {
  const int32_t bulkLoad = GetShipBulkLoad(shipId);
  if (bulkLoad < 0) return;
  Ship& ship = gShips[shipId];
  // Starts afresh from the bulk cargo, so repeated calls do not pile up; the load aboard is added
  // below.
  ship.cargoLoad = static_cast<uint16_t>(bulkLoad);
  // A cargoUnit above SHIP_ID_BASE stands for an air group, as the base plus the group's id;
  // smaller positive values are location rows.
  if (ship.cargoUnit > SHIP_ID_BASE) {
    int32_t groupLoad = GetAirGroupLoadCost(static_cast<int16_t>(ship.cargoUnit - SHIP_ID_BASE));
    ship.cargoLoad = static_cast<uint16_t>(ship.cargoLoad + groupLoad);
    ship.airGroupLoad = static_cast<int16_t>(groupLoad);
    return;
  }
  // Only a ground unit or fragment can stand aboard as a unit.
  int16_t unitId = ship.cargoUnit > 0 ? ship.cargoUnit : FindShipGroundCargo(shipId);
  if (unitId < 1 || unitId >= FIRST_TF_ID) return;
  Location& unit = gLocations[unitId];
  // The unit's own record must agree that it is on this ship, or its load is left out.
  if (unit.carryingShip != shipId) return;
  int32_t load = CalcUnitLoadForShip(shipId, unitId);
  ship.cargoLoad = static_cast<uint16_t>(ship.cargoLoad + load);
  // Replaces the cost held for the unit by its load on this ship; CalcUnitLoadCost returns this
  // value as long as it is at least 1.
  unit.strength() = load;
}

int32_t CalcTaskForceLoad(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int32_t sum = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // Ships in the chain that belong to another task force are neither recomputed nor added.
    if (gShips[ship].taskForceId != taskForce) return;
    CalcShipLoad(ship);
    sum += gShips[ship].cargoLoad;
  });
  gLocations[taskForce].cargoLoad = sum;
  return sum;
}

int32_t GetLocationLoadTotal(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  Location& force = gLocations[taskForce];
  int32_t sum = 0;
  // Only a unit in the task force's hex counts: the rows there, ascending, as the scan.
  for (const int16_t unit : LandLocationsMaybeAt(force.x, force.y)) {
    // In a unit's row, carrier names the task force it waits for; in the task force's row, it
    // holds the load order.
    if (gLocations[unit].carrier != taskForce) continue;
    if (!IsSameHex(unit, taskForce) || IsSameSide(unit, taskForce) == SIDE_DIFFERENT) continue;
    int32_t cost = CalcUnitLoadCost(unit);
    sum += cost;
    // An order already set is kept. Otherwise the first unit with a cost takes it, which is the
    // lowest id, as the rows come in ascending order.
    if (cost > 0 && force.carrier < 1) force.carrier = unit;
  }
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    const AirGroup& airGroup = gAirGroups[group];
    // Groups whose place is SHIP_ID_BASE or above are aboard a ship already and no longer wait.
    if (airGroup.loadTaskForce != taskForce || airGroup.locationId >= SHIP_ID_BASE) continue;
    if (!IsSameHex(airGroup.locationId, taskForce)) continue;
    if (IsSameSide(airGroup.locationId, taskForce) == SIDE_DIFFERENT) continue;
    int32_t cost = GetAirGroupLoadCost(group);
    sum += cost;
    if (cost > 0 && force.loadAirGroup < 1) force.loadAirGroup = group;
  }
  if (sum < 1) {
    force.loadAirGroup = 0;
    force.carrier = BaseAtLocationHex(taskForce) > 0 ? LOAD_ORDER_SUPPLIES : 0;
  }
  return sum;
}

int32_t CalcUnitLoadCost(int16_t unitId) {
  if (unitId < 1 || unitId >= MAX_LOCATIONS) return 0;
  Location& unit = gLocations[unitId];
  if (unit.strength() >= 1) return unit.strength();
  int32_t sum = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit.devices[slot];
    if (device == 0) continue;
    // Counts in halves: a ready element weighs twice a disabled one. For a heavy device with load
    // cost 10, 4 ready and 3 disabled give 10 * (3 + 8) * 3 = 330; an infantry device gives 110.
    sum += LoadCostOf(device) * (unit.disabledCounts[slot] + 2 * unit.deviceCounts[slot]) *
           HeavyFactor(device);
  }
  // The storage of a unit's strength is a base's airfield target: a base keeps it.
  if (!IsBaseId(unitId)) unit.strength() = sum;
  return sum;
}

int32_t CalcUnitCargoSize(int16_t unitId) {
  const Location* unit = FindUnit(unitId);
  if (!unit) return 0;
  int32_t sum = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit->devices[slot];
    if (device == 0) continue;
    // Whole elements without the heavy factor or the cache: load cost 10 with 4 ready and 3
    // disabled gives 10 * (4 + 1) = 50.
    sum += LoadCostOf(device) * (unit->deviceCounts[slot] + unit->disabledCounts[slot] / 2);
  }
  return sum;
}

int32_t CalcUnitHeavyLoad(int16_t unitId) {
  const Location* unit = FindUnit(unitId);
  if (!unit) return 0;
  int32_t sum = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit->devices[slot];
    if (device == 0 || HeavyFactor(device) == 1) continue;
    // The heavy share of the sum in CalcUnitLoadCost; the 3 repeats the value of HeavyFactor and
    // must follow it.
    sum += LoadCostOf(device) * (unit->disabledCounts[slot] + 2 * unit->deviceCounts[slot]) * 3;
  }
  return sum;
}

bool UnitHasDevices(int16_t unitId) {
  const Location* unit = FindUnit(unitId);
  if (!unit) return false;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (unit->devices[slot] != 0 &&
        (unit->deviceCounts[slot] > 0 || unit->disabledCounts[slot] > 0)) {
      return true;
    }
  }
  return false;
}
