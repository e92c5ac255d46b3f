#pragma once

#include <cstdint>

// The tallies of the combat action in progress: the ships that took part and their
// hits, the aircraft types that flew and their losses, ground losses, hits on base
// facilities and coastal gun shots. The combat summary turns them into its page and
// the combat report and then clears them; nothing here is saved with the game.

constexpr int32_t TALLY_LIST_LIMIT = 5000;
constexpr int32_t TALLY_LINE = 512;

struct CombatSummary {
  char title[TALLY_LINE];
  char headerLines[2][TALLY_LINE];
  char actionLines[10][TALLY_LINE];
  // Ships by side: rows below 3000 in list 0, the rest in list 1.
  int32_t shipCount[2];
  int32_t shipRows[2][TALLY_LIST_LIMIT];
  int32_t shellHits[2][TALLY_LIST_LIMIT];
  int32_t bombHits[2][TALLY_LIST_LIMIT];
  int32_t torpedoHits[2][TALLY_LIST_LIMIT];
  int32_t kamikazeHits[2][TALLY_LIST_LIMIT];
  int32_t mineHits[2][TALLY_LIST_LIMIT];
  int32_t sunk[2][TALLY_LIST_LIMIT];
  // Aircraft types by side: types below 76 in list 0, the rest in list 1.
  int32_t aircraftTypeCount[2];
  int32_t aircraftInAction[2][TALLY_LIST_LIMIT];
  int32_t aircraftTypes[2][TALLY_LIST_LIMIT];
  int32_t aircraftDamaged[2][TALLY_LIST_LIMIT];
  int32_t aircraftDestroyed[2][TALLY_LIST_LIMIT];
  int32_t casualties[2];
  int32_t gunsLost[2];
  int32_t vehiclesLost[2];
  int32_t airbaseHits;
  int32_t airbaseFuelHits;
  int32_t airbaseSupplyHits;
  int32_t runwayHits;
  int32_t portHits;
  int32_t portFuelHits;
  int32_t portSupplyHits;
  int32_t deviceHitLocation;
  int32_t deviceHits;
  int32_t deviceHitSlot;
  int32_t atomicBombHits;
  int32_t coastalGunShots;
  int32_t coastalGunHits;
};

extern CombatSummary gCombatSummary;
// Set when coastal guns answered a bombardment; the summary marks its title.
extern uint8_t gCoastalGunsFiredBack;
// The side whose beaten units retreat, -1 none.
extern int16_t gRetreatingSide;
// Hits of the action so far.
extern int32_t gCombatHitCount;
// The target slots of the bombardment and ground-combat display: picture keys (-1
// none) and their hits.
extern int32_t gTargetSlotCount;
extern int32_t gTargetSlotKeys[10];
extern int32_t gTargetSlotHits[10];
// The ships a combat screen shows as targets: each icon's screen position, its ship
// row and its icon index.
constexpr int32_t COMBAT_TARGET_LIMIT = 60;
struct CombatTarget {
  int32_t iconX;
  int32_t iconY;
  int32_t ship;
  int32_t icon;
};
struct CombatTargetList {
  int32_t count;
  CombatTarget entries[COMBAT_TARGET_LIMIT];
};
extern CombatTargetList gCombatTargets;
// Fills the list with the ships a combat screen shows, icon places and icons 0: the ship
// rows given (0 none); with neither, and a place of 0 or more, up to 60 ships by row whose
// base or task force is place a or b and whose class is known (a sunk ship lies nowhere).
void GatherCombatTargets(CombatTargetList& list, int32_t ship, int32_t a, int32_t b, int32_t secondShip = 0);
// The same for the combat's own convention: two places, or ship rows passed negated.
void GatherCombatTargetsOf(CombatTargetList& list, int32_t first, int32_t second);
// Every ship the combat display shows is listed in the summary, hit or not; then the
// display lays out its icons. Surface and submarine actions call this as they open.
void ShowCombatTargets(int32_t first, int32_t second);
// Per side, aircraft lost and damaged in air-to-air combat: fighters destroyed,
// fighters damaged, others destroyed, others damaged, and a spare column.
extern int32_t gSideAircraftTotals[2][5];

// Lists the ship in its side's list and counts a hit of the kind: 0 shell, 1 bomb,
// 2 torpedo, 3 sunk, 4 kamikaze, 5 mine; any other kind only lists it.
void TallyCombatShip(int32_t ship, int32_t kind);
// Adds the losses to the type's destroyed count.
void TallyAircraftLosses(int32_t aircraftType, int32_t value);
// Adds each positive value to the side's ground losses.
void AddCombatDamage(int16_t side, int32_t casualties, int32_t vehicles, int32_t guns);
// Flag 0: adds the shots fired; otherwise counts one hit.
void CountCoastalGunFire(int32_t flag, int32_t value);
// Counts a hit on the first slot showing the key; returns the slot, or the slot count
// when none shows it. A port hit (key 1) counts on the port slot whether it shows the
// empty port or the port with ships (key 2).
int32_t CountTargetHit(int32_t key);
// Counts a hit on the slot; returns it.
int32_t CountHitOnSlot(int32_t slot);
// Adds to the side totals by the type's side and class (column 0 destroyed, 1 damaged).
void AddSideAircraftTotal(int32_t aircraftType, int32_t column, int32_t value);
void AddSideAircraftTotalBySide(int32_t side, int32_t column, int32_t value);
void ClearSideAircraftTotals();
// The damage icon drawn on the ship in the combat screens, 0 for none.
int32_t GetShipDamageIcon(int32_t ship);
// The entry of the list that shows the ship, -1 when none does.
int32_t FindCombatTarget(int32_t ship, const CombatTargetList& list);
