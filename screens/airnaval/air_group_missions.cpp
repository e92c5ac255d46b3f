/*
 * Draws and runs three modal screens that give an air group its orders: missions with altitude and
 * patrol level, patrol level alone, and the target of a city attack. Their loops redraw when
 * gRedrawScreen is set, poll one key, act on it and ask for a new frame. The first two write
 * straight into the gAirGroups record, so leaving them undoes nothing. The target screen gathers
 * its choices in a local TargetScreen and writes them to the record on Done. The frame, button and
 * order-control functions between them are shared with other air group screens.
 */
#include "screens/airnaval/air_group_missions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_order_controls.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/air_group_order_copy.h"
#include "world/air_group_places.h"
#include "world/air_mission_names.h"
#include "world/air_missions.h"
#include "world/aircraft_kind_names.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t PLAIN_FONT = 5;
constexpr int32_t HIGHLIGHT_FONT = 2;
constexpr int32_t GREY = 6;
constexpr int32_t TEXT_COLOUR = 4;
constexpr int32_t ROW = LIST_ROW_HEIGHT;

// Mission m is sent as key 100 + m for the primary and 200 + m for the secondary mission, so
// mission 3 as secondary is key 203. The two spans stay apart only while AIR_MISSION_COUNT is at
// most 100.
constexpr int32_t PRIMARY_KEY = 100;
constexpr int32_t SECONDARY_KEY = 200;
constexpr int32_t PREV_GROUP_KEY = 41, NEXT_GROUP_KEY = 42;
constexpr int32_t PREV_UNIT_KEY = 51, NEXT_UNIT_KEY = 52;
constexpr int32_t SET_ALL_TYPE_KEY = 61, SET_ALL_KIND_KEY = 62;
constexpr int32_t PATROL_DOWN_KEY = 71, PATROL_UP_KEY = 72;
constexpr int32_t MAX_PATROL = 100;
constexpr int16_t LOWEST_ALTITUDE = 100;
constexpr int16_t ALTITUDE_FLOOR = 1000;
constexpr int16_t TOP_ALTITUDE = 20000;
constexpr int32_t PATROL_LEVEL_KEY = 100;
constexpr int32_t LAST_PATROL_LEVEL_KEY = 120;

const AircraftType* GroupType(int16_t group) { return FindAircraftType(gAirGroups[group].aircraftType); }
// Gives -1 when the group's aircraft type is not found, so callers can pass the kind on without
// testing for a null type.
int32_t GroupKind(int16_t group) {
  const AircraftType* type = GroupType(group);
  return type != nullptr ? type->kind : -1;
}
const char* TypeName(int16_t group) {
  const AircraftType* type = GroupType(group);
  return type != nullptr ? type->name : "";
}
// A type without a recorded ceiling would hold every altitude at 0 feet: the top of
// the altitude buttons stands in for it.
int16_t Ceiling(int16_t group) {
  // Covers both a missing type and a ceiling of zero or less with the same 20000 feet.
  const AircraftType* type = GroupType(group);
  return type != nullptr && type->maxAltitude > 0 ? type->maxAltitude : TOP_ALTITUDE;
}
// An id of 0, which means no target in these records, or one outside the location table gives an
// empty text, so callers can draw the name without a test of their own.
const char* LocationName(int16_t id) { return id >= 1 && IsLocationRow(id) ? gLocations[id].name : ""; }

// Copies the name out of the local buffer into a string, since a pointer to the buffer would
// dangle once the function returns.
std::string GroupName(int16_t group) {
  char buffer[64] = {};
  FormatAirGroupName(group, buffer);
  return buffer;
}

// Uses three rows from y down and counts ready and damaged aircraft together: 9 ready and 3
// damaged show as 12. The head of the target screen counts the ready ones alone.
void DrawGroupHead(int16_t group, int32_t x, int32_t y, const char* title) {
  const AirGroup& row = gAirGroups[group];
  DrawFormattedText(x, y, "%s", title);
  DrawFormattedText(x, y + ROW, "%.20s", GroupName(group).c_str());
  DrawFormattedText(x, y + 2 * ROW, "%d x %.20s", row.readyCount + row.damagedCount, TypeName(group));
}

// Takes the height as 32 bits and caps it before narrowing, so a raise cannot overflow the 16-bit
// field. With a ceiling of 20000, going from 18000 up by 5000 gives 23000, which is stored as
// 20000.
void SetAltitude(int16_t group, int32_t feet) {
  gAirGroups[group].altitude = static_cast<int16_t>(std::min<int32_t>(feet, Ceiling(group)));
}

}  // namespace

// ---- shared screen parts

void BeginAirScreenFrame() {
  // The screen's layout frame (its dialog art on a cleared middle), as every modal
  // screen draws it.
  DrawModalScreenBackdrop();
  // Colour and font are set anew for each frame, because drawing code changes them on the way and
  // a frame must not depend on how the last one ended.
  SelectTextColor(TEXT_COLOUR);
  SelectFont(PLAIN_FONT);
}

// Clearing the flag here, after the frame is shown, stops the screen loops from drawing again
// until a key handler sets it.
void EndAirScreenFrame() {
  PresentScreen();
  gRedrawScreen = 0;
}

// Updates the hover state after each poll, also when no key came, so the loops get this done
// without drawing a new frame.
int32_t PollAirScreenKey() {
  const int32_t key = PollInput(true, true, 1);
  UpdateHover(0, 0);
  return key;
}

// The hint goes in as an argument of "%s" and not as the format itself, so a percent sign in it is
// kept as text.
void AirScreenButton(int32_t key, int32_t x, int32_t y, const char* hint) {
  CreateButton(key, x, y, BACK_EXIT_IMAGE);
  AddHint(key, "%s", hint);
}

// The group and the pick mode must be set before the orders phase runs, as they are handed over
// through globals. Input is flushed afterwards so that leftover keys or clicks from the map do not
// reach the screen that resumes, and the redraw flag makes that screen paint itself again.
void PickForAirGroupOnMap(int16_t group, int32_t mode) {
  gPanelAirGroup = group;
  gMapPickMode = mode;
  ParkOpenPanels();
  RunOrdersPhase();
  FlushInput();
  RestoreParkedPanels();
  gRedrawScreen = 1;
}

void DrawLabelValue(int32_t x, int32_t y, int32_t offset, const char* label, int32_t value) {
  DrawFormattedText(x, y, "%s", label);
  DrawFormattedText(x + offset, y, "%d", value);
}

// ---- shared order controls

int32_t DrawAirMissionRows(int16_t group, int32_t x, int32_t y, int32_t firstKey, int32_t skip) {
  // Missions start at 1, so a skip of 0 leaves none out. Rows close up over missions the aircraft
  // kind may not fly, which is why the caller must go on from the returned y and not from a fixed
  // height.
  const int32_t kind = GroupKind(group);
  for (int32_t m = 1; m < AIR_MISSION_COUNT; ++m) {
    if (m == skip || !IsAirMissionAllowed(kind, m)) continue;
    AirScreenButton(firstKey + m, x, y, (std::string("Pick ") + AirMissionName(m)).c_str());
    DrawFormattedText(x + 20, y, "%s", AirMissionName(m));
    y += ROW;
  }
  return y;
}

// Draws and creates buttons but changes no order; HandleAirOrderKey acts on the same key numbers,
// so a key changed in one must be changed in the other.
int32_t DrawAirOrderControls(int16_t group, int32_t x, int32_t y, const char* altitudeLabel) {
  const AirGroup& row = gAirGroups[group];
  const AircraftType* type = GroupType(group);
  const int32_t kind = GroupKind(group);
  DrawFormattedText(x, y, "Patrol Level: %d", row.searchPercent);
  AirScreenButton(PATROL_DOWN_KEY, x + 120, y, "Lower patrol level by 10 percent");
  AirScreenButton(PATROL_UP_KEY, x + 140, y, "Raise patrol level by 10 percent");
  y += 2 * ROW;
  const char* typeName = type != nullptr ? type->name : "";
  const char* kindName = AircraftKindName(kind);
  CreateLabelButton(SET_ALL_TYPE_KEY, x, y, 0, "Set All %.20ss", typeName);
  AddHint(SET_ALL_TYPE_KEY, "Set orders for all %.20ss at this group's location", typeName);
  y += ROW;
  CreateLabelButton(SET_ALL_KIND_KEY, x, y, 0, "Set All %ss", kindName);
  AddHint(SET_ALL_KIND_KEY, "set orders for all %ss at this group's location", kindName);
  y += 2 * ROW;
  DrawFormattedText(x, y, "Current Altitude:  %u", static_cast<unsigned>(static_cast<uint16_t>(row.altitude)));
  y += ROW;
  DrawFormattedText(x, y, "%s", altitudeLabel);
  struct AltitudeButton {
    int32_t key;
    const char* hint;
  };
  // The buttons run from left to right as lowest, -5000, -1000, +1000, +5000, highest, which is
  // why the keys are not in number order. The raising ones are held to the aircraft's ceiling by
  // SetAltitude, whatever the hint says.
  constexpr AltitudeButton BUTTONS[] = {
      {21, "Lower altitude to 100 feet"},  {22, "Lower altitude by 5000 feet"}, {23, "Lower altitude by 1000 feet"},
      {33, "Raise altitude by 1000 feet"}, {32, "Raise altitude by 5000 feet"}, {31, "Raise altitude to 20000 feet"},
  };
  int32_t bx = x + 90;
  for (const AltitudeButton& b : BUTTONS) {
    AirScreenButton(b.key, bx, y, b.hint);
    bx += 20;
  }
  return y + 2 * ROW;
}

// Writes at once to the group's record, with no copy to fall back on. A true result tells the
// caller that the screen needs redrawing.
bool HandleAirOrderKey(int16_t group, int32_t key) {
  AirGroup& row = gAirGroups[group];
  if (key >= PRIMARY_KEY && key < PRIMARY_KEY + AIR_MISSION_COUNT) {
    const int16_t m = static_cast<int16_t>(key - PRIMARY_KEY);
    row.mission = m;
    // The field missionTarget holds the unit to be carried and has a meaning here for troop
    // transport alone, so any other primary mission clears it. The target is kept across a change
    // of mission, except for training, which has none.
    if (m == AIR_MISSION_TROOP_TRANSPORT) {
      row.missionTarget = gSelectedUnit;
    } else {
      row.missionTarget = 0;
      if (m == AIR_MISSION_TRAINING) row.target = 0;
    }
    return true;
  }
  if (key >= SECONDARY_KEY && key < SECONDARY_KEY + AIR_MISSION_COUNT) {
    const int16_t m = static_cast<int16_t>(key - SECONDARY_KEY);
    row.secondaryMission = m;
    // A secondary mission of training drops the target and the carried unit too; other secondary
    // missions leave both as they are.
    if (m == AIR_MISSION_TRAINING) {
      row.target = 0;
      row.missionTarget = 0;
    }
    return true;
  }
  const int16_t altitude = row.altitude;
  switch (key) {
    case PREV_UNIT_KEY:
    case NEXT_UNIT_KEY:
      // The unit is kept in gSelectedUnit as well as in the record, so a later pick of troop
      // transport starts from the unit last stepped to.
      gSelectedUnit = key == PREV_UNIT_KEY ? SelectPrevLocation(gSelectedBase) : SelectNextLocation(gSelectedBase);
      row.missionTarget = gSelectedUnit;
      return true;
    case SET_ALL_TYPE_KEY:
      SetOrdersForAllOfType(group, 1);
      return true;
    case SET_ALL_KIND_KEY:
      SetOrdersForAllOfKind(group, 1);
      return true;
    case PATROL_DOWN_KEY:
      // The subtraction is done as int, so a level of 5 gives -5 and then 0. Done in the 8-bit
      // field it would wrap round to 251.
      row.searchPercent = static_cast<uint8_t>(std::max(row.searchPercent - 10, 0));
      return true;
    case PATROL_UP_KEY:
      row.searchPercent = static_cast<uint8_t>(std::min(row.searchPercent + 10, MAX_PATROL));
      return true;
    case 21:
      row.altitude = LOWEST_ALTITUDE;
      return true;
    case 22:
      // Subtracts only where at least 1000 feet remain: 7500 becomes 2500 and 6000 becomes 1000,
      // while 5500 goes to 1000 instead of 500. The next case does the same with a step of 1000
      // and a limit of 2000.
      row.altitude = altitude >= 6000 ? static_cast<int16_t>(altitude - 5000) : ALTITUDE_FLOOR;
      return true;
    case 23:
      row.altitude = altitude >= 2000 ? static_cast<int16_t>(altitude - 1000) : ALTITUDE_FLOOR;
      return true;
    case 31:
      SetAltitude(group, TOP_ALTITUDE);
      return true;
    case 32:
      SetAltitude(group, altitude + 5000);
      return true;
    case 33:
      SetAltitude(group, altitude + 1000);
      return true;
    default:
      return false;
  }
}

void RoundAirGroupAltitude(int16_t group) {
  AirGroup& row = gAirGroups[group];
  // The low setting of 100 feet and an altitude right at the ceiling are left alone, so a ceiling
  // of 23500 can be held exactly. Between them the integer division cuts: from 100 feet a raise by
  // 1000 gives 1100, which ends as 1000.
  if (row.altitude > 900 && row.altitude < Ceiling(group)) row.altitude = static_cast<int16_t>(row.altitude / 1000 * 1000);
}

// ---- set mission

namespace {

void DrawSetMissionScreen(int16_t group) {
  BeginAirScreenFrame();
  const AirGroup& row = gAirGroups[group];
  const int32_t x = DesignX(AIR_SCREEN_LEFT);
  int32_t y = DesignY(AIR_SCREEN_HEAD_TOP);
  DrawGroupHead(group, x, y, "SET MISSION");
  AirScreenButton(PREV_GROUP_KEY, x + 200, y + ROW, "Find previous air unit at same location");
  AirScreenButton(NEXT_GROUP_KEY, x + 220, y + ROW, "Find next air unit at same location");
  y = DesignY(AIR_SCREEN_BODY_TOP);
  DrawFormattedText(x, y, "primary mission: %s", AirMissionName(row.mission));
  y += ROW;
  // These three missions show the target further down, as a secondary target or a destination, so
  // the line for a primary target is left out for them.
  const bool carries = row.mission == AIR_MISSION_NAVAL_ATTACK || row.mission == AIR_MISSION_SUPPLY_TRANSPORT ||
                       row.mission == AIR_MISSION_TROOP_TRANSPORT;
  if (row.target > 0 && !carries) {
    DrawFormattedText(x, y, "primary target: %.20s", LocationName(row.target));
    y += ROW;
  }
  y = DrawAirMissionRows(group, x, y + ROW, PRIMARY_KEY, 0) + ROW;
  if (row.mission == AIR_MISSION_NAVAL_ATTACK) {
    DrawFormattedText(x, y, "secondary mission: %s", AirMissionName(row.secondaryMission));
    y += ROW;
    if (row.target > 0) {
      DrawFormattedText(x, y, "secondary target: %.20s", LocationName(row.target));
      y += ROW;
    }
    // Naval attack is left out of the secondary rows because it is already the primary mission
    // whenever they are shown.
    y = DrawAirMissionRows(group, x, y, SECONDARY_KEY, AIR_MISSION_NAVAL_ATTACK) + ROW;
  } else if (row.mission == AIR_MISSION_TROOP_TRANSPORT) {
    DrawFormattedText(x, y, "destination: %.20s", LocationName(row.target));
    char unit[96] = {};
    // A unit that is unset or outside the location table leaves the zeroed buffer empty, and the
    // label is then drawn with nothing after it.
    if (row.missionTarget > 0 && IsLocationRow(row.missionTarget)) FormatUnitNameLong(row.missionTarget, unit);
    DrawFormattedText(x, y + ROW, "move unit:   %s", unit);
    AirScreenButton(PREV_UNIT_KEY, x + 260, y + ROW, "Find previous land unit at same location");
    AirScreenButton(NEXT_UNIT_KEY, x + 280, y + ROW, "Find next land unit at same location");
    y += 3 * ROW;
  } else if (row.mission == AIR_MISSION_SUPPLY_TRANSPORT) {
    DrawFormattedText(x, y, "destination: %.20s", LocationName(row.target));
    y += 2 * ROW;
  }
  y = DrawAirOrderControls(group, x, y, "Set Altitude");
  AirScreenButton(BACK_BUTTON, x, y, "exit this menu");
  DrawFormattedText(x + 20, y, "Exit");
  EndAirScreenFrame();
}

}  // namespace

void SetMissionScreen(int16_t group) {
  if (!IsAirGroupId(group)) return;
  const int32_t previousMode = gScreenMode;
  // The caller's screen mode is kept in previousMode and put back on leaving, so this screen can
  // be opened from others. The redraw flag is set so that the first pass of the loop paints it.
  gScreenMode = 1;
  gRedrawScreen = 1;
  gPanelAirGroup = group;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawSetMissionScreen(group);
    const int32_t key = PollAirScreenKey();
    if (key == BACK_BUTTON) break;
    if (key == PREV_GROUP_KEY || key == NEXT_GROUP_KEY) {
      const int16_t place = gAirGroups[group].locationId;
      const int16_t found = key == PREV_GROUP_KEY ? PrevAirGroupAtPlace(place) : NextAirGroupAtPlace(place);
      // A search that finds no group keeps the present one. The global gPanelAirGroup is moved
      // along with the local group and stays on the last group shown after the screen closes.
      if (IsAirGroupId(found)) group = found;
      gPanelAirGroup = group;
      gRedrawScreen = 1;
    } else if (HandleAirOrderKey(group, key)) {
      gRedrawScreen = 1;
    }
    // Runs before the next redraw, so the player sees the rounded altitude. It also rounds the
    // record of a group just reached with the previous or next button.
    RoundAirGroupAltitude(group);
  }
  gScreenMode = previousMode;
}

// ---- patrol level

namespace {

void DrawPatrolLevelScreen(int16_t group) {
  BeginAirScreenFrame();
  const AirGroup& row = gAirGroups[group];
  const int32_t x = DesignX(AIR_SCREEN_LEFT);
  int32_t y = DesignY(AIR_SCREEN_HEAD_TOP);
  DrawGroupHead(group, x, y, "PATROL LEVEL");
  y = DesignY(AIR_SCREEN_BODY_TOP);
  DrawFormattedText(x, y, "current mission: %s", AirMissionName(row.mission));
  DrawFormattedText(x, y + ROW, "current patrol level:  %d", row.searchPercent);
  y += 3 * ROW;
  // Makes eleven buttons, for 0 to 100 in steps of 10, with keys 100 to 110; level 70 has key 107,
  // which PatrolLevelScreen turns back into 7 * 10.
  for (int32_t level = 0; level <= MAX_PATROL; level += 10) {
    const int32_t key = PATROL_LEVEL_KEY + level / 10;
    char hint[40];
    std::snprintf(hint, sizeof(hint), "Set patrol level to %d", level);
    AirScreenButton(key, x, y, hint);
    DrawFormattedText(x + 20, y, "%d", level);
    y += ROW;
  }
  y += ROW;
  AirScreenButton(BACK_BUTTON, x, y, "Exit this menu.%4198@");
  DrawFormattedText(x + 20, y, "Exit%4197@");
  EndAirScreenFrame();
}

}  // namespace

void PatrolLevelScreen(int16_t group) {
  if (!IsAirGroupId(group)) return;
  const int32_t previousMode = gScreenMode;
  gScreenMode = 1;
  gRedrawScreen = 1;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawPatrolLevelScreen(group);
    const int32_t key = PollAirScreenKey();
    if (key == BACK_BUTTON) break;
    if (key >= PATROL_LEVEL_KEY && key <= LAST_PATROL_LEVEL_KEY) {
      // Keys past the last level button mean the full level.
      gAirGroups[group].searchPercent = static_cast<uint8_t>(std::min((key - PATROL_LEVEL_KEY) * 10, MAX_PATROL));
      gRedrawScreen = 1;
    }
  }
  gScreenMode = previousMode;
}

// ---- city attack target

namespace {

constexpr int32_t PAGE_CITY = 0, PAGE_CHOICE = 1, PAGE_PORT = 3;
// Stands in the slot field for mining the port instead of a numbered installation of the city.
// BuildTargets reads it as the wish for the port list, and Done stores it in the group's
// industrySlot.
constexpr int32_t MINE_PORT_SLOT = 20;
constexpr int32_t SLOT_KEY = 100;
// The row keys carry the index into TargetScreen::rows. With at most 900 rows drawn, city rows use
// 1000 to 1899 and do not run into the port rows from 2000 on.
constexpr int32_t CITY_ROW_KEY = 1000, PORT_ROW_KEY = 2000, INDUSTRY_KEY = 10000;
// Keys 31 to 33 mean altitudes on the mission screen; they can be used again here because each
// screen handles its keys in its own loop.
constexpr int32_t CITY_PAGE_KEY = 32, CHOICE_PAGE_KEY = 31, PORT_PAGE_KEY = 33, DONE_KEY = 34;
constexpr int32_t SORT_NAME_KEY = 50, SORT_RANGE_KEY = 51;
constexpr int32_t MAX_TARGET_ROWS = 900;
constexpr int32_t MIN_AIRFIELD_TO_MINE = 6;
constexpr int16_t PORT_MINING_YEAR = 43;
constexpr int32_t AIRCRAFT_DEVICE_BASE = 1000;

struct TargetRow {
  int16_t base;
  int32_t distance;
};

// Holds the choices until Done, so that Exit leaves the group as it was. BuildTargets fills the
// rows, the two range flags and the first city; the key loop changes the rest. A city of 0 means
// none is named, and portList tells which of the two lists the rows hold.
struct TargetScreen {
  int16_t group = 0;
  int32_t page = PAGE_CITY;
  bool portList = false;
  bool portsInRange = false;
  bool citiesInRange = false;
  int16_t city = 0;
  int32_t slot = 0;
  int32_t industry = 0;
  std::vector<TargetRow> rows;
  int32_t sortColumn = -1;  // -1: by distance as built
  int32_t sortDirection = 0;  // 1: largest first
};

// A group aboard ship n counts from the ship's task force or the base it lies at.
int16_t TargetOrigin(int16_t group) {
  const int32_t ship = gAirGroups[group].locationId - SHIP_ID_BASE;
  // Adding the two ids gives the one that is set, which relies on the other being 0. A ship id
  // that is not valid gives 0, and BuildTargets then finds no targets.
  if (ship > 0) return IsShipId(ship) ? static_cast<int16_t>(gShips[ship].baseId + gShips[ship].taskForceId) : 0;
  return GetAirGroupLocation(group);
}

void BuildTargets(TargetScreen& s) {
  const AircraftType* type = GroupType(s.group);
  const int16_t origin = TargetOrigin(s.group);
  // A target must lie nearer than a third of the type's range. A range of 100 gives a radius of 33
  // by integer division, so a base at distance 32 is listed and one at 33 is not.
  const int32_t radius = type != nullptr ? type->range / 3 : 0;
  std::vector<TargetRow> cities, ports;
  s.portsInRange = false;
  s.citiesInRange = false;
  if (type != nullptr && type->kind != KIND_TRANSPORT && origin >= 1 && IsLocationRow(origin)) {
    for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
      const Location& loc = gLocations[base];
      // Passes over bases not held by the other side and those with an arrivalTurn still set.
      if (IsSameSide(base, origin) != SIDE_DIFFERENT || loc.arrivalTurn != 0) continue;
      const int32_t distance = LocationDistance(base, origin);
      if (distance >= radius) continue;
      if (loc.port > 0) {
        s.portsInRange = true;
        ports.push_back({base, distance});
      }
      // A base with both a port and an installation in its first slot goes into both lists, so it
      // can be offered for mining and for bombing.
      if (loc.devices[0] != 0) {
        s.citiesInRange = true;
        cities.push_back({base, distance});
      }
    }
  }
  // No city is worth bombing while the enemy's industry stands idle.
  const int32_t enemy = gAiActingSide == SIDE_ALLIED ? SIDE_JAPANESE : SIDE_ALLIED;
  // Ports stay in the list, as this test concerns city targets alone.
  if (gCampaignState.industryOn[enemy] == 0) {
    s.citiesInRange = false;
    cities.clear();
  }
  const bool minesPorts = type != nullptr && (type->kind == KIND_LEVEL_BOMBER || type->kind == KIND_PATROL) &&
                          gCampaignState.year >= PORT_MINING_YEAR;
  if (minesPorts) {
    // A request for mining wins if a port is in range; otherwise cities come first, and ports are
    // turned to unasked only when no city is left. With neither in range both lists are empty, so
    // the old portList value makes no difference.
    if (s.slot == MINE_PORT_SLOT && s.portsInRange) {
      s.page = PAGE_PORT;
      s.portList = true;
    } else if (s.citiesInRange) {
      s.portList = false;
    } else if (s.portsInRange) {
      s.page = PAGE_PORT;
      s.slot = MINE_PORT_SLOT;
      s.portList = true;
    }
  } else {
    s.page = PAGE_CITY;
    s.portList = false;
    s.portsInRange = false;
  }
  s.rows = s.portList ? ports : cities;
  // Nearest first, equal distances in id order, whatever the distance.
  std::sort(s.rows.begin(), s.rows.end(), [](const TargetRow& a, const TargetRow& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.base < b.base;
  });
  // The nearest target is picked beforehand, so Done works without a click on a row; 0 marks an
  // empty list.
  s.city = s.rows.empty() ? 0 : s.rows.front().base;
  ResetScrollListView(0);
}

void SortTargets(TargetScreen& s) {
  // Until a heading has been clicked, the order by distance from BuildTargets stands. The chosen
  // column outlasts a change of page, and the next draw applies it to the new rows.
  if (s.sortColumn < 0) return;
  auto compare = [&](const TargetRow& a, const TargetRow& b) {
    if (s.sortColumn == 0) return std::strncmp(gLocations[a.base].name, gLocations[b.base].name, sizeof(Location::name));
    // Gives 1, 0 or -1 from two comparisons, which avoids a subtraction that could overflow.
    return (a.distance > b.distance) - (a.distance < b.distance);
  };
  // Equal keys keep the id order either way.
  std::stable_sort(s.rows.begin(), s.rows.end(), [&](const TargetRow& a, const TargetRow& b) {
    const int c = compare(a, b);
    if (c != 0) return s.sortDirection == 1 ? c > 0 : c < 0;
    return a.base < b.base;
  });
}

// An installation's name: a device, or for ids from 1000 on an aircraft type.
const char* InstallationName(int16_t id) {
  // Id 1001 is aircraft type 1, while 1000 itself still goes to the device branch. Ids outside the
  // tables give "?" and are not used as an index.
  if (id > AIRCRAFT_DEVICE_BASE) {
    const AircraftType* type = FindAircraftType(id - AIRCRAFT_DEVICE_BASE);
    return type != nullptr ? type->name : "?";
  }
  return id >= 1 && id < MAX_DEVICES ? gDevices[id].name : "?";
}

void BottomButton(int32_t key, int32_t x, int32_t y, bool available, bool highlighted, const char* text,
                  const char* hint) {
  // An unavailable choice is drawn as grey text with no button made for its key. The normal colour
  // is put back for whatever is drawn next.
  if (!available) {
    SelectTextColor(GREY);
    DrawFormattedText(x, y, "%s", text);
    SelectTextColor(TEXT_COLOUR);
    return;
  }
  SelectFont(highlighted ? HIGHLIGHT_FONT : PLAIN_FONT);
  CreateLabelButton(key, x, y, 0, "%s", text);
  AddHint(key, "%s", hint);
  SelectFont(PLAIN_FONT);
}

void DrawTargetScreen(TargetScreen& s) {
  BeginAirScreenFrame();
  // Sorting must come before the row buttons are made, since their keys are indexes into the
  // sorted rows. The key loop looks a row up by the same index, so the order must not change
  // between drawing and polling.
  SortTargets(s);
  const AirGroup& row = gAirGroups[s.group];
  const std::string name = GroupName(s.group);
  const int32_t x = DesignX(AIR_SCREEN_LEFT);
  int32_t y = DesignY(AIR_SCREEN_HEAD_TOP);
  const bool empty = s.rows.empty();
  // The heads share one call below, so each format must take a text, a number and a text in that
  // order. This first one stands when the list is empty.
  const char* head = "No Targets in Range for %.20s, flying %d x %.20s";
  if (!empty && s.page == PAGE_CITY && !s.portList) head = "Select City and Target for %.20s, flying %d x %.20s";
  if (!empty && s.page == PAGE_PORT) head = "Select Port to Mine for %.20s, flying %d x %.20s";
  if (!empty && s.page == PAGE_CHOICE && !s.portList) head = "Select Industry for %.20s, flying %d x %.20s";
  DrawFormattedText(x, y, head, name.c_str(), row.readyCount, TypeName(s.group));
  y = DesignY(AIR_SCREEN_BODY_TOP);
  const int32_t by = DesignY(AIR_SCREEN_BUTTON_ROW);
  if (!empty && s.page == PAGE_CHOICE && !s.portList) {
    for (int32_t kind = 0; kind < CITY_TARGET_KIND_COUNT; ++kind) {
      SelectFont(kind == s.industry ? HIGHLIGHT_FONT : PLAIN_FONT);
      CreateLabelButton(INDUSTRY_KEY + kind, x, y, 0, "%s", gIndustryKindNames[kind]);
      y += ROW;
    }
    SelectFont(PLAIN_FONT);
  } else if (!empty) {
    CreateLabelButton(SORT_NAME_KEY, x, y, 0, "Name");
    CreateLabelButton(SORT_RANGE_KEY, x + 160, y, 0, "Range");
    const int32_t rowKey = s.page == PAGE_PORT ? PORT_ROW_KEY : CITY_ROW_KEY;
    OpenScrollList(0, Rect{x, y + ROW, x + 240, by - ROW}, -1);
    for (size_t i = 0; i < s.rows.size() && static_cast<int32_t>(i) < MAX_TARGET_ROWS; ++i) {
      const int16_t base = s.rows[i].base;
      // Rows inside the scroll list count their position from the list's own corner, so the first
      // is at 0 and not at the screen's y.
      const int32_t ry = static_cast<int32_t>(i) * ROW;
      SelectFont(base == s.city ? HIGHLIGHT_FONT : PLAIN_FONT);
      const int32_t key = rowKey + static_cast<int32_t>(i);
      AddScrollListButton(0, key, 0, ry, 0, "%.20s", gLocations[base].name);
      AddHint(key, "Pick %.20s", gLocations[base].name);
      AddScrollListText(0, 160, ry, "%d", s.rows[i].distance);
    }
    SelectFont(PLAIN_FONT);
    DrawScrollList(0, false);
    if (s.page == PAGE_CITY && s.city > 0) {
      const Location& city = gLocations[s.city];
      int32_t ty = y;
      DrawFormattedText(x + 260, ty, "Targets Available:");
      for (int32_t i = 0; i < TOE_SLOTS; ++i) {
        // Empty slots take up no row, but the key still carries the true slot number: with slot 1
        // empty, the second line shown is slot 2 and has key 102.
        if (city.devices[i] == 0) continue;
        ty += ROW;
        SelectFont(i == s.slot ? HIGHLIGHT_FONT : PLAIN_FONT);
        CreateLabelButton(SLOT_KEY + i, x + 260, ty, 0, "%.20s    (%d) x %d", InstallationName(city.devices[i]),
                          city.disabledCounts[i], city.deviceCounts[i]);
      }
      SelectFont(PLAIN_FONT);
    }
  }
  const bool cities = !empty && s.citiesInRange;
  const bool landBased = row.locationId <= SHIP_ID_BASE;
  const int16_t home = GetAirGroupLocation(s.group);
  // Mining ports needs a group based on land, at an airfield of size 6 or more. This governs the
  // Mine Port button alone; BuildTargets does not look at the airfield.
  const bool bigField = landBased && home >= 1 && IsLocationRow(home) && gLocations[home].airfield >= MIN_AIRFIELD_TO_MINE;
  BottomButton(CITY_PAGE_KEY, x, by, cities, s.page == PAGE_CITY, "Select City and Target", "Select city and target");
  BottomButton(CHOICE_PAGE_KEY, x + 170, by, cities, s.page == PAGE_CHOICE, "Commanders Choice", "Select target type");
  BottomButton(PORT_PAGE_KEY, x + 320, by, !empty && s.portsInRange && bigField, s.page == PAGE_PORT, "Mine Port",
               "Select target");
  BottomButton(BACK_BUTTON, x + 420, by, true, false, "Exit", "Exit with no changes");
  if (!empty) BottomButton(DONE_KEY, x + 480, by, true, false, "Done", "Make assignment and exit");
  EndAirScreenFrame();
}

// The fields are set before BuildTargets because it reads the slot and may change page and slot
// again, for example turning to ports when no city is in range.
void SelectPage(TargetScreen& s, int32_t page, int32_t slot, int32_t industry) {
  s.page = page;
  s.slot = slot;
  s.industry = industry;
  BuildTargets(s);
}

}  // namespace

bool AirTargetScreen(int16_t group) {
  if (!IsAirGroupId(group) || GroupType(group) == nullptr) return false;
  const int32_t previousMode = gScreenMode;
  gScreenMode = 4;
  gRedrawScreen = 1;
  TargetScreen s;
  s.group = group;
  BuildTargets(s);
  bool done = false;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawTargetScreen(s);
    const int32_t key = PollAirScreenKey();
    if (key == -1) {
      // With no input the loop does its idle work and goes back to polling without asking for a
      // redraw; any other key value leads to a new frame.
      HandleModalIdle();
      continue;
    }
    gRedrawScreen = 1;
    const int32_t rowCount = static_cast<int32_t>(s.rows.size());
    if (key == BACK_BUTTON) break;
    if (key == START_CODE) {
      gExitAllWindows = 1;
    } else if (key >= SLOT_KEY && key < SLOT_KEY + TOE_SLOTS) {
      s.slot = key - SLOT_KEY;
    } else if (key >= CITY_ROW_KEY && key < CITY_ROW_KEY + rowCount) {
      s.city = s.rows[key - CITY_ROW_KEY].base;
      // Another city has its own installations, so the choice starts again at the first slot, the
      // one BuildTargets requires to be filled.
      s.slot = 0;
    } else if (key >= PORT_ROW_KEY && key < PORT_ROW_KEY + rowCount) {
      s.city = s.rows[key - PORT_ROW_KEY].base;
      s.slot = MINE_PORT_SLOT;
    } else if (key >= INDUSTRY_KEY && key < INDUSTRY_KEY + CITY_TARGET_KIND_COUNT) {
      s.industry = key - INDUSTRY_KEY;
      s.city = 0;
      s.slot = 0;
    } else if (key == CITY_PAGE_KEY) {
      SelectPage(s, PAGE_CITY, 0, 0);
    } else if (key == CHOICE_PAGE_KEY) {
      // SelectPage picks the nearest city through BuildTargets, so the city must be cleared after
      // the call and not before it.
      SelectPage(s, PAGE_CHOICE, 0, 1);
      // The commander picks the city: Done on this page names none.
      s.city = 0;
    } else if (key == PORT_PAGE_KEY) {
      SelectPage(s, PAGE_PORT, MINE_PORT_SLOT, 0);
    } else if (key == SORT_NAME_KEY || key == SORT_RANGE_KEY) {
      const int32_t column = key - SORT_NAME_KEY;
      // The first click on a column sorts largest first, so names run from Z and ranges from the
      // farthest; a further click on the same column turns the order round.
      s.sortDirection = s.sortColumn == column ? 1 - s.sortDirection : 1;
      s.sortColumn = column;
    } else if (key == DONE_KEY && rowCount > 0) {
      AirGroup& row = gAirGroups[group];
      // The group's record is written here and nowhere else on this screen. A target of 0 with an
      // industry kind leaves the choice of city open. The secondary mission and carried unit are
      // cleared, as a city attack uses neither.
      row.target = s.city;
      row.secondaryMission = 0;
      row.missionTarget = 0;
      row.mission = AIR_MISSION_CITY_ATTACK;
      row.industrySlot = static_cast<int16_t>(s.slot);
      row.industryTarget = static_cast<int16_t>(s.industry);
      done = true;
      break;
    }
  }
  // Reached on all ways out of the loop, so the target list does not stay open behind the next
  // screen.
  CloseScrollLists();
  // When all windows are closing, the mode goes to 0 and not back to the caller's, and the map is
  // brought up to date for the screen that is left.
  if (gExitAllWindows == 1) {
    gScreenMode = 0;
    ClampMapView();
    InvalidateMapPicture();
    return false;
  }
  gScreenMode = previousMode;
  return done;
}
