/*
 * Keeps ship chains and cached unit values consistent, and answers small lookups by nationality
 * and ship class. Each location heads a linked list of ships, and each live ship also names its
 * own place, so the two records can be checked against each other. The check only reads; when it
 * fails, every chain is rebuilt from the places the ships name. The remaining functions work
 * independently of the chains.
 */
#include "world/world_upkeep.h"

#include <algorithm>
#include <array>
#include <vector>

#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/fixed_base_scenario.h"
#include "world/flood_fills.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/world_constants.h"

namespace {

bool IsLiveShip(const Ship& ship) { return IsShipClassId(ship.classId) && ship.arrivalTurn == 0; }

// The place a ship says it lies at, 0 when that is no location.
int16_t PlaceOfShip(const Ship& ship) {
  // A positive base wins over a task force when both are set.
  int32_t place = ship.baseId > 0 ? ship.baseId : ship.taskForceId;
  return place > 0 && place < MAX_LOCATIONS ? static_cast<int16_t>(place) : 0;
}

// Walks each location's chain and marks the ships it meets, then requires every live ship to have
// been marked.
bool ChainsAreSound() {
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (IsLiveShip(ship) && ship.baseId <= 0 && ship.taskForceId <= 0) return false;
  }
  std::vector<uint8_t> met(MAX_SHIPS, 0);
  for (int16_t location = 1; location < MAX_LOCATIONS; ++location) {
    int32_t ship = gLocations[location].firstShip;
    for (int step = 0; ship != 0; ++step) {
      // The step limit ends a chain that loops, and the id test comes before the id is used as an
      // index.
      if (step >= MAX_CHAIN_STEPS || !IsShipId(ship)) return false;
      const Ship& row = gShips[ship];
      // Normally one of the two fields is 0, so their sum is the ship's place. A ship already met
      // sits on two chains or in a loop.
      if (row.baseId + row.taskForceId != location || met[ship] != 0) return false;
      met[ship] = 1;
      ship = row.nextShip;
    }
  }
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    if (IsLiveShip(gShips[id]) && met[id] != 1) return false;
  }
  return true;
}

}  // namespace

int32_t CheckShipLinks() {
  if (ChainsAreSound()) return 0;
  for (Ship& ship : gShips) {
    ship.prevShip = 0;
    ship.nextShip = 0;
  }
  for (Location& location : gLocations) location.firstShip = 0;
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    if (!IsLiveShip(ship)) {
      ship.baseId = 0;
      ship.taskForceId = 0;
      continue;
    }
    int16_t place = PlaceOfShip(ship);
    if (place == 0) {
      // A live ship that lies nowhere arrives again the next day.
      ship.baseId = 0;
      ship.taskForceId = 0;
      // A nonzero arrival turn means the ship no longer counts as live, so the next check does not
      // expect it on a chain.
      ship.arrivalTurn = 1;
      continue;
    }
    // Exactly one field ends up set, which keeps the sum tested in ChainsAreSound equal to the
    // place.
    ship.baseId = place < FIRST_TF_ID ? place : 0;
    ship.taskForceId = place < FIRST_TF_ID ? 0 : place;
    NoteShipPlaced(id);
    LinkShipToLocation(id, place);
  }
  return 1;
}

int32_t CalcUnitAssaultValue(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  Location& unit = gLocations[location];
  int32_t value = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit.devices[slot];
    if (!IsDeviceId(device)) continue;
    const Device& row = gDevices[device];
    bool counts = row.type == DEVICE_TYPE_AFV ||
                  ((row.type == DEVICE_TYPE_SQUAD || row.type == DEVICE_TYPE_ENGINEER) && row.antiSoft > 10);
    // Integer division drops fractions slot by slot: fatigue 50 and 7 devices give (100 - 16) * 7
    // / 100 = 5.
    if (counts) value += (100 - unit.fatigue / 3) * unit.deviceCounts[slot] / 100;
  }
  // The cached value is 16-bit: a very large unit keeps the top value rather than
  // wrapping to a negative assault.
  unit.assault = static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
  return value;
}

int16_t GetReinforcementBase(int32_t nationality) {
  int side = nationality <= 3 ? 0 : 1;
  auto heldBySide = [side](int32_t base) {
    return base >= FIRST_BASE_ID && base < FIRST_UNIT_ID && gLocations[base].side == side;
  };
  if (!IsFullMapScenario()) {
    for (int n = 0; n < 4; ++n) {
      int16_t base = gCampaignState.homeBase[n][side];
      if (heldBySide(base)) return base;
    }
    return 0;
  }
  std::array<int16_t, 4> bases = {852, 851, 850, 853};
  // Assigning two ids sets the other two entries to 0, so the default bases are not tried. Order
  // is preference: the first base held wins.
  if (nationality >= 0 && nationality <= 3) bases = {342, 344};
  else if (nationality == 7) bases = {766, 764};
  else if (nationality == 8) bases = {774, 776};
  else if (nationality == 9 || nationality == 14 || nationality == 15) bases = {473, 471};
  else if (nationality == 11) bases = {534, 540};
  else if (nationality == 12) bases = {413, 414};
  else if (nationality == 13) bases = {875, 887};
  else if (nationality == 16) bases = {614, 602};
  for (int16_t base : bases) {
    if (heldBySide(base)) return base;
  }
  return 0;
}

int32_t RollShipClassValue(int16_t shipClass) {
  // Row 0 is the blank class a class without an upgrade names: it answers like any
  // other row. Only an id outside the table has no row to read.
  if (shipClass < 0 || shipClass >= MAX_SHIP_CLASSES) return 0;
  const ShipClass& row = gShipClasses[shipClass];
  int32_t durability = row.durability;
  if (durability < 40) return 15 - (durability + RollRandom(4)) / 4;
  // The roll decides whether the quotient rounds up: durability 100 gives 2 with a roll of 10 and
  // 3 with a roll of 30.
  int32_t q = (durability + RollRandom(40)) / 40;
  if (row.type == 4 || row.type == 5) return 16 - q + RollRandom(15);
  return 6 - q;
}

void FloodFillMoveCostsDefault(int32_t x, int32_t y, int32_t startValue) { FloodFillMoveCosts(x, y, startValue, 0, 0); }
