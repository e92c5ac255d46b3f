/*
 * Runs a modal screen that moves ships between one gaining port or task force and the other places
 * in its hex. A loop redraws, polls for a click code and acts on it; each redraw refills two row
 * vectors from the ship table, and the row codes are indexes into those vectors. Start places
 * recorded when the gaining place is set decide which moves can still be cancelled. Moves change
 * the ship and location records at once, so leaving the screen undoes nothing. Closing settles
 * flagships, purges empty forces and decides which task force stays selected.
 */
#include "screens/airnaval/ship_transfer_screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/auto_convoy_pool.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/screen_layout.h"
#include "turn/location_totals.h"
#include "world/base_queries.h"
#include "world/cargo_capacity.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_speed_shown.h"
#include "world/ship_type_codes.h"
#include "world/ship_weapon_tallies.h"
#include "world/task_force_services.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t UPPER_LIST = 0;
constexpr int32_t LOWER_LIST = 1;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t UPPER_TOP = 110, UPPER_BOTTOM = 300;
constexpr int32_t LOWER_TOP = 380, LOWER_BOTTOM = 520;
// Bases of the click codes: a button carries its base plus a row index or place id, and the main
// loop subtracts the base again. Row 3 of the lower list is sent as 30003, place 1500 as 21500.
constexpr int32_t RETURN_CODE = 30000;
constexpr int32_t PLACE_CODE = 20000;
constexpr int32_t LOWER_SORT_CODE = 70;
constexpr int32_t COLUMNS = 13;
constexpr int32_t SHIP_LIMIT = 25;
constexpr int32_t TRANSPORT_SHIP_LIMIT = 100;
// Start value of the two slowest-speed searches. It is still there when the lower list is empty,
// and the gaining block then prints 0 instead.
constexpr int32_t NO_SPEED = 999;
constexpr int32_t SORT_START_COLUMN = 6;

// Positions are design coordinates of the whole screen. List text is placed from the list's left
// edge, so cellX has LIST_LEFT taken off before use: Endurance at 173 becomes 143.
struct Column {
  const char* label;
  int32_t headerX;
  int32_t cellX;
  int32_t kind;
};
// AddShipRow picks cells by index (6 to 8 for damage, 12 for the place) and the sort codes count
// from the first entry, so a column put in the middle means renumbering those uses as well as
// COLUMNS.
constexpr std::array<Column, COLUMNS> COLUMN_TABLE = {{
    {"Type", 60, 30, SORT_TEXT},
    {"Name", 95, 65, SORT_TEXT},
    {"Endurance", 195, 173, SORT_INTEGER},
    {"Speed", 250, 220, SORT_INTEGER},
    {"Ops", 285, 255, SORT_INTEGER},
    {"Cap", 315, 285, SORT_INTEGER},
    {"Sys", 358, 328, SORT_INTEGER},
    {"Flt", 386, 355, SORT_INTEGER},
    {"Fires", 412, 375, SORT_INTEGER},
    {"Sup", 451, 421, SORT_INTEGER},
    {"Fuel", 479, 448, SORT_INTEGER},
    {"Troops", 505, 478, SORT_INTEGER},
    {"Location", 555, 525, SORT_TEXT},
}};

// The place a ship holds: its task force, else its base.
int16_t PlaceOf(int16_t ship) {
  const Ship& row = gShips[ship];
  // The task force wins: a ship with both ids set counts as being in the force, not at the base.
  return row.taskForceId > 0 ? row.taskForceId : row.baseId;
}

struct TransferScreen {
  int16_t gaining = 0;
  // Indexed directly by ship id, so it needs an entry for every id below MAX_SHIPS.
  std::vector<int16_t> startPlace = std::vector<int16_t>(MAX_SHIPS, 0);
  // Ships the gaining place could take, and below them the ships it holds. Both are refilled at
  // each draw and have to stay unchanged until the next click is handled, since the row codes
  // index them.
  std::vector<int16_t> upper;
  std::vector<int16_t> lower;
  // The ship last right-clicked in the upper list. It survives redraws, and also the transfer of
  // that ship, until another one is picked.
  int16_t details = 0;
  int32_t slowestMax = NO_SPEED;
  int32_t slowestCruise = NO_SPEED;
  ListSort upperSort{SORT_START_COLUMN, 0};
  ListSort lowerSort{SORT_START_COLUMN, 0};
};

void TakeStartPlaces(TransferScreen& screen) {
  for (int16_t ship = 0; ship < MAX_SHIPS; ++ship) screen.startPlace[ship] = PlaceOf(ship);
}

// The id test comes first and guards the table access; the type test then rejects an id in the
// task force range whose record is not a task force at present.
bool IsTaskForcePlace(int16_t place) { return IsTaskForceId(place) && gLocations[place].type == LOC_TYPE_TASK_FORCE; }

// A place id read from a ship is used only while it names a location.
bool IsPlace(int16_t place) { return IsLocationId(place); }

// What the mission of the task force being filled lets join; a base takes any ship,
// and a task force without a mission yet any ship too.
bool MissionAdmits(int16_t gaining, int16_t ship) {
  if (!IsTaskForcePlace(gaining)) return true;
  const int16_t selected = IsTaskForcePlace(gSelectedTaskForce) ? gSelectedTaskForce : gaining;
  const Location& force = gLocations[selected];
  const int16_t type = GetShipType(ship);
  if (force.mission == TF_MISSION_NONE) return true;
  // A transport force of the escort kind takes any type but SHIP_SS, so it is settled here before
  // the general mission rule is asked.
  if (force.mission == TF_MISSION_TRANSPORT && force.missionKind == TF_KIND_ESCORT) return type != SHIP_SS;
  return ShipTypeAllowsMission(force.mission, type);
}

// Both lists start from this test. The ship needs a class, must not have an arrival turn of 1 or
// later, and must hold a place of the gaining side in the same hex. The place is checked before
// the side and hex lookups because it comes unchecked from the ship record.
bool IsListedShip(int16_t gaining, int16_t ship) {
  const Ship& row = gShips[ship];
  if (row.classId == 0 || row.arrivalTurn >= 1) return false;
  const int16_t place = PlaceOf(ship);
  return IsPlace(place) && IsSameSide(place, gaining) != 0 && IsSameHex(place, gaining) != 0;
}

// One pass splits the ships. Those already at the gaining place go to the lower list without
// further tests; the others reach the upper list only if both the force's own rule and its mission
// admit them, and are otherwise not shown at all. The slowest speeds cover the lower list alone.
void GatherRows(TransferScreen& screen) {
  screen.upper.clear();
  screen.lower.clear();
  screen.slowestMax = NO_SPEED;
  screen.slowestCruise = NO_SPEED;
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    if (!IsListedShip(screen.gaining, ship)) continue;
    if (PlaceOf(ship) == screen.gaining) {
      screen.lower.push_back(ship);
      const int32_t maximum = ShownShipMaxSpeed(ship);
      const ShipClass* shipClass = FindShipClass(ship);
      // Cruise speed is cut to what the ship can make now: a class cruise of 15 with a shown
      // maximum of 10 counts as 10. Without a class record the maximum serves for both.
      const int32_t cruise = shipClass ? std::min<int32_t>(shipClass->cruiseSpeed, maximum) : maximum;
      screen.slowestMax = std::min(screen.slowestMax, maximum);
      screen.slowestCruise = std::min(screen.slowestCruise, cruise);
    } else if (CanShipJoinTaskForce(screen.gaining, ship) && MissionAdmits(screen.gaining, ship)) {
      screen.upper.push_back(ship);
    }
  }
  // Ships of one place end up together and, as the sort is stable and the pass ran by id, in id
  // order within it.
  std::stable_sort(screen.upper.begin(), screen.upper.end(),
                   [](int16_t a, int16_t b) { return PlaceOf(a) < PlaceOf(b); });
}

int32_t DamageColour(int32_t value) {
  if (value >= 50) return 1;
  if (value >= 20) return 2;
  if (value >= 11) return 3;
  return 2;
}

void Cell(int32_t list, int32_t column, int32_t y, const char* format, int32_t value) {
  AddScrollListText(list, COLUMN_TABLE[column].cellX - LIST_LEFT, y, format, value);
}

// The row index sets both the height and the button code, and it is the index in the vector. A
// click therefore finds its ship whatever order SortList gives the display.
void AddShipRow(const TransferScreen& screen, int32_t list, int32_t row) {
  const bool upper = list == UPPER_LIST;
  const int16_t ship = upper ? screen.upper[row] : screen.lower[row];
  const Ship& s = gShips[ship];
  const ShipClass* shipClass = FindShipClass(ship);
  const int32_t y = row * LIST_ROW_HEIGHT;
  const int16_t type = GetShipType(ship);
  AddScrollListText(list, 0, y, "%s", type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "");
  const int32_t nameX = COLUMN_TABLE[1].cellX - LIST_LEFT;
  if (upper) {
    SelectFont(s.convoyPool != 0 ? 1 : 5);
    AddScrollListButton(list, ROW_ACTION_CODE + row, nameX, y, 0, "%.20s", s.name);
    AddHint(ROW_ACTION_CODE + row, "Pick %.20s", s.name);
  } else {
    // ReturnShip begins with the same comparison, so the font and the hint show beforehand whether
    // a click can bring the ship back.
    const bool unmoved = screen.startPlace[ship] == PlaceOf(ship);
    SelectFont(unmoved ? 4 : 5);
    AddScrollListButton(list, RETURN_CODE + row, nameX, y, 0, "%.20s", s.name);
    if (unmoved) {
      AddHint(RETURN_CODE + row, "%.20s has not been transfered", s.name);
    } else {
      AddHint(RETURN_CODE + row, "Cancel transfer for %.20s", s.name);
    }
  }
  SelectFont(5);
  const int32_t fullEndurance = shipClass ? shipClass->endurance : 0;
  // Colour 1 marks less than a quarter of the class endurance: with 10000, a ship at 2499 is
  // marked and one at 2500 is not. Without a class record the limit is 0.
  SelectTextColor(s.endurance < fullEndurance / 4 ? 1 : 2);
  Cell(list, 2, y, "%d", s.endurance);
  SelectTextColor(2);
  Cell(list, 3, y, "%d", ShownShipMaxSpeed(ship));
  Cell(list, 4, y, "%d", s.tenderLoad);
  Cell(list, 5, y, "%d", shipClass ? shipClass->capacity : 0);
  // The array follows columns 6 to 8, so damage goes under Sys, flooding under Flt and fires under
  // Fires.
  const std::array<int32_t, 3> damage = {s.damage, s.flooding, s.fires};
  for (int32_t k = 0; k < 3; ++k) {
    SelectTextColor(DamageColour(damage[k]));
    Cell(list, 6 + k, y, "%d", damage[k]);
  }
  SelectTextColor(2);
  const int32_t supX = COLUMN_TABLE[9].cellX - LIST_LEFT, fuelX = COLUMN_TABLE[10].cellX - LIST_LEFT;
  // An upper row shows a single cargo, the first present in the order oil, resources, fuel,
  // supplies, with a dash in the other column. A ship with 500 oil and 200 supplies shows 500
  // under Fuel and a dash under Sup.
  if (!upper) {
    AddScrollListText(list, supX, y, "%d", s.cargoSupplies);
    AddScrollListText(list, fuelX, y, "%d", s.cargoFuel);
  } else if (s.cargoOil > 0) {
    AddScrollListText(list, fuelX, y, "%d", s.cargoOil);
    AddScrollListText(list, supX, y, "  -");
  } else if (s.cargoResources > 0) {
    AddScrollListText(list, supX, y, "%d", s.cargoResources);
    AddScrollListText(list, fuelX, y, "  -");
  } else if (s.cargoFuel > 0) {
    AddScrollListText(list, fuelX, y, "%d", s.cargoFuel);
    AddScrollListText(list, supX, y, "  -");
  } else if (s.cargoSupplies > 0) {
    AddScrollListText(list, supX, y, "%d", s.cargoSupplies);
    AddScrollListText(list, fuelX, y, "  -");
  } else {
    AddScrollListText(list, supX, y, "  -");
    AddScrollListText(list, fuelX, y, "  -");
  }
  const int32_t troopsX = COLUMN_TABLE[11].cellX - LIST_LEFT;
  if (s.cargoUnit > SHIP_ID_BASE) {
    AddScrollListText(list, troopsX, y, "group");
  } else if (IsLocationId(s.cargoUnit)) {
    AddScrollListText(list, troopsX, y, "%d", CalcUnitLoadCost(s.cargoUnit));
  } else {
    AddScrollListText(list, troopsX, y, "none");
  }
  const int32_t placeX = COLUMN_TABLE[12].cellX - LIST_LEFT;
  // Upper rows show where the ship is now; lower rows show where it was when the gaining place was
  // last set, which is where a cancel sends it.
  const int16_t place = upper ? PlaceOf(ship) : screen.startPlace[ship];
  const bool forcePlace = IsTaskForceId(place);
  if (upper) {
    const int32_t code = PLACE_CODE + place;
    if (forcePlace) {
      AddScrollListButton(list, code, placeX, y, 0, "TF %d", TaskForceNumber(place));
      AddHint(code, "Change transfering unit TF %d", TaskForceNumber(place));
    } else {
      AddScrollListButton(list, code, placeX, y, 0, "%.20s", gLocations[place].name);
      AddHint(code, "Change transfering unit to %.20s", gLocations[place].name);
    }
  } else if (forcePlace) {
    AddScrollListText(list, placeX, y, "TF %d", TaskForceNumber(place));
  } else if (IsPlace(place)) {
    AddScrollListText(list, placeX, y, "%.20s", gLocations[place].name);
  }
}

// The last column gets a sort button in the upper list only. Below, its title is plain text, so
// the lower header codes run from 70 to 81.
void DrawHeaders(int32_t firstCode, int32_t y, bool upper) {
  for (int32_t column = 0; column < (upper ? COLUMNS : COLUMNS - 1); ++column) {
    CreateLabelButton(firstCode + column, DesignX(COLUMN_TABLE[column].headerX), DesignY(y), 0, "%s",
                      COLUMN_TABLE[column].label);
  }
  DrawFormattedText(DesignX(358), DesignY(y - 12), "-----Damage-----");
  DrawFormattedText(DesignX(451), DesignY(y - 12), "-------Cargo--------");
  if (upper) {
    DrawFormattedText(DesignX(555), DesignY(y - 12), "Change");
  } else {
    DrawFormattedText(DesignX(555), DesignY(y), "Old Location");
  }
}

void DrawDetails(const TransferScreen& screen) {
  if (!IsShipId(screen.details)) return;
  const int16_t ship = screen.details;
  const ShipClass* shipClass = FindShipClass(ship);
  const int16_t type = GetShipType(ship);
  const char* typeName = type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "";
  const int16_t gun = GetShipBestGun(ship);
  const char* gunName = IsDeviceId(gun) ? gDevices[gun].name : "";
  const int32_t torpedoes = CountShipTorpedoTubes(ship), asw = CountShipAswWeapons(ship);
  const char* className = shipClass ? shipClass->name : "";
  const int32_t x = DesignX(195), y = DesignY(70);
  const int32_t antiAir = GetShipAntiAirStrength(ship);
  if (torpedoes > 0 && asw > 0) {
    DrawFormattedText(x, y, "%.20s %.20s (%.20s Class) Gun: %.20s, AA: %d, Torps: %d, ASW: %d", typeName,
                      gShips[ship].name, className, gunName, antiAir, torpedoes, asw);
  } else if (torpedoes > 0) {
    DrawFormattedText(x, y, "%.20s %.20s (%.20s Class) Gun: %.20s, AA: %d, Torps: %d", typeName, gShips[ship].name,
                      className, gunName, antiAir, torpedoes);
  } else if (asw > 0) {
    DrawFormattedText(x, y, "%.20s %.20s (%.20s Class) Gun: %.20s, AA: %d, ASW: %d", typeName, gShips[ship].name,
                      className, gunName, antiAir, asw);
  } else {
    DrawFormattedText(x, y, "%.20s %.20s (%.20s Class) Gun: %.20s, AA: %d", typeName, gShips[ship].name, className,
                      gunName, antiAir);
  }
}

// Knots to hexes a turn, as the gaining block shows them.
int32_t HexSpeed(int32_t knots) { return std::min(12, static_cast<int32_t>(knots / 2.5)); }

void DrawGainingBlock(const TransferScreen& screen) {
  const Location& gaining = gLocations[screen.gaining];
  const int32_t x = DesignX(60);
  if (!IsTaskForcePlace(screen.gaining)) {
    DrawFormattedText(x, DesignY(320), "Gaining Port: %.20s", gaining.name);
    return;
  }
  const int32_t ships = static_cast<int32_t>(screen.lower.size());
  DrawFormattedText(x, DesignY(310), "Gaining TF: TF %d", TaskForceNumber(screen.gaining));
  // This force is told apart by its missionKind, so it has to be caught before the name is looked
  // up by mission alone.
  if (gaining.mission == TF_MISSION_SURFACE_COMBAT && gaining.missionKind == TF_KIND_ASW_COMBAT) {
    DrawFormattedText(DesignX(200), DesignY(310), "Mission:  ASW Combat (%d ships)", ships);
  } else {
    const char* name = gaining.mission < gTaskForceMissionNames.size() ? gTaskForceMissionNames[gaining.mission] : "";
    DrawFormattedText(DesignX(200), DesignY(310), "Mission:  %s (%d ships)", name, ships);
  }
  const int32_t maximum = ships > 0 ? screen.slowestMax : 0;
  const int32_t cruise = ships > 0 ? screen.slowestCruise : 0;
  // The figure in brackets is the speed divided by 2.5, rounded down and capped at 12: 16 knots
  // gives 6, and 35 knots gives 12 rather than 14.
  DrawFormattedText(DesignX(420), DesignY(310), "Max Speed: %d (%d)", maximum, HexSpeed(maximum));
  DrawFormattedText(DesignX(560), DesignY(310), "Cruise Speed: %d (%d)", cruise, HexSpeed(cruise));
}

void SortList(int32_t list, const ListSort& sort) {
  std::array<ListColumn, COLUMNS> columns{};
  for (int32_t k = 0; k < COLUMNS; ++k) columns[k] = {COLUMN_TABLE[k].cellX - LIST_LEFT, COLUMN_TABLE[k].kind};
  SortListRows(columns.data(), COLUMNS, sort, list);
}

// GatherRows goes first because the speeds and both lists read its result. Old lists, hints and
// buttons are dropped before new ones are made, since a row code can mean another ship after each
// refill.
void DrawTransferScreen(TransferScreen& screen, int32_t upperTop, int32_t lowerTop) {
  GatherRows(screen);
  CloseScrollLists();
  SetScreenLayout(4);
  ClearHints();
  ClearHintsHook();
  RemoveButtons(0, 0);
  CreateTextButton(-500, 330, -1, "");
  DrawShipScreenArt();
  SelectFont(5);
  SelectTextColor(4);
  CreateLabelButton(HIDDEN_CLOSE_BUTTON, DesignX(435), DesignY(20), 0, "");
  DrawDetails(screen);
  if (IsTaskForcePlace(screen.gaining)) {
    DrawFormattedText(DesignX(60), DesignY(40), "Ships Available for Transfer to: TF %d",
                      TaskForceNumber(screen.gaining));
  } else {
    DrawFormattedText(DesignX(60), DesignY(40), "Ships Available for Transfer to: %.20s",
                      gLocations[screen.gaining].name);
  }
  DrawFormattedText(DesignX(60), DesignY(55),
                    "Click on Name of Ship to Transfer Ship    --------     Click on Location to Change Gaining TF");
  DrawHeaders(FIRST_SORT_CODE, UPPER_TOP - 14, true);
  DrawGainingBlock(screen);
  SelectTextColor(4);
  DrawFormattedText(DesignX(60), DesignY(340), "Click on Name of Ship to Cancel Transfer");
  DrawHeaders(LOWER_SORT_CODE, LOWER_TOP - 14, false);
  OpenScrollList(UPPER_LIST, Rect{DesignX(LIST_LEFT), DesignY(UPPER_TOP), DesignX(660), DesignY(UPPER_BOTTOM)}, -1);
  for (int32_t row = 0; row < static_cast<int32_t>(screen.upper.size()); ++row) AddShipRow(screen, UPPER_LIST, row);
  SortList(UPPER_LIST, screen.upperSort);
  OpenScrollList(LOWER_LIST, Rect{DesignX(LIST_LEFT), DesignY(LOWER_TOP), DesignX(660), DesignY(LOWER_BOTTOM)}, -1);
  for (int32_t row = 0; row < static_cast<int32_t>(screen.lower.size()); ++row) AddShipRow(screen, LOWER_LIST, row);
  SortList(LOWER_LIST, screen.lowerSort);
  // The saved top rows are restored after the rows have been added and sorted, as they refer to
  // the filled lists.
  ScrollListToRow(UPPER_LIST, upperTop);
  ScrollListToRow(LOWER_LIST, lowerTop);
  SelectTextColor(4);
  CreateButton(BACK_BUTTON, DesignX(700), DesignY(535), BACK_EXIT_IMAGE);
  AddHint(BACK_BUTTON, "Transfers completed");
  DrawFormattedText(DesignX(720), DesignY(537), "Done");
  DrawScrollList(UPPER_LIST, false);
  DrawScrollList(LOWER_LIST, false);
  PresentScreen();
}

// The mark is rewritten on each call, so a ship moved to a place without computer control loses
// it. An invalid place clears it too.
void SetConvoyMark(int16_t ship, int16_t place) {
  const bool computer = IsPlace(place) && gLocations[place].computerControl == 1;
  gShips[ship].convoyPool = computer && IsPoolableShipType(GetShipType(ship), gAiActingSide) ? 1 : 0;
}

// The commander who captains the flagship hands over with it.
void FollowFlagship(int16_t taskForce, int16_t formerFlagship) {
  if (!IsTaskForcePlace(taskForce)) return;
  Location& force = gLocations[taskForce];
  // Goes on only if the commander was captain of the flagship noted before the move; a commander
  // from elsewhere keeps the force. Callers pass the former flagship in because the move may
  // already have cleared the field.
  if (!IsLeaderId(force.leader) || !IsShipId(formerFlagship) || gShips[formerFlagship].captain != force.leader) return;
  ChooseTaskForceFlagship(taskForce);
  if (IsShipId(force.flagship)) force.leader = gShips[force.flagship].captain;
}

// A commander who captains the former flagship stays with his ship. Another one has his location
// and ship cleared, so that he is not left posted to a force without ships.
void ReleaseCommanderOfEmptyForce(int16_t taskForce, int16_t formerFlagship) {
  Location& force = gLocations[taskForce];
  if (!IsLeaderId(force.leader)) return;
  if (IsShipId(formerFlagship) && gShips[formerFlagship].captain == force.leader) return;
  gLeaders[force.leader].locationId = 0;
  gLeaders[force.leader].shipId = 0;
}

// The limit is tested before anything changes, so a refused ship leaves both places as they were.
// Both flagships are noted before the counts and flagship fields change, and commanders are
// settled after the ship has moved. A port needs nothing further, while the submarine missions
// also adjust the ship's mines or torpedo slots.
void TransferShip(TransferScreen& screen, int16_t ship) {
  const int16_t gaining = screen.gaining;
  Location& to = gLocations[gaining];
  const int16_t from = PlaceOf(ship);
  if (IsTaskForcePlace(gaining)) {
    const bool transport = to.mission == TF_MISSION_TRANSPORT;
    // The count is compared before the ship is added: a force without the transport mission
    // accepts a 25th ship at 24 and refuses the next one at 25.
    const int32_t limit = transport ? TRANSPORT_SHIP_LIMIT : SHIP_LIMIT;
    if (to.shipCount >= limit) {
      ShowMessageBox(true, transport ? "TF %d is at the 100 ship limit" : "TF %d is at the 25 ship limit",
                     TaskForceNumber(gaining));
      return;
    }
    SetConvoyMark(ship, gaining);
  }
  // The counts and the old force's flagship and commander follow for a port too, so no
  // task force keeps a ship it no longer has.
  const int16_t formerOldFlagship = IsPlace(from) ? gLocations[from].flagship : 0;
  const int16_t formerNewFlagship = to.flagship;
  if (IsPlace(from)) {
    Location& old = gLocations[from];
    // A count already stale at 0 stays there rather than going negative.
    if (old.shipCount > 0) --old.shipCount;
    // The first ship into an empty force brings the home base of its old force along. This has to
    // run before the count goes up, or the test for 0 would fail.
    if (IsTaskForcePlace(gaining) && to.shipCount == 0 && IsTaskForcePlace(from)) to.homeBase = old.homeBase;
    if (old.flagship == ship) old.flagship = 0;
  }
  ++to.shipCount;
  RemoveShipFromTaskForce(ship, gaining);
  if (IsTaskForcePlace(from)) {
    if (gLocations[from].shipCount <= 0) {
      ReleaseCommanderOfEmptyForce(from, formerOldFlagship);
    } else {
      FollowFlagship(from, formerOldFlagship);
    }
  }
  if (!IsTaskForcePlace(gaining)) return;
  FollowFlagship(gaining, formerNewFlagship);
  if (to.mission == TF_MISSION_SUB_MINELAYING) {
    ReloadShipMines(ship);
  } else if (to.mission == TF_MISSION_SUB_PATROL || to.mission == TF_MISSION_SUB_TRANSPORT) {
    ResetShipTorpedoMineSlots(ship);
  }
}

// Does nothing for a ship still at its start place or without a valid one. Otherwise the counts,
// the convoy mark and the ship's place are all set back together.
void ReturnShip(TransferScreen& screen, int16_t ship) {
  const int16_t start = screen.startPlace[ship];
  if (start == PlaceOf(ship) || !IsPlace(start)) return;
  Location& gaining = gLocations[screen.gaining];
  // As for a transfer: a stale count of 0 stays there, and a force never keeps a
  // flagship that has left it (the flagship chosen at closing replaces it).
  if (gaining.shipCount > 0) --gaining.shipCount;
  if (gaining.flagship == ship) gaining.flagship = 0;
  ++gLocations[start].shipCount;
  SetConvoyMark(ship, start);
  RemoveShipFromTaskForce(ship, start);
}

// Start places are recorded anew here, so changing the gaining place makes earlier moves final: a
// ship already moved now counts as unmoved where it stands. A port leaves the selected and the
// panel's task force as they were.
void SetGaining(TransferScreen& screen, int16_t place) {
  screen.gaining = place;
  if (IsTaskForcePlace(place)) {
    gSelectedTaskForce = place;
    gPanelTaskForce = place;
  }
  gSelectedBase = BaseAtLocationHex(place);
  TakeStartPlaces(screen);
}

// There are two endings. A gaining place that has ships and is not the selected base becomes the
// selected force, with flagships chosen before its data is refreshed. For a port or an emptied
// force, the next force at the base is selected instead, or the one noted on entry when the hex
// has no base.
void CloseTransferScreen(const TransferScreen& screen, int16_t entryTaskForce, int32_t entryMode) {
  CloseScrollLists();
  ClampMapView();
  RemoveButtons(0, 0);
  const int16_t gaining = screen.gaining;
  if (gLocations[gaining].shipCount > 0 && gaining != gSelectedBase) {
    if (IsTaskForcePlace(static_cast<int16_t>(gPanelTaskForce))) ChooseTaskForceFlagship(static_cast<int16_t>(gPanelTaskForce));
    ChooseTaskForceFlagship(gaining);
    gSelectedTaskForce = gaining;
    gPanelTaskForce = gaining;
    RefreshLocationDataForScreen(gSelectedBase, gaining);
    PurgeEmptyTaskForces();
    RebuildMapIconIndex();
    gScreenMode = entryMode;
    SetScreenLayout(gScreenMode);
    CenterMapOnLocation(gSelectedTaskForce, 1);
    return;
  }
  PurgeEmptyTaskForces();
  // The icon index is rebuilt after the purge, so that it is built from the forces that remain.
  RebuildMapIconIndex();
  const int16_t next = IsBaseId(gSelectedBase) ? NextActiveTaskForce(gSelectedBase) : entryTaskForce;
  gSelectedTaskForce = next;
  gPanelTaskForce = next;
  if (next == 0) {
    CloseScreenPanel(TASK_FORCE_DETAIL_PANEL);
    if (gSelectedBase > 0) CenterMapOnLocation(gSelectedBase, 1);
  } else {
    CenterMapOnLocation(next, 1);
  }
}
}  // namespace

void ShipTransferScreen(int16_t location) {
  if (!IsLocationId(location)) return;
  TransferScreen screen;
  // Noted before SetGaining, which overwrites the panel's task force.
  const auto entryTaskForce = static_cast<int16_t>(IsTaskForceId(gPanelTaskForce) ? gPanelTaskForce : 0);
  const int32_t entryMode = gScreenMode;
  SetGaining(screen, location);
  gScreenMode = 4;
  gRedrawScreen = 1;
  int32_t upperTop = 0, lowerTop = 0;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      DrawTransferScreen(screen, upperTop, lowerTop);
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON || code == HIDDEN_CLOSE_BUTTON) break;
    if (code == CLOSE_AND_EXIT_CODE) {
      gExitAllWindows = 1;
      break;
    }
    const int32_t upperRows = static_cast<int32_t>(screen.upper.size());
    const int32_t lowerRows = static_cast<int32_t>(screen.lower.size());
    int32_t row = -1;
    if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + upperRows) row = code - ROW_ACTION_CODE;
    if (code >= 10100 && code < 10100 + upperRows) row = code - 10100;
    if (row >= 0) {
      // The redraw opens both lists afresh, so their top rows are read now and handed to it;
      // otherwise the view would jump after each transfer.
      upperTop = GetScrollListTopRow(UPPER_LIST);
      lowerTop = GetScrollListTopRow(LOWER_LIST);
      if (gLastClickWasRight != 0) {
        screen.details = screen.upper[row];
      } else {
        TransferShip(screen, screen.upper[row]);
      }
    } else if (code >= RETURN_CODE && code < RETURN_CODE + lowerRows) {
      upperTop = GetScrollListTopRow(UPPER_LIST);
      lowerTop = GetScrollListTopRow(LOWER_LIST);
      ReturnShip(screen, screen.lower[code - RETURN_CODE]);
    } else if (code > PLACE_CODE && code < PLACE_CODE + MAX_LOCATIONS) {
      const auto place = static_cast<int16_t>(code - PLACE_CODE);
      // A place is accepted only in the hex of the present gaining place. A rejected click skips
      // the redraw.
      if (!IsLocationId(place) || IsSameHex(place, screen.gaining) == 0) continue;
      SetGaining(screen, place);
      upperTop = lowerTop = 0;
    } else if (code >= FIRST_SORT_CODE && code < FIRST_SORT_CODE + COLUMNS) {
      ClickSortColumn(screen.upperSort, code - FIRST_SORT_CODE);
    } else if (code >= LOWER_SORT_CODE && code < LOWER_SORT_CODE + COLUMNS) {
      ClickSortColumn(screen.lowerSort, code - LOWER_SORT_CODE);
    } else if (code == LAYOUT_ONE_CODE || code == LAYOUT_TWO_CODE) {
      gScreenMode = code == LAYOUT_ONE_CODE ? 1 : 2;
    } else if (code == START_CODE) {
      gExitAllWindows = 1;
      break;
    } else if (code != REDRAW_CODE) {
      // Codes without a handler do not redraw, except that an idle poll does when PollViewRegion
      // returns true.
      if (code == -1 && PollViewRegion()) gRedrawScreen = 1;
      continue;
    }
    gRedrawScreen = 1;
  }
  CloseTransferScreen(screen, entryTaskForce, entryMode);
}
