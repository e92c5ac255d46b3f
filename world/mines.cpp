/*
 * Lays, reloads and strengthens mines. Ships and aircraft both lay by taking a fresh minefield
 * record, giving it a side and one device, adding strength, then rebuilding the minefield grid so
 * that hex lookups see it. Laying from ships empties their mine slots, and reloading at a friendly
 * base fills them again. AddMinefield treats a record with no device or no strength as free, so a
 * field counts as taken only once both are set.
 */
#include "world/mines.h"

#include <algorithm>
#include <vector>

#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/minefield_records.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_services.h"

namespace {

constexpr int16_t AIR_MINE_ALLIED = 130;
constexpr int16_t AIR_MINE_JAPANESE = 122;

int16_t DeviceType(int32_t id) { return IsDeviceId(id) ? gDevices[id].type : 0; }

// Null when the table is full. The record comes back with device and strength 0, so a caller that
// adds nothing leaves it free for the next taker.
Minefield* TakeMinefield(int32_t x, int32_t y) {
  int32_t record = AddMinefield(x, y);
  return record >= 1 && record < MAX_MINEFIELDS ? &gMinefields[record] : nullptr;
}

// A field's 16-bit strength holds at its top: a sum that wrapped would turn the
// heaviest field into a negative, swept one.
void AddStrength(Minefield& field, int32_t strength) {
  // The sum is made in 32 bits before the clamp: 32000 + 1000 is stored as 32767, and a negative
  // sum as 0.
  field.strength = static_cast<int16_t>(std::clamp<int32_t>(field.strength + strength, 0, INT16_MAX));
}

// Sides are 0 and 1, so 1 - side is the opponent of the location's owner. The grid is rebuilt
// last, once side, device and strength are all in place.
void LayAt(int16_t location, int16_t device, int32_t strength, bool enemy) {
  if (location < 1 || location >= MAX_LOCATIONS) return;
  const Location& row = gLocations[location];
  Minefield* field = TakeMinefield(row.x, row.y);
  if (field == nullptr) return;
  field->side = static_cast<int16_t>(enemy ? 1 - row.side : row.side);
  field->mineDevice = device;
  AddStrength(*field, strength);
  RebuildMinefieldGrid();
}

}  // namespace

// With the table full at the start, nothing is charged and the destination stays. Otherwise the
// move is charged and the force is sent to its home base, even if no ship had mines.
void LayMines(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& tf = gLocations[taskForce];
  Minefield* field = TakeMinefield(tf.x, tf.y);
  if (field == nullptr) return;
  field->side = tf.side;
  bool full = false;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    // After the table fills, the remaining ships are passed over and keep their ammo.
    if (full || ship.taskForceId != taskForce) return;
    for (int slot = 0; slot < SHIP_SLOTS && !full; ++slot) {
      uint8_t device = ship.devices[slot];
      if (DeviceType(device) != DEVICE_TYPE_MINE || ship.deviceCounts[slot] == 0 || ship.ammo[slot] == 0) continue;
      if (field->mineDevice == 0) {
        field->mineDevice = device;
      } else if (field->mineDevice != device) {
        // A field holds one device, so a different one opens another record in the same hex. The
        // previous field already has device and strength, so it cannot be handed out again.
        // Devices met in the order A, B, A take three records.
        field = TakeMinefield(tf.x, tf.y);
        if (field == nullptr) {
          full = true;
          break;
        }
        field->side = tf.side;
        field->mineDevice = device;
      }
      AddStrength(*field, ship.ammo[slot] * ship.deviceCounts[slot]);
      // Ammo 2 with a count of 8 adds 16 strength; the emptied slot then lays nothing until a
      // reload.
      ship.ammo[slot] = 0;
    }
  });
  ++tf.movesUsed;
  ChargeTaskForceMoveStep(taskForce);
  RebuildMinefieldGrid();
  SetLocationDestination(taskForce, tf.homeBase);
}

// Searches only the ship ids of the base's side. A tender qualifies when docked at the base or in
// a task force in its hex, of the ship's nationality, free of fire and flooding, with damage below
// 50 and load below 1000.
bool HasMineTenderAt(int16_t base, int16_t shipId) {
  if (!IsBaseId(base) || !IsShipId(shipId)) return false;
  bool allied = gLocations[base].side == SIDE_ALLIED;
  int16_t first = allied ? FIRST_ALLIED_SHIP : 1;
  int16_t last = allied ? MAX_SHIPS : FIRST_ALLIED_SHIP;
  uint8_t nationality = gShips[shipId].nationality;
  for (int16_t id = first; id < last; ++id) {
    const Ship& tender = gShips[id];
    bool here = tender.baseId == base || (tender.taskForceId > 0 && IsSameHex(tender.taskForceId, base));
    if (!here || ShipTypeOf(id) != SHIP_MLE || tender.arrivalTurn >= 1 || tender.dutyCode >= 1) continue;
    if (tender.nationality != nationality || tender.fires != 0 || tender.flooding != 0) continue;
    if (tender.damage < 50 && tender.tenderLoad < 1000) return true;
  }
  return false;
}

void ReloadShipMines(int16_t shipId) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (shipClass == nullptr) return;
  Ship& ship = gShips[shipId];
  int16_t base = ship.baseId;
  if (ship.taskForceId > 0) {
    base = BaseAtLocationHex(ship.taskForceId);
    // A ship in a task force loads from the base in its hex, unless that base belongs to the other
    // side.
    if (base < 1 || IsSameSide(base, ship.taskForceId) == SIDE_DIFFERENT) base = 0;
  }
  if (!IsBaseId(base)) return;
  // A port of 9 or more needs no tender.
  if (gLocations[base].port < 9 && !HasMineTenderAt(base, shipId)) return;
  for (int slot = 0; slot < 2; ++slot) {
    if (DeviceType(ship.devices[slot]) == DEVICE_TYPE_MINE) ship.ammo[slot] = shipClass->ammo[slot];
  }
  // Some classes carry mines in place of torpedoes. Torpedo slots drop to ammo 1 and their summed
  // counts become the mine count: two slots of 4 give 8 mines at ammo 2.
  uint8_t mine = shipClass->devices[SHIP_MINE_SLOT];
  if (mine == 0 || DeviceType(mine) != DEVICE_TYPE_MINE) return;
  int32_t sum = 0;
  for (int slot = 0; slot < 2; ++slot) {
    if (DeviceType(ship.devices[slot]) != DEVICE_TYPE_TORPEDO) continue;
    ship.ammo[slot] = 1;
    sum += ship.deviceCounts[slot];
  }
  if (sum < 1) return;
  ship.devices[SHIP_MINE_SLOT] = mine;
  // The slot's count is a byte: two full tubes' worth holds at 255 rather than wrapping
  // to a handful of mines.
  ship.deviceCounts[SHIP_MINE_SLOT] = static_cast<uint8_t>(std::min(sum, 255));
  // Ammo already at 2 means the ship was loaded before, so repeated calls show no message.
  if (ship.ammo[SHIP_MINE_SLOT] != 2 && gInterfacePhase == 1) {
    ShowMessageBox(false, "%.20s loading %.20s", ship.name, gDevices[mine].name);
  }
  ship.ammo[SHIP_MINE_SLOT] = 2;
}

void LayAerialMines(int32_t flightId) {
  if (flightId < 1 || flightId >= MAX_FLIGHTS) return;
  const Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr) return;
  int32_t load = type->maxLoad;
  // Beyond a quarter of the range the load is halved. With load 1000 and weight 300, a near target
  // gets 3 mines and a far one 1.
  if (flight.distance > type->range / 4) load /= 2;
  int16_t device = gFlightIcons[flightId].side == SIDE_ALLIED ? AIR_MINE_ALLIED : AIR_MINE_JAPANESE;
  int32_t weight = gDevices[device].loadCost;
  if (weight < 1) return;
  int32_t mines = load / weight;
  // The field goes to the side opposing the target's owner.
  if (mines > 0) LayEnemyMinefieldAtLocation(flight.target, device, mines);
}

void LayMinefieldAtLocation(int16_t location, int16_t device, int32_t strength) {
  LayAt(location, device, strength, false);
}

void LayEnemyMinefieldAtLocation(int16_t location, int16_t device, int32_t strength) {
  LayAt(location, device, strength, true);
}

// Only fields of the given side grow, each by its own roll plus 10.
void StrengthenMinefieldsInHex(int32_t x, int32_t y, int16_t side) {
  // The walk reads the hex's total, so the fields are listed before any grows.
  std::vector<int16_t> fields;
  for (int16_t field = FindMinefieldAtHex(x, y); field > 0; field = NextMinefieldAtHex(x, y, field)) {
    if (gMinefields[field].side == side) fields.push_back(field);
  }
  for (int16_t field : fields) {
    gMinefields[field].strength = static_cast<int16_t>(gMinefields[field].strength + RollRandomOneTo(10) + 10);
  }
  // The hex's total is brought up to date now, not at the next refresh: a walk of the
  // hex stops at the first field holding the whole stale total, so until then the other
  // fields there would be lost to every reader.
  if (!fields.empty()) RebuildMinefieldGrid();
}
