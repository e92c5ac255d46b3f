/*
 * Holds the rules for which ships suit which mission, drawing helpers shared by the ship screens,
 * and a sheet that shows one sunk or expected ship without changing it. Both sheet entry points
 * lead to RunShipSheet, which polls for input and calls DrawShipSheet whenever gRedrawScreen is
 * set. A SheetKind travels down to the drawing helpers and decides what differs between the two.
 * The slot table hands back the y where it ended, so the air groups can follow below it.
 */
#include "screens/airnaval/ship_screens.h"

#include <initializer_list>

#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/sprite.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "turn/victory.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/slot_names.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {
constexpr int32_t JAPANESE_SHIP_ART = 218800;
constexpr int32_t ALLIED_SHIP_ART = 218900;
// A ship picture's key is this base, or the next, plus the class's bitmap number: bitmap 12 gives
// 326012 for ids below FIRST_ALLIED_SHIP and 325012 from there on.
constexpr int32_t SIDE0_SHIP_PICTURES = 326000;
constexpr int32_t SIDE1_SHIP_PICTURES = 325000;
// Starting distance of the nearest search, which also makes it a limit: a location 9999 or more
// away is not found.
constexpr int32_t NO_NEAREST = 9999;
constexpr int32_t SHEET_X = 60;
constexpr int32_t FIGURE_LABEL_X = 560;
constexpr int32_t FIGURE_VALUE_X = 660;
constexpr int32_t ROW = LIST_ROW_HEIGHT;

bool IsSmallEscortType(int16_t type) {
  switch (type) {
    case SHIP_DD: case SHIP_TB: case SHIP_APD: case SHIP_MSW: case SHIP_DMS:
    case SHIP_PC: case SHIP_PG: case SHIP_SC: case SHIP_AVD:
      return true;
    default:
      return false;
  }
}

// Goes by the device ids alone and not by deviceCounts, so a weapon that is out of action still
// counts. IsDeviceId keeps empty slots from indexing the device table.
bool CarriesAswWeapon(const Ship& ship) {
  for (uint8_t device : ship.devices) {
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_ASW) return true;
  }
  return false;
}
}  // namespace

bool IsShipTypeIn(int16_t type, std::initializer_list<int16_t> types) {
  for (int16_t t : types)
    if (t == type) return true;
  return false;
}

// Answers by type only, without looking at the ship's condition or weapons. A mission number with
// no case allows nothing, so a new mission needs its own case before any ship can take it.
bool ShipTypeAllowsMission(int32_t mission, int16_t type) {
  switch (mission) {
    case 1:
      return IsShipTypeIn(type, {SHIP_CV, SHIP_CVL, SHIP_CVE, SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD,
                         SHIP_TB});
    case 2:
      return IsShipTypeIn(type, {SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_MSW,
                         SHIP_DM, SHIP_DMS, SHIP_PC, SHIP_PG, SHIP_PT, SHIP_SC, SHIP_AVD});
    case 3:
      return IsShipTypeIn(type, {SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_DM,
                         SHIP_DMS, SHIP_PG, SHIP_AVD});
    case 4:
      return IsShipTypeIn(type, {SHIP_BB, SHIP_BC, SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_ML,
                         SHIP_MSW, SHIP_AV, SHIP_DM, SHIP_DMS, SHIP_PC, SHIP_AVD});
    case 5:
      // The one case that depends on the numeric order of the type codes: all from SHIP_CVE up
      // pass except the three named here. A type code added above SHIP_CVE is therefore allowed
      // without touching this line.
      return type >= SHIP_CVE && type != SHIP_BB && type != SHIP_BC && type != SHIP_SS;
    case 6:
      return IsShipTypeIn(type, {SHIP_CVE, SHIP_CL, SHIP_CLAA, SHIP_CS, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_ML, SHIP_MSW, SHIP_AV,
                         SHIP_DM, SHIP_DMS, SHIP_AO, SHIP_PC, SHIP_PG, SHIP_SC, SHIP_AS, SHIP_AD, SHIP_AR, SHIP_AE,
                         SHIP_AGP});
    case 7:
      return IsShipTypeIn(type, {SHIP_CA, SHIP_CL, SHIP_CLAA, SHIP_DD, SHIP_TB, SHIP_APD, SHIP_ML, SHIP_MSW, SHIP_DM, SHIP_DMS,
                         SHIP_PC, SHIP_PG});
    case 8: case 9: case 10:
      return type == SHIP_SS;
    default:
      return false;
  }
}


// Picks a file by side, layout and art set; the Allied side with the 1024 layout and art set 2
// gives FILES[1][1][1], "al12_2.bmp".
const char* ShipScreenArtFile(int32_t side, bool layout1024, int32_t artSet) {
  static const char* const FILES[2][2][3] = {
      {{"js12.bmp", "js12_2.bmp", "js12_3.bmp"}, {"jl12.bmp", "jl12_2.bmp", "jl12_3.bmp"}},
      {{"as12.bmp", "as12_2.bmp", "as12_3.bmp"}, {"al12.bmp", "al12_2.bmp", "al12_3.bmp"}},
  };
  // Only 2 and 3 choose another set; 0, 1 and any stray preference value fall back to the first,
  // which keeps the index within the table.
  const int32_t set = artSet == 2 ? 1 : artSet == 3 ? 2 : 0;
  return FILES[side == SIDE_ALLIED ? 1 : 0][layout1024 ? 1 : 0][set];
}

// Side and art style follow gAiActingSide, not the owner of a ship being shown.
void DrawShipScreenArt() {
  const int32_t side = gAiActingSide == SIDE_ALLIED ? 1 : 0;
  const int32_t artSet = side == 1 ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
  const int32_t key = side == 1 ? ALLIED_SHIP_ART : JAPANESE_SHIP_ART;
  // Loaded once under its key with its hot spot at the top-left corner.
  const int32_t index = LoadScreenPicture(ShipScreenArtFile(side, gLayout1024 == 1, artSet), key);
  // A negative index means there is no picture, and the screen goes on without its background.
  if (index >= 0) DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}

// The id test has to stay first, since it guards the index into gShips at the end.
bool IsAswEscortShip(int16_t ship) {
  return IsShipId(ship) && IsSmallEscortType(GetShipType(ship)) && CarriesAswWeapon(gShips[ship]);
}

// Refuses a ship only for a surface combat force of the ASW kind, which takes nothing but small
// escorts with an ASW weapon. An id that is no task force sets no condition, so the answer is
// true.
bool CanShipJoinTaskForce(int16_t taskForce, int16_t ship) {
  if (!IsTaskForceId(taskForce)) return true;
  const Location& force = gLocations[taskForce];
  if (force.mission != TF_MISSION_SURFACE_COMBAT || force.missionKind != TF_KIND_ASW_COMBAT) return true;
  return IsAswEscortShip(ship);
}

// Returns 0 when no location qualifies. The comparison is strict, so of two equally near locations
// the one with the lower id wins.
int16_t FindNearestLocation(int32_t x, int32_t y) {
  int16_t nearest = 0;
  int32_t best = NO_NEAREST;
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    // A row without a positive x and y has no place on the map and would otherwise compete for
    // nearest.
    if (row.x <= 0 || row.y <= 0) continue;
    const int32_t distance = PointDistance(x, y, row.x, row.y);
    if (distance < best) {
      best = distance;
      nearest = id;
    }
  }
  return nearest;
}

// Entry 0 is the button for all ships and the rest are the groups, with k giving the code,
// position, label and hint alike. The arrays are taken by reference, so the compiler rejects a
// table of another length.
void DrawShipGroupFilters(const uint8_t* table, int32_t side, const int32_t (&x)[SHIP_GROUP_FILTERS + 1], int32_t y,
                          const char* const (&hints)[SHIP_GROUP_FILTERS + 1]) {
  static const char* const LABELS[SHIP_GROUP_FILTERS + 1] = {"All Ships", "CV/CVL", "BB/BC", "CA/CL", "DD/TB",
                                                             "AP/AK",     "TK/AO",  "SS",    "AUX"};
  for (int32_t k = 0; k <= SHIP_GROUP_FILTERS; ++k)
    DrawFilterButton(ALL_SHIP_GROUPS_CODE + k, DesignX(x[k]), DesignY(y), FilterFlag(table, side, k) != 0, nullptr,
                     LABELS[k], hints[k]);
  // Leaves font 5 selected for whatever the caller draws next.
  SelectFont(5);
}

// Uses the same first code as DrawShipGroupFilters; if the two differed, a click would switch the
// wrong group or none.
bool ClickShipGroupFilter(uint8_t* table, int32_t side, int32_t code) {
  return ClickModalFilter(table, side, code, ALL_SHIP_GROUPS_CODE, SHIP_GROUP_FILTERS);
}

namespace {

// Sunk shows crew values of zero, counts damaged devices in and omits air groups; Reinforcement
// reads the crew from the record and lists the groups aboard.
enum class SheetKind { Sunk, Reinforcement };

const char* RankName(uint8_t rank) { return rank < RANK_NAME_COUNT ? gRankNames[rank] : "?"; }

void DrawCrew(SheetKind kind, const Ship& ship, int32_t y) {
  const int32_t x = DesignX(SHEET_X), valueX = DesignX(SHEET_X + 190);
  // Labels are the screen's own literals, which may end in a string id.
  auto line = [&](const char* label, const char* value) {
    // The label is itself the format string, which is how a tail such as %4187@ reaches the
    // formatter. Values go through "%s" instead, so a percent sign in them is not read as a
    // format.
    DrawFormattedText(x, DesignY(y), label);
    if (value != nullptr) DrawFormattedText(valueX, DesignY(y), "%s", value);
    y += 12;
  };
  if (kind == SheetKind::Sunk) {
    // The crew went down with the ship.
    for (const char* label : {"Crew Experience - Day:", "Crew Experience - Night:"}) line(label, "0");
    line("Captain:", "None");
    line("Leadership:", "0");
    line("Inspiration:", "0");
    return;
  }
  char text[FORMAT_LIMIT];
  FormatString(text, "%d  /  %d", ship.expDay, ship.expNight);
  line("Crew Experience - Day/Night:", text);
  // Guards the index into gLeaders. The staff officer line passes no value because its label
  // already holds the whole text.
  if (!IsLeaderId(ship.captain)) {
    line("Captain:  Staff Officer", nullptr);
    line("Leadership:", "?");
    line("Inspiration:", "?");
    return;
  }
  const Leader& captain = gLeaders[ship.captain];
  // Rank and name are two values, which the helper cannot take, so this line is drawn directly and
  // y has to be moved by hand or Leadership would print over it.
  DrawFormattedText(x, DesignY(y), "Captain:  %s %.20s", RankName(captain.rank), captain.name);
  y += 12;
  FormatString(text, "%d", captain.skill);
  line("Leadership:%4187@", text);
  FormatString(text, "%d", captain.inspiration);
  line("Inspiration:%4188@", text);
}

// The slot table; the y below its last row.
int32_t DrawSlots(SheetKind kind, const Ship& ship, int32_t y) {
  static constexpr int32_t HEADER_X[] = {60, 205, 235, 275, 325, 365};
  static const char* const HEADERS[] = {"Device", "Num", "Face", "Mount", "Armor", "Ammo"};
  for (size_t k = 0; k < std::size(HEADERS); ++k) DrawFormattedText(DesignX(HEADER_X[k]), DesignY(y), "%s", HEADERS[k]);
  y += ROW;
  for (int32_t k = 0; k < SHIP_SLOTS; ++k) {
    const uint8_t device = ship.devices[k];
    if (!IsDeviceId(device)) continue;
    // A sunk ship shows what it carried, in action or not.
    const int32_t count = kind == SheetKind::Sunk ? ship.deviceCounts[k] + ship.slotDamaged[k] : ship.deviceCounts[k];
    if (count <= 0) continue;
    const int32_t rowY = DesignY(y);
    DrawFormattedText(DesignX(HEADER_X[0]), rowY, "%.20s", gDevices[device].name);
    DrawFormattedText(DesignX(HEADER_X[1]), rowY, "x %d", count);
    DrawFormattedText(DesignX(HEADER_X[2]), rowY, "%s", ShipFacingName(ship.slotFacing[k]));
    DrawFormattedText(DesignX(HEADER_X[3]), rowY, "(%d)", ship.slotTurrets[k]);
    DrawFormattedText(DesignX(HEADER_X[4]), rowY, "%d", ship.ammoLarge[k]);
    DrawFormattedText(DesignX(HEADER_X[5]), rowY, "%d", ship.ammo[k]);
    y += ROW;
  }
  return y;
}

// Searches the whole air group table, because a group names its ship and not the reverse. Being
// aboard is stored as SHIP_ID_BASE plus the ship id, so a bare ship id would not match.
void DrawAirGroupsAboard(int16_t id, int32_t y) {
  for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    const AirGroup& group = gAirGroups[g];
    if (group.locationId != SHIP_ID_BASE + id) continue;
    char name[FORMAT_LIMIT];
    FormatAirGroupName(g, name);
    const AircraftType* type = FindAircraftType(group.aircraftType);
    DrawFormattedText(DesignX(70), DesignY(y), "%.20s", name);
    DrawFormattedText(DesignX(205), DesignY(y), "%-2d x %.20s", group.readyCount + group.damagedCount,
                      type != nullptr ? type->name : "");
    y += ROW;
  }
}

// Decides only how the capacity figure is labelled, as cargo or as aircraft; the number shown is
// the same field.
bool IsCargoShipType(int16_t type) {
  return IsShipTypeIn(type, {SHIP_APD, SHIP_AO, SHIP_AP, SHIP_AK, SHIP_LSD, SHIP_LST, SHIP_LCI, SHIP_TK, SHIP_LCM,
                             SHIP_LCVP, SHIP_LCT});
}

void DrawClassFigures(int16_t id, const Ship& ship, const ShipClass& cls, int32_t y) {
  const int32_t labelX = DesignX(FIGURE_LABEL_X), valueX = DesignX(FIGURE_VALUE_X);
  auto figure = [&](const char* label, int32_t value) {
    DrawFormattedText(labelX, DesignY(y), "%s", label);
    DrawFormattedText(valueX, DesignY(y), "%d", value);
    y += 12;
  };
  figure("Max Speed", cls.maxSpeed);
  figure("Cruise Speed", cls.cruiseSpeed);
  figure("Manuever", cls.maneuver);
  figure("Endurance", cls.endurance);
  figure("Fuel", cls.fuel);
  figure("Belt Armor", cls.beltArmor);
  figure("Deck Armor", cls.deckArmor);
  figure("Tower Armor", cls.towerArmor);
  figure("Durability", cls.durability);
  figure(IsCargoShipType(cls.type) ? "Cargo Capacity" : "A/C Capacity", cls.capacity);
  // One load line at most, with supplies shown ahead of fuel if both are aboard. Ten figures from
  // y 110 end at 230, so Victory Value stands there for an empty ship and at 242 under a load.
  if (ship.cargoSupplies != 0) {
    figure("Supply Load:", ship.cargoSupplies);
  } else if (ship.cargoFuel != 0) {
    figure("Fuel Load:", ship.cargoFuel);
  }
  figure("Victory Value:", ShipVictoryPoints(id));
}

void DrawShipSheet(SheetKind kind, int16_t id) {
  const Ship& ship = gShips[id];
  // Lets a ship with no class record still have its sheet drawn, with the figures of an empty
  // class, where a null pointer would be dereferenced.
  static const ShipClass NO_CLASS{};
  const ShipClass* found = FindShipClass(id);
  const ShipClass& cls = found != nullptr ? *found : NO_CLASS;
  DrawModalScreenFrame(61, "");
  SelectTextColor(4);
  SelectFont(5);
  DrawFormattedText(DesignX(SHEET_X), DesignY(40), "%s %.20s", ShipTypeAbbreviation(id), ship.name);
  DrawCrew(kind, ship, 60);
  int32_t y = DrawSlots(kind, ship, 250);
  // The extra row leaves a gap between the slot table and the first air group.
  if (kind == SheetKind::Reinforcement) DrawAirGroupsAboard(id, y + ROW);
  DrawClassFigures(id, ship, cls, 110);
  if (found != nullptr) {
    // Needs a real class, since the empty one would yield the bare base as a key.
    const int32_t image = (id >= FIRST_ALLIED_SHIP ? SIDE1_SHIP_PICTURES : SIDE0_SHIP_PICTURES) + cls.bitmap;
    const int32_t index = FindImage(image);
    if (index >= 0) DrawImage(&gImage[index], DesignX(300), DesignY(110), nullptr, 0, ZOOM_100_PERCENT);
  }
  FinishModalScreen(640, 704, 428);
}

// Returns true only if Exit was chosen here; Back, a closed main window and an id that is no ship
// all give false. Setting gRedrawScreen beforehand makes the first pass draw the sheet.
bool RunShipSheet(SheetKind kind, int16_t id) {
  if (!IsShipId(id)) return false;
  gRedrawScreen = 1;
  gScreenMode = 4;
  bool exited = false;
  // A sheet only waits for Back or Exit: it leaves the layout it drew in and the map's
  // region to the list it returns to.
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawShipSheet(kind, id);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    if (code == EXIT_ALL_BUTTON) {
      // There is no break: the flag itself fails the loop condition, and it stays set so that the
      // screens underneath close too.
      gExitAllWindows = 1;
      exited = true;
    }
  }
  return exited;
}

}  // namespace

bool SunkShipScreen(int16_t ship) { return RunShipSheet(SheetKind::Sunk, ship); }
bool ReinforcementShipScreen(int16_t ship) { return RunShipSheet(SheetKind::Reinforcement, ship); }
