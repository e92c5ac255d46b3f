/*
 * Keeps the running counts of a combat action in global tables that the summary later turns into
 * its page. A ship row or aircraft type number picks the side, a linear search finds or appends
 * its entry, and that entry's index addresses the parallel counter arrays. Target slot hits and
 * side aircraft totals live apart from the summary struct. Target lists for the combat screens
 * come from the ship table, and opening a display feeds such a list back into the ship tallies
 * without counting a hit.
 */
#include "world/combat_tallies.h"

#include "world/aircraft_tally.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"

CombatSummary gCombatSummary;
uint8_t gCoastalGunsFiredBack = 0;
int16_t gRetreatingSide = -1;
int32_t gCombatHitCount = 0;
int32_t gTargetSlotCount = 0;
int32_t gTargetSlotKeys[10];
int32_t gTargetSlotHits[10];
int32_t gSideAircraftTotals[2][5];
CombatTargetList gCombatTargets;

namespace {

constexpr int32_t SIDE_TOTAL_COLUMNS = 5;
constexpr int32_t TARGET_SLOTS = 10;
// Target pictures of the port: empty, and with ships in it.
constexpr int32_t PORT_KEY = 1;
constexpr int32_t PORT_WITH_SHIPS_KEY = 2;

enum ShipTally { TALLY_SHELL = 0, TALLY_BOMB, TALLY_TORPEDO, TALLY_SUNK, TALLY_KAMIKAZE, TALLY_MINE };
enum AircraftTally { TALLY_DAMAGED = 0, TALLY_DESTROYED, TALLY_IN_ACTION };

// The key's entry in a side's list, appended when new; -1 when it is new and the list
// is full.
int32_t FindOrAppend(int32_t (&keys)[TALLY_LIST_LIMIT], int32_t& count, int32_t key) {
  // A negative count is reset in the caller's struct before the search. With three entries, a new
  // key is stored at index 3, the count becomes 4 and 3 is returned.
  if (count < 0) count = 0;
  int32_t listed = count < TALLY_LIST_LIMIT ? count : TALLY_LIST_LIMIT;
  for (int32_t i = 0; i < listed; ++i) {
    if (keys[i] == key) return i;
  }
  if (listed >= TALLY_LIST_LIMIT) return -1;
  keys[listed] = key;
  count = listed + 1;
  return listed;
}

// Hands back the side along with the index, which means nothing without its list: type 75 goes to
// list 0, type 76 to list 1.
int32_t AircraftEntry(int32_t aircraftType, int32_t& side) {
  side = aircraftType < FIRST_ALLIED_AIRCRAFT_TYPE ? 0 : 1;
  return FindOrAppend(gCombatSummary.aircraftTypes[side], gCombatSummary.aircraftTypeCount[side], aircraftType);
}

bool IsFighterKind(uint8_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_NIGHT_FIGHTER ||
         kind == KIND_JET_FIGHTER || kind == KIND_FLOAT_FIGHTER;
}

}  // namespace

// The ship is listed before the kind is looked at, so an unknown kind still leaves it in the
// summary. A hit on a new ship is dropped once its side's list is full.
void TallyCombatShip(int32_t ship, int32_t kind) {
  CombatSummary& s = gCombatSummary;
  int32_t side = ship < FIRST_ALLIED_SHIP ? 0 : 1;
  int32_t i = FindOrAppend(s.shipRows[side], s.shipCount[side], ship);
  if (i < 0) return;
  switch (kind) {
    case TALLY_SHELL: ++s.shellHits[side][i]; break;
    case TALLY_BOMB: ++s.bombHits[side][i]; break;
    case TALLY_TORPEDO: ++s.torpedoHits[side][i]; break;
    case TALLY_SUNK: ++s.sunk[side][i]; break;
    case TALLY_KAMIKAZE: ++s.kamikazeHits[side][i]; break;
    case TALLY_MINE: ++s.mineHits[side][i]; break;
    default: break;
  }
}

// Damaged and destroyed go up by one per call whatever the value; the value counts only for
// aircraft in action.
void TallyAircraftType(int32_t aircraftType, int32_t kind, int32_t value) {
  if (aircraftType < 1) return;
  int32_t side = 0;
  int32_t i = AircraftEntry(aircraftType, side);
  if (i < 0) return;
  CombatSummary& s = gCombatSummary;
  if (kind == TALLY_DAMAGED) ++s.aircraftDamaged[side][i];
  else if (kind == TALLY_DESTROYED) ++s.aircraftDestroyed[side][i];
  else if (kind == TALLY_IN_ACTION) s.aircraftInAction[side][i] += value;
}

void TallyAircraftLosses(int32_t aircraftType, int32_t value) {
  if (aircraftType < 1) return;
  int32_t side = 0;
  int32_t i = AircraftEntry(aircraftType, side);
  if (i >= 0) gCombatSummary.aircraftDestroyed[side][i] += value;
}

void AddCombatDamage(int16_t side, int32_t casualties, int32_t vehicles, int32_t guns) {
  if (side < 0 || side > 1) return;
  CombatSummary& s = gCombatSummary;
  if (casualties > 0) s.casualties[side] += casualties;
  if (vehicles > 0) s.vehiclesLost[side] += vehicles;
  if (guns > 0) s.gunsLost[side] += guns;
}

void CountCoastalGunFire(int32_t flag, int32_t value) {
  if (flag == 0) gCombatSummary.coastalGunShots += value;
  else ++gCombatSummary.coastalGunHits;
}

// The action's total rises even when no slot shows the key. The port match works one way: key 1
// counts on a slot showing 2, but key 2 does not count on a slot showing 1.
int32_t CountTargetHit(int32_t key) {
  ++gCombatHitCount;
  int32_t slots = gTargetSlotCount < TARGET_SLOTS ? gTargetSlotCount : TARGET_SLOTS;
  for (int32_t i = 0; i < slots; ++i) {
    int32_t shown = gTargetSlotKeys[i];
    if (shown == key || (key == PORT_KEY && shown == PORT_WITH_SHIPS_KEY)) {
      ++gTargetSlotHits[i];
      return i;
    }
  }
  return gTargetSlotCount;
}

int32_t CountHitOnSlot(int32_t slot) {
  ++gCombatHitCount;
  if (slot >= 0 && slot < TARGET_SLOTS) ++gTargetSlotHits[slot];
  return slot;
}

void AddSideAircraftTotal(int32_t aircraftType, int32_t column, int32_t value) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (!type) return;
  // Types 60 to 75 are Japanese: a split at 60 would count them for the Allies, so the
  // side follows the split of every other aircraft tally.
  int32_t side = aircraftType < FIRST_ALLIED_AIRCRAFT_TYPE ? 0 : 1;
  // Fighters keep columns 0 and 1 while other kinds move to 2 and 3, so a destroyed aircraft that
  // is no fighter, passed with column 0, lands in column 2.
  if (!IsFighterKind(type->kind)) column += 2;
  AddSideAircraftTotalBySide(side, column, value);
}

void AddSideAircraftTotalBySide(int32_t side, int32_t column, int32_t value) {
  if (side < 0 || side > 1 || column < 0 || column >= SIDE_TOTAL_COLUMNS) return;
  gSideAircraftTotals[side][column] += value;
}

void ClearSideAircraftTotals() {
  for (auto& side : gSideAircraftTotals) {
    for (int32_t& total : side) total = 0;
  }
}

int32_t GetShipDamageIcon(int32_t ship) {
  if (!IsShipId(ship)) return 0;
  const Ship& row = gShips[ship];
  int32_t fires = row.fires;
  int32_t damage = row.damage;
  int32_t icon = fires > 40 ? 16 : fires > 20 ? 15 : fires > 0 ? 14 : 0;
  // Damage replaces a fire icon only while fires are low. Fires 7 with damage 60 give 19, but with
  // damage 40 they stay at 14; fires 3 with damage 40 give 18, which becomes 25 for a Japanese
  // ship.
  if (damage > 50 && fires <= 9) icon = 19;
  else if (damage > 30 && fires < 5) icon = 18;
  else if (damage > 10 && icon == 0) icon = 17;
  // The Japanese ships' icons follow the Allied ones in the icon strip.
  if (ship < FIRST_ALLIED_SHIP && icon != 0) icon += 7;
  return icon;
}

int32_t FindCombatTarget(int32_t ship, const CombatTargetList& list) {
  int32_t count = list.count < COMBAT_TARGET_LIMIT ? list.count : COMBAT_TARGET_LIMIT;
  for (int32_t i = 0; i < count; ++i) {
    if (list.entries[i].ship == ship) return i;
  }
  return -1;
}

void GatherCombatTargets(CombatTargetList& list, int32_t ship, int32_t a, int32_t b, int32_t secondShip) {
  list.count = 0;
  auto add = [&list](int32_t row) {
    if (list.count < COMBAT_TARGET_LIMIT) list.entries[list.count++] = {0, 0, row, 0};
  };
  // Ship rows win over places: once either is a valid ship, the places are not searched. The same
  // ship passed twice is listed once.
  if (IsShipId(ship) || IsShipId(secondShip)) {
    if (IsShipId(ship)) add(ship);
    if (IsShipId(secondShip) && secondShip != ship) add(secondShip);
    return;
  }
  if (a < 0 && b < 0) return;
  // A place of 0 matches nothing, so ships whose base and task force are both 0 are not swept in.
  auto at = [](int32_t place, const Ship& row) { return place > 0 && (row.baseId == place || row.taskForceId == place); };
  for (int32_t row = 1; row < MAX_SHIPS && list.count < COMBAT_TARGET_LIMIT; ++row) {
    // A sunk ship lies nowhere, so the place test leaves it out.
    if (FindShipClass(row) == nullptr) continue;
    if (at(a, gShips[row]) || at(b, gShips[row])) add(row);
  }
}

void GatherCombatTargetsOf(CombatTargetList& list, int32_t first, int32_t second) {
  // One negative argument makes the whole call a ship call: -120 and 45 ask for ship 120 alone and
  // ignore 45. The places go in as -1, so a row that is no valid ship leaves the list empty
  // instead of starting a place search.
  if (first < 0 || second < 0)
    GatherCombatTargets(list, first < 0 ? -first : 0, -1, -1, second < 0 ? -second : 0);
  else
    GatherCombatTargets(list, 0, first, second);
}

void ShowCombatTargets(int32_t first, int32_t second) {
  CombatTargetList listed{};
  GatherCombatTargetsOf(listed, first, second);
  for (int32_t i = 0; i < listed.count; ++i) TallyCombatShip(listed.entries[i].ship, -1);
  GetPlayerNotices().LayOutCombatTargets(0, first, second);
}
