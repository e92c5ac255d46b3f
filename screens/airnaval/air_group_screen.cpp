/*
 * Runs three full-screen pages for one air group: its record with orders and actions, its pilot
 * roster, and the list of aircraft models it may change to. Each page loops in the same way: draw
 * when gRedrawScreen is set, poll one key, act on it, and go round until a key closes the page or
 * gExitAllWindows becomes 1. The roster and the model list are built before they are drawn and
 * kept as vectors, so drawing and key handling work from the same data. The pages share
 * gScreenMode, which each saves on entry and puts back on leaving, and the group selection
 * globals, which the stepping and picking calls depend on.
 */
#include "screens/airnaval/air_group_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_disband.h"
#include "screens/airnaval/air_group_order_controls.h"
#include "screens/airnaval/air_group_transfer_screen.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_group_replacements.h"
#include "world/air_mission_names.h"
#include "world/air_missions.h"
#include "world/aircraft_kind_names.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t ROW = LIST_ROW_HEIGHT;
constexpr int32_t MILES_PER_HEX = 60;
// These codes tie a button to the key handling: the draw functions create buttons under them and
// the screen loops compare the polled key with them. A code has to be unique among the buttons of
// one page.
constexpr int32_t PILOTS_KEY = 19, CHANGE_MODEL_KEY = 20;
constexpr int32_t TARGET_KEY = 5, TO_BASE_KEY = 6, TO_SHIP_KEY = 7, DISBAND_KEY = 8, WITHDRAW_KEY = 9;
constexpr int32_t PREV_GROUP_KEY = 41, NEXT_GROUP_KEY = 42;
constexpr int32_t PREV_ROSTER_KEY = 211, NEXT_ROSTER_KEY = 212;
constexpr int32_t PICK_TARGET = 5, PICK_TRANSFER = 7, PICK_PLAIN = 1;
// Added to an aircraft type number to make that model's button code, so type 23 gets code 123 and
// the largest offered type, 149, gets 249.
constexpr int32_t MODEL_KEY = 100;
// Type numbers fall into blocks by side and period. ModelChoices offers 1 to 17 or 19 to 49 early
// in the war and 1 to 49 plus 51 to 149 later, so 18 appears only in the later range and 50 in
// neither.
constexpr int32_t LAST_JAPANESE_EARLY_TYPE = 17, FIRST_ALLIED_EARLY_TYPE = 19, LAST_EARLY_TYPE = 49;
constexpr int32_t LAST_LATE_TYPE = 149;
// Compared directly with gCampaignState.year, so both are two-digit years.
constexpr int16_t LATE_WAR_YEAR = 43;

const char* TypeName(int32_t type) {
  const AircraftType* row = FindAircraftType(type);
  return row != nullptr ? row->name : "";
}
// The bounds test comes before the table is indexed, so a rank outside the table prints as a
// question mark instead of reading past its end.
const char* RankName(int32_t rank) { return rank >= 0 && rank < RANK_NAME_COUNT ? gRankNames[rank] : "?"; }
const char* NationalityName(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? gNationalityNames[nationality] : "?";
}
const char* LocationName(int32_t id) { return id >= 1 && IsLocationRow(id) ? gLocations[id].name : ""; }

// Creates the button and its hint under one key. Both texts go in as %s arguments, not as formats,
// so a percent sign inside them is not taken for a conversion by these calls.
void ActionButton(int32_t key, int32_t x, int32_t y, const char* text, const char* hint, int32_t hotkey = 0) {
  CreateLabelButton(key, x, y, hotkey, "%s", text);
  AddHint(key, "%s", hint);
}

std::string TargetText(const AirGroup& g) {
  if (g.target <= 0 || !IsLocationRow(g.target)) return "none";
  char text[96];
  const Location& target = gLocations[g.target];
  // The unit type as the air group panel shows it, the fragment's number before a part.
  const char* typeName = target.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeShortNames[target.unitType] : "";
  if (IsTaskForceId(g.target)) {
    // The remainder turns a location id into the number shown to the player: id FIRST_TF_ID + 12
    // prints as Task Force 12.
    std::snprintf(text, sizeof(text), "Task Force %d", g.target % FIRST_TF_ID);
  } else if (target.parentUnit > 0) {
    // A location with a parent unit is a part of it and gets its fragment number in front, as in
    // 2/Name Type. The %.20s limit keeps long names from filling the 96 byte buffer.
    std::snprintf(text, sizeof(text), "%d/%.20s %s", target.fragmentNumber, target.name, typeName);
  } else {
    std::snprintf(text, sizeof(text), "%.20s %s", target.name, typeName);
  }
  // The std::string return type copies the local buffer, so the result stays valid after this
  // function ends.
  return text;
}

// Fills the left column from top to bottom. The first call of a row advances y inside its argument
// and a second call on the same row passes plain y, so adding or removing a row moves everything
// below it.
void DrawInformation(int16_t group, int32_t x, int32_t y) {
  const AirGroup& g = gAirGroups[group];
  const AircraftType* type = FindAircraftType(g.aircraftType);
  // Stays -1 when the type number has no row. The group's own record is still drawn in that case
  // and the aircraft figures are left out by the early return further down.
  const int32_t kind = type != nullptr ? type->kind : -1;
  ActionButton(PILOTS_KEY, x, y, "PILOTS%4143@", "PILOTS%4143@");
  char name[64] = {};
  FormatAirGroupName(group, name);
  DrawFormattedText(x, y += ROW, "%s", name);
  DrawFormattedText(x, y += ROW, "%s - %s", TypeName(g.aircraftType),
                    AircraftKindName(kind));
  const int16_t hq = GetAirGroupHeadquarters(group);
  DrawFormattedText(x, y += ROW, "attached to:%4148@");
  if (hq > 0 && IsLocationRow(hq)) {
    DrawFormattedText(x + 120, y, "%.20s", gLocations[hq].name);
  } else {
    DrawFormattedText(x + 120, y, "none");
  }
  DrawLabelValue(x, y += ROW, 120, "experience%4145@", g.experience);
  DrawLabelValue(x, y += ROW, 120, "morale%4146@", g.morale);
  DrawLabelValue(x, y += ROW, 120, "kills:%4152@", g.kills);
  // A group without a valid leader id gets a single Staff Officer row in place of three rows, so
  // what follows moves up by two.
  if (IsLeaderId(g.leader)) {
    const Leader& leader = gLeaders[g.leader];
    DrawFormattedText(x, y += ROW, "Commander:  %s %.20s", RankName(leader.rank), leader.name);
    DrawLabelValue(x, y += ROW, 120, "Leadership:%4150@", leader.skill);
    DrawLabelValue(x, y += ROW, 120, "Inspiration:%4151@", leader.inspiration);
  } else {
    DrawFormattedText(x, y += ROW, "Commander:  Staff Officer");
  }
  DrawLabelValue(x, y += ROW, 160, "aircraft ready:%4168@", g.readyCount);
  DrawLabelValue(x, y += ROW, 160, "aircraft being repaired:%4171@", g.damagedCount);
  DrawLabelValue(x, y += ROW, 160, "aircraft in reserve:%4173@", g.reserveCount);
  DrawFormattedText(x, y += ROW, "primary mission: %s", AirMissionName(g.mission));
  DrawFormattedText(x, y += ROW, "primary target:");
  DrawFormattedText(x + 120, y, "%s", TargetText(g).c_str());
  const int16_t place = FindAirGroupLocation(group);
  DrawFormattedText(x, y += ROW, "%.20s", LocationName(place));
  // Everything below reads the type's row. The return also leaves out the model change button,
  // which matches ModelChoices giving an empty list for a type without a row.
  if (type == nullptr) return;
  DrawFormattedText(x, y += 2 * ROW, "maximum altitude%4155@");
  // Going through uint16_t makes a value above 32767 print as itself even if it is held in a
  // signed 16-bit field: -25536 prints as 40000.
  DrawFormattedText(x + 180, y, "%u", static_cast<unsigned>(static_cast<uint16_t>(type->maxAltitude)));
  DrawFormattedText(x, y += ROW, "maximum speed%4157@");
  DrawFormattedText(x + 180, y, "%d", type->maxSpeed);
  // Integer division drops the remainder, and the miles are worked out from the shortened hex
  // counts. A range of 10 gives an extended radius of 3 hexes or 180 miles and a normal radius of
  // 2 hexes or 120 miles.
  const int32_t range = type->range, extended = type->range / 3, normal = type->range / 4;
  DrawFormattedText(x, y += ROW, "maximum range(hexes/miles)");
  DrawFormattedText(x + 180, y, "%d / %d", range, range * MILES_PER_HEX);
  DrawFormattedText(x, y += ROW, "extended radius(hexes/miles)");
  DrawFormattedText(x + 180, y, "%d / %d", extended, extended * MILES_PER_HEX);
  DrawFormattedText(x, y += ROW, "normal radius(hexes/miles)");
  DrawFormattedText(x + 180, y, "%d / %d", normal, normal * MILES_PER_HEX);
  DrawFormattedText(x, y += ROW, "maximum load:%4153@");
  DrawFormattedText(x + 180, y, "%d", type->maxLoad);
  DrawFormattedText(x, y += ROW, "DEFAULT LOAD:%4154@");
  // Slot 9 holds the engine, not a load.
  for (int32_t slot = 0; slot < AIRCRAFT_SLOTS - 1; ++slot) {
    const int32_t device = type->slotDevices[slot];
    // Empty slots take up no row, so the list of loads closes up and the button below it sits
    // higher.
    if (!IsDeviceId(device) || type->slotCounts[slot] == 0) continue;
    DrawFormattedText(x, y += ROW, "%.20s", gDevices[device].name);
    DrawFormattedText(x + 140, y, "x %d", type->slotCounts[slot]);
  }
  ActionButton(CHANGE_MODEL_KEY, x, y += 2 * ROW, "Change Aircraft Model%4174@", "");
  // The hint names the group's present type, and ActionButton takes only finished text, so it is
  // formatted in a call of its own.
  AddHint(CHANGE_MODEL_KEY, "Exchange %.20s for a different type%4175@", TypeName(g.aircraftType));
}

void DrawOrders(int16_t group, int32_t x, int32_t y) {
  const AirGroup& g = gAirGroups[group];
  AirScreenButton(PREV_GROUP_KEY, x, y, "Find previous air unit at same location");
  AirScreenButton(NEXT_GROUP_KEY, x + 20, y, "Find next air unit at same location");
  DrawFormattedText(x, y += 2 * ROW, "Primary");
  // DrawAirMissionRows returns the height at which its rows ended, and the rest of the column goes
  // on from there. The mission list can therefore change length without any fixed position here
  // being adjusted.
  y = DrawAirMissionRows(group, x, y + ROW, 100, 0) + ROW;
  DrawFormattedText(x, y, "Secondary");
  y += ROW;
  // Only naval attack and troop transport have something to set as a second choice. Each branch
  // leaves y below what it drew, so that the order controls at the end follow on in all three
  // cases.
  if (g.mission == AIR_MISSION_NAVAL_ATTACK) {
    DrawFormattedText(x, y, "Secondary mission: %s", AirMissionName(g.secondaryMission));
    y = DrawAirMissionRows(group, x, y + ROW, 200, AIR_MISSION_NAVAL_ATTACK) + ROW;
  } else if (g.mission == AIR_MISSION_TROOP_TRANSPORT) {
    char unit[96] = {};
    // The buffer starts zeroed, so a transport mission without a valid unit prints the label with
    // nothing after it.
    if (g.missionTarget > 0 && IsLocationRow(g.missionTarget)) FormatUnitNameLong(g.missionTarget, unit);
    DrawFormattedText(x, y, "Transport unit:   %s", unit);
    // Codes 51 and 52 have no case in AirGroupScreen's switch, so they reach HandleAirOrderKey
    // through its default branch.
    AirScreenButton(51, x + 260, y, "Find previous land unit at same location");
    AirScreenButton(52, x + 280, y, "Find next land unit at same location");
    y += 2 * ROW;
  } else {
    DrawFormattedText(x, y, "Secondary mission: none");
    y += 2 * ROW;
  }
  DrawAirOrderControls(group, x, y, "Set");
}

void DrawAirGroupScreen(int16_t group) {
  BeginAirScreenFrame();
  DrawInformation(group, DesignX(AIR_SCREEN_LEFT), DesignY(AIR_SCREEN_BODY_TOP));
  // The 380 is added before DesignX converts the position, while the button offsets below are
  // added after the conversion. The two kinds of number are not interchangeable.
  DrawOrders(group, DesignX(AIR_SCREEN_LEFT + 380), DesignY(AIR_SCREEN_BODY_TOP));
  const int32_t x = DesignX(AIR_SCREEN_LEFT), y = DesignY(AIR_SCREEN_BUTTON_ROW);
  // The letter in each hint repeats the hotkey passed as the last argument, so the two have to be
  // changed together.
  ActionButton(TARGET_KEY, x, y, "Set Primary Target", "Set a target for the current air group (T)", 'T');
  ActionButton(TO_BASE_KEY, x + 130, y, "Transfer to Base", "Pick a new base for the current air group (V)", 'V');
  ActionButton(TO_SHIP_KEY, x + 250, y, "Transfer to Ship", "Pick a ship for the the current air group (A)", 'A');
  ActionButton(DISBAND_KEY, x + 370, y, "Disband Group", "Disband the current air group (D)", 'D');
  ActionButton(WITHDRAW_KEY, x + 480, y, "Withdraw Group", "Withdraw the current air group (W)", 'W');
  ActionButton(BACK_BUTTON, x + 600, y, "Exit", "Exit group menu");
  EndAirScreenFrame();
}

// Hands the player to the orders map to pick for the group, and takes the screen back.
// The map's pick works on the panel's group: it is lent for the pick only, so that a
// detail panel open under this screen still shows its own group afterwards.
void PickOnMap(int16_t group, int32_t mode) {
  const int16_t previous = gSelectedAirGroup;
  // Nothing in this function writes gPanelAirGroup. It is saved so that a change made while the
  // map pick runs is undone as well.
  const int32_t panelGroup = gPanelAirGroup;
  gSelectedAirGroup = group;
  PickForAirGroupOnMap(group, mode);
  gSelectedAirGroup = previous;
  gPanelAirGroup = panelGroup;
}

// ---- pilots

std::vector<int32_t> Roster(int16_t group) {
  std::vector<int32_t> roster;
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  // The count is limited by the array's capacity, which is passed along with it.
  const int32_t count = ListAirGroupPilots(group, pilots, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) {
    // Runs before the record is read, so the tests on the next lines see the fields as the repair
    // left them.
    RepairPilotRecord(pilots[i]);
    const Pilot& pilot = gPilot[pilots[i]];
    // The record has to name this group itself, besides having fate 1 and no pending
    // availableTurn. Pilots who fail this are missing from the rows and also from the pilot count,
    // the average experience and the kills in the heading.
    if (pilot.airGroup == group && pilot.fate == 1 && pilot.availableTurn == 0) roster.push_back(pilots[i]);
  }
  return roster;
}

void DrawPilots(int16_t group, const std::vector<int32_t>& roster) {
  BeginAirScreenFrame();
  const AirGroup& g = gAirGroups[group];
  // These sums cover the listed pilots. Average fatigue comes from GetAirGroupAvgFatigue instead
  // and need not cover the same ones.
  int32_t experience = 0, kills = 0;
  for (int32_t p : roster) {
    experience += GetPilotEffectiveSkill(p);
    kills += gPilot[p].kills;
  }
  const int32_t n = static_cast<int32_t>(roster.size());
  const int32_t x = DesignX(AIR_SCREEN_LEFT);
  // The average is cut to a whole number, so skills 50, 61 and 62 give 173 / 3 = 57. An empty
  // roster shows 0 instead of dividing by zero.
  DrawFormattedText(x, DesignY(AIR_SCREEN_HEAD_TOP),
                    "%.20s is flying the %s and has %d pilots,   Average Experience: %d,  Average Fatigue: %d,  Total "
                    "Kills: %d",
                    g.name, TypeName(g.aircraftType), n, n > 0 ? experience / n : 0, GetAirGroupAvgFatigue(group), kills);
  // The headings and rows stand on the dialog art, down to the buttons' row.
  int32_t y = DesignY(AIR_SCREEN_BODY_TOP);
  const int32_t by = DesignY(AIR_SCREEN_BUTTON_ROW);
  const char* const LABELS[] = {"Rank%3205@", "Name%3206@", "Exp%3207@", "Fat%3208@",
                                "Mis%3209@",  "Kills%3210@", "Nat%3211@"};
  const int32_t COLUMNS[] = {0, 60, 220, 270, 320, 370, 420};
  // The column index is carried in the button code and later selects the case in SortRoster.
  // Adding a column means changing both arrays, this count, the key range test in
  // AirGroupPilotsScreen and the range and cases in SortRoster.
  for (int32_t c = 0; c < 7; ++c) CreateLabelButton(FIRST_SORT_CODE + c, x + COLUMNS[c], y, 0, "%s", LABELS[c]);
  // A scroll list: a full squadron's roster runs longer than the page.
  OpenScrollList(0, Rect{x, y + ROW, x + 500, by - ROW}, -1);
  int32_t row = 0;
  for (int32_t p : roster) {
    const Pilot& pilot = gPilot[p];
    // Positions inside the list count from its own corner, without x or y: the first pilot is at 0
    // and the third at 2 * ROW. The headings add x to the same column offsets.
    const int32_t ry = ROW * row++;
    AddScrollListText(0, COLUMNS[0], ry, "%s", RankName(pilot.rank));
    AddScrollListText(0, COLUMNS[1], ry, "%.20s", pilot.name);
    AddScrollListText(0, COLUMNS[2], ry, "%d", GetPilotEffectiveSkill(p));
    AddScrollListText(0, COLUMNS[3], ry, "%d", pilot.fatigue);
    AddScrollListText(0, COLUMNS[4], ry, "%d", GetPilotMissions(p));
    AddScrollListText(0, COLUMNS[5], ry, "%d", pilot.kills);
    AddScrollListText(0, COLUMNS[6], ry, "%s", NationalityName(pilot.nationality));
  }
  DrawScrollList(0, false);
  DrawFormattedText(x, by, "Next Group");
  AirScreenButton(PREV_ROSTER_KEY, x + 80, by, "Get pilots for previous air unit");
  AirScreenButton(NEXT_ROSTER_KEY, x + 100, by, "Get pilots for next air unit");
  ActionButton(BACK_BUTTON, x + 300, by, "Done", "Close pilot menu");
  EndAirScreenFrame();
}

// Sorts the roster in place. Column -1, the state before a heading has been clicked, leaves the
// pilots in the order Roster listed them.
void SortRoster(std::vector<int32_t>& roster, const ListSort& sort) {
  if (sort.column < 0 || sort.column > 6) return;
  auto value = [&](int32_t p) -> int32_t {
    const Pilot& pilot = gPilot[p];
    switch (sort.column) {
      case 0: return pilot.rank;
      case 2: return GetPilotEffectiveSkill(p);
      case 3: return pilot.fatigue;
      case 4: return GetPilotMissions(p);
      case 5: return pilot.kills;
      case 6: return pilot.nationality;
      default: return 0;
    }
  };
  std::stable_sort(roster.begin(), roster.end(), [&](int32_t a, int32_t b) {
    // Names cannot go through the numeric helper above, so they are compared as text. The
    // comparison is by character code, which puts capitals before small letters.
    if (sort.column == 1) return std::string(gPilot[a].name) < std::string(gPilot[b].name);
    return value(a) < value(b);
  });
  // The sort itself runs from smallest to largest; direction 1 turns the result round to put the
  // largest first.
  if (sort.direction == 1) std::reverse(roster.begin(), roster.end());
}

void Replenish(int16_t group) {
  ReplenishAirGroup(group);
  int32_t pilots[1];
  // Asks for one pilot because only none or some matters here. A group that still has nobody after
  // the first call is replenished a second time. Callers run this before Roster, so that the new
  // pilots are listed.
  if (ListAirGroupPilots(group, pilots, 1) == 0) ReplenishAirGroup(group);
}

// ---- aircraft models

std::vector<int16_t> ModelChoices(int16_t group) {
  const AirGroup& g = gAirGroups[group];
  const AircraftType* own = FindAircraftType(g.aircraftType);
  std::vector<int16_t> types;
  // The side is used below as the second index into aircraftPool, so any value but 0 and 1 has to
  // be turned away here. An unknown own type leaves no kind to compare with.
  if (own == nullptr || g.side < 0 || g.side > 1) return types;
  std::vector<std::pair<int32_t, int32_t>> ranges;
  if (gCampaignState.year < LATE_WAR_YEAR) {
    ranges.push_back(g.side == SIDE_JAPANESE ? std::make_pair(1, LAST_JAPANESE_EARLY_TYPE)
                                             : std::make_pair(FIRST_ALLIED_EARLY_TYPE, LAST_EARLY_TYPE));
  } else {
    ranges = {{1, LAST_EARLY_TYPE}, {51, LAST_LATE_TYPE}};
  }
  for (const auto& [first, last] : ranges) {
    // The second bound protects the type table in case a range constant is set beyond its size.
    for (int32_t t = first; t <= last && t < MAX_AIRCRAFT_TYPES; ++t) {
      const AircraftType& type = gAircraftTypes[t];
      // At least one plane of the type must be in this side's pool, whatever its kind.
      if (gCampaignState.aircraftPool[t][g.side] <= 0) continue;
      // Rows with no speed are passed over, and so is the type the group already flies.
      const bool sameKind = type.maxSpeed > 0 && t != g.aircraftType && type.kind == own->kind;
      // Jet fighters are the exception to the same-kind rule: they are offered to a group of any
      // kind except night fighters.
      const bool jet = type.kind == KIND_JET_FIGHTER && own->kind != KIND_NIGHT_FIGHTER;
      if (sameKind || jet) types.push_back(static_cast<int16_t>(t));
    }
  }
  return types;
}

// Counts over the whole group table without a test of side. Groups with an arrivalTurn of 1 or
// more are left out.
int32_t GroupsFlying(int32_t type) {
  int32_t count = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id)
    if (gAirGroups[id].aircraftType == type && gAirGroups[id].arrivalTurn < 1) ++count;
  return count;
}

void DrawModels(int16_t group, const std::vector<int16_t>& types) {
  BeginAirScreenFrame();
  const AirGroup& g = gAirGroups[group];
  const int32_t x = DesignX(AIR_SCREEN_LEFT);
  DrawFormattedText(x, DesignY(AIR_SCREEN_HEAD_TOP), "AIRCRAFT%2878@");
  // The column heads stand on the art's first row, the types below them.
  const int32_t top = DesignY(AIR_SCREEN_BODY_TOP) - ROW;
  // Depends on ChangeAircraftModelScreen having set gScreenMode to 2 for the longer late-war list;
  // in any other mode a column holds 11 types.
  const int32_t perColumn = gScreenMode == 2 ? 31 : 11;
  // The second heading follows the range offered, not the rows: every range but the
  // early Japanese one reaches past type 20.
  const bool twoColumns = gCampaignState.year >= LATE_WAR_YEAR || g.side != SIDE_JAPANESE;
  DrawFormattedText(x, top + ROW, "Aircraft%2879@");
  DrawFormattedText(x + 160, top + ROW, "units%2880@");
  DrawFormattedText(x + 210, top + ROW, "pool%2881@");
  if (twoColumns) {
    DrawFormattedText(x + 300, top + ROW, "Aircraft%2882@");
    DrawFormattedText(x + 460, top + ROW, "units%2883@");
    DrawFormattedText(x + 510, top + ROW, "pool%2884@");
  }
  for (size_t i = 0; i < types.size(); ++i) {
    const int32_t t = types[i];
    // Types fill one column before the next begins. With 31 to a column, index 33 goes to column
    // 1, 300 further right, in row 33 % 31 = 2. The added 2 skips the heading, so it is drawn at
    // top + 4 * ROW.
    const int32_t column = static_cast<int32_t>(i) / perColumn;
    const int32_t cx = x + column * 300;
    const int32_t cy = top + (2 + static_cast<int32_t>(i) % perColumn) * ROW;
    // The code carries the type number and not the list position, so ChangeAircraftModelScreen
    // gets the type back by subtracting MODEL_KEY.
    CreateLabelButton(MODEL_KEY + t, cx, cy, 0, "%.20s", TypeName(t));
    DrawFormattedText(cx + 160, cy, "%d", GroupsFlying(t));
    DrawFormattedText(cx + 210, cy, "%d", gCampaignState.aircraftPool[t][g.side]);
  }
  ActionButton(BACK_BUTTON, x, DesignY(AIR_SCREEN_BUTTON_ROW), "Exit%2885@", "exit this menu%2886@");
  EndAirScreenFrame();
}

}  // namespace

// Does nothing for an invalid id or a row without an aircraft type. The parameter is the loop's
// current group and changes when the player steps to another one; the caller's value is
// unaffected.
void AirGroupScreen(int16_t group) {
  if (!IsAirGroupId(group) || gAirGroups[group].aircraftType == 0) return;
  const int32_t previousMode = gScreenMode;
  gScreenMode = 1;
  gRedrawScreen = 1;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawAirGroupScreen(group);
    const int32_t key = PollAirScreenKey();
    if (key == BACK_BUTTON) break;
    bool closes = false;
    switch (key) {
      case START_CODE:
        gExitAllWindows = 1;
        break;
      case PREV_GROUP_KEY:
      case NEXT_GROUP_KEY: {
        // The step follows gSelectedBase and not the location in the group's own row, so that
        // global has to name the place whose groups are wanted.
        const int16_t found = key == PREV_GROUP_KEY ? PrevAirGroupAtPlace(gSelectedBase) : NextAirGroupAtPlace(gSelectedBase);
        // When the step finds no usable group the page stays on the present one. The selection is
        // then set in either case, so that it agrees with what is shown.
        if (IsAirGroupId(found) && gAirGroups[found].aircraftType != 0) group = found;
        gSelectedAirGroup = group;
        break;
      }
      case TARGET_KEY:
        PickOnMap(group, PICK_TARGET);
        break;
      case TO_BASE_KEY:
        PickOnMap(group, PICK_TRANSFER);
        // PickOnMap has just put the earlier selection back; this replaces it with the next
        // matching group at the base. The page itself stays open on the same group.
        gSelectedAirGroup = NextAirGroupMatching(gSelectedBase);
        break;
      case TO_SHIP_KEY:
        // The transfer mode holds while the ship list is open. That list resets it on some of its
        // exits but not on all, so it is set back to plain here however the list was closed.
        gMapPickMode = PICK_TRANSFER;
        PickDestinationShipScreen(group);
        gMapPickMode = PICK_PLAIN;
        closes = true;
        break;
      case DISBAND_KEY:
      case WITHDRAW_KEY:
        if (key == DISBAND_KEY) {
          DisbandAirGroupScreen(group);
        } else {
          WithdrawAirGroupScreen(group);
        }
        gSelectedAirGroup = NextAirGroupMatching(gSelectedBase);
        InvalidateMapPicture();
        // The group may no longer exist after either action. Closing leaves the loop before
        // RoundAirGroupAltitude and before another draw, so this page does not touch the row
        // again.
        closes = true;
        break;
      case PILOTS_KEY:
        AirGroupPilotsScreen(group);
        break;
      case CHANGE_MODEL_KEY:
        ChangeAircraftModelScreen(group);
        break;
      default:
        // Mission rows and order controls arrive here. So does -1 when no key was pressed, because
        // this loop does not skip idle polls as the roster loop does.
        HandleAirOrderKey(group, key);
        break;
    }
    if (key != -1) gRedrawScreen = 1;
    if (closes) break;
    // Runs on each pass that does not close the page, so an altitude changed by an order key is
    // rounded before the next draw.
    RoundAirGroupAltitude(group);
  }
  gScreenMode = previousMode;
}

void AirGroupPilotsScreen(int16_t group) {
  if (!IsAirGroupId(group) || gAirGroups[group].aircraftType == 0) return;
  const int32_t previousMode = gScreenMode;
  gScreenMode = 4;
  gRedrawScreen = 1;
  // Has to come before Roster, which reads the pilots as they stand after replenishment.
  Replenish(group);
  std::vector<int32_t> roster = Roster(group);
  ListSort sort{-1, 0};
  ResetScrollListView(0);
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      SortRoster(roster, sort);
      DrawPilots(group, roster);
    }
    const int32_t key = PollAirScreenKey();
    if (key == -1) continue;
    gRedrawScreen = 1;
    if (key == BACK_BUTTON) break;
    if (key == START_CODE) gExitAllWindows = 1;
    if (key == LAYOUT_ONE_CODE || key == LAYOUT_TWO_CODE) gScreenMode = key == LAYOUT_ONE_CODE ? 1 : 2;
    if (key >= FIRST_SORT_CODE && key < FIRST_SORT_CODE + 7) ClickSortColumn(sort, key - FIRST_SORT_CODE);
    if (key == PREV_ROSTER_KEY || key == NEXT_ROSTER_KEY) {
      // The step calls below are given only a place, so the group to step from has to be in the
      // global before they run.
      gPanelAirGroup = group;
      const int16_t location = gAirGroups[group].locationId;
      int16_t found;
      // A location above SHIP_ID_BASE means the group is aboard a ship, and ships have their own
      // step functions.
      if (location > SHIP_ID_BASE) {
        found = key == PREV_ROSTER_KEY ? PrevShipAirGroup(location, 1) : NextShipAirGroup(location, 1);
      } else {
        found = key == PREV_ROSTER_KEY ? PrevAirGroupAtPlace(location) : NextAirGroupAtPlace(location);
      }
      if (IsAirGroupId(found) && gAirGroups[found].aircraftType != 0) {
        group = found;
        gPanelAirGroup = group;
        // A new group gets the same preparation as the first: replenish, list, scroll to the top.
        // The chosen sort is kept and takes effect at the next draw.
        Replenish(group);
        roster = Roster(group);
        ResetScrollListView(0);
      }
    }
  }
  CloseScrollLists();
  gScreenMode = previousMode;
}

void ChangeAircraftModelScreen(int16_t group) {
  if (!IsAirGroupId(group) || gAirGroups[group].aircraftType == 0) return;
  // Paired with RestoreParkedPanels at the end. The guard above returns before parking, and all
  // ways out of the loop reach the restore.
  ParkOpenPanels();
  const int32_t previousMode = gScreenMode;
  gScreenMode = gCampaignState.year >= LATE_WAR_YEAR ? 2 : 1;
  gRedrawScreen = 1;
  // Built once, because nothing in the loop alters the pool until a change is accepted, and that
  // ends the loop.
  const std::vector<int16_t> types = ModelChoices(group);
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawModels(group, types);
    const int32_t key = PollAirScreenKey();
    if (key == BACK_BUTTON) break;
    if (key == CLOSE_AND_EXIT_CODE || key == START_CODE) {
      gExitAllWindows = 1;
      break;
    }
    const int32_t t = key - MODEL_KEY;
    // Only a type the list offers can be taken.
    if (key > MODEL_KEY && std::find(types.begin(), types.end(), t) != types.end()) {
      if (AskYesNo("Change to %.20s", TypeName(t)) == 1) {
        AirGroup& g = gAirGroups[group];
        // Takes only the group, so it has to run while the row still names the old type; otherwise
        // the planes could go to the new type's pool. The loadout copy likewise has to follow the
        // new type being stored, and the recount comes last.
        ReturnAirGroupPlanesToPool(group);
        g.aircraftType = static_cast<uint8_t>(t);
        g.modelChanged = 1;
        CopyAircraftLoadout(group);
        CountAirGroupPlanes(group);
        break;
      }
      gRedrawScreen = 1;
    }
  }
  gScreenMode = previousMode;
  RestoreParkedPanels();
}
