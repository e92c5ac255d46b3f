/*
 * Draws the panel of one air group: its state on the left, aircraft data and group orders in the
 * middle, missions, target, level, altitude and range on the right, and the browsing row at the
 * bottom. DrawAirGroupDetailScreen checks the group, clears the old buttons, has Gather collect
 * one Shown record and hands that record to the drawing functions. They share gPen, which holds
 * the panel's origin and the button handler, so the origin must be set before anything is drawn.
 * In the right column each function returns the y it reached, and the next one continues from
 * there. FindTransportableUnitInHex decides which troop transport rows get a button.
 */
#include "screens/units/air_group_detail.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "screens/airnaval/air_group_missions.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/panel_pen.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/value_column.h"
#include "screens/units/air_group_orders.h"
#include "screens/units/screen_background.h"
#include "turn/air_group_split.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/aircraft_kind_names.h"
#include "world/campaign_state.h"
#include "world/carrier_aircraft.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/ground_group_orders.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

const char* const gAirUnitTypeNames[AIR_UNIT_TYPE_NAME_COUNT] = {
    "", "Sentai", "Hikotai", "Daitai", "Chutai", "Wing", "Group", "Squadron", "Flight", "Section"};

namespace {

// These are slots of TEXT_COLOURS. In colour-blind mode every choice becomes slot 4, so grey and
// highlighted texts look like plain ones there, and an order that is not offered can be told only
// by its missing button.
constexpr int32_t PLAIN = 4;
constexpr int32_t GREY = 6;
constexpr int32_t HIGHLIGHT = 2;
constexpr int32_t WARNING = 1;
constexpr int32_t SELECT_IMAGE = 200005;
constexpr int32_t STEP_DOWN_IMAGE = 200065;
constexpr int32_t STEP_UP_IMAGE = 200070;
constexpr int32_t LARGE_DOWN_IMAGE = 200045;
constexpr int32_t LARGE_UP_IMAGE = 200050;
constexpr int32_t MINIMUM_IMAGE = 200055;
constexpr int32_t MAXIMUM_IMAGE = 200060;
constexpr int32_t ROW = 14;
constexpr int32_t MAX_LISTED_PILOTS = 256;
constexpr int32_t PICTURE_ZOOM = 4000;
constexpr int16_t LAST_UNIT_ID = 6999;
constexpr int32_t MISSION_COUNT = 16;

// Night missions by kind (the panel's own table): row kind, column mission.
constexpr uint8_t NIGHT_MISSIONS[AIRCRAFT_KIND_COUNT][MISSION_COUNT] = {
    {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Fighter
    {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Fighter Bomber
    {0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Night Fighter
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Dive Bomber
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Level Bomber
    {},                                                 // Recon
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Jet Fighter
    {},                                                 // Electronic Warfare
    {},                                                 // Transport
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Patrol
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Float Plane
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Float Fighter
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // Torpedo Bomber
};

const char* const ZONE_NAMES[16] = {"--", "NE", "E", "SE", "S", "SW", "W", "NW",
                                    "NE", "E",  "SE", "S", "SW", "W", "NW", "--"};

// The compass names come twice, for zones 1-7 and again for 8-14, so zones 2 and 9 both read "E".
// Zones 0 and 15, and numbers outside the table, read "--".
const char* ZoneName(int32_t zone) { return zone >= 0 && zone < 16 ? ZONE_NAMES[zone] : "--"; }
const char* MissionName(int32_t mission) {
  return mission >= 0 && mission < MISSION_COUNT ? gAirMissionNames[mission] : "?";
}
const char* NationName(uint8_t nationality) {
  return nationality < NATIONALITY_COUNT ? gNationalityNames[nationality] : "?";
}
// Like the other name helpers here, this checks the stored number against the length of the table
// before indexing, so an unknown value shows as "?" and does not read past the end.
const char* EchelonName(uint8_t type) { return type < AIR_UNIT_TYPE_NAME_COUNT ? gAirUnitTypeNames[type] : "?"; }
const char* RankName(uint8_t rank) { return rank < RANK_NAME_COUNT ? gRankNames[rank] : "?"; }
// An unknown type gives an empty text and not "?", since the result is printed as a suffix after a
// place name.
const char* UnitTypeName(const Location& place) {
  return place.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeShortNames[place.unitType] : "";
}
// Places of these types are shown by their hex coordinates and not by name, and they are left out
// of the city target and "Pick Up From" texts.
bool IsHexType(int16_t type) { return type == 3 || type == 4 || (type >= 7 && type <= 11); }

// The panel of the current draw.
PanelPen gPen{0, 0, HandleAirGroupDetailScreen};

template <typename... Args>
void ColouredText(int32_t colour, int32_t x, int32_t y, const char* format, const Args&... args) {
  // The ink is shared by everything drawn with the font. Most of the drawing functions call
  // gPen.Text without choosing a colour, so the plain ink has to be put back after each coloured
  // text or the following lines would inherit it.
  SelectTextColor(colour);
  gPen.Text(x, y, format, args...);
  SelectTextColor(PLAIN);
}

// An image button; an empty hint adds none.
void Small(int32_t code, int32_t x, int32_t y, int32_t image, const char* hint) {
  gPen.ImageButton(code, x, y, image, hint[0] != 0 ? hint : nullptr);
}

// How far left of its text an item's select button stands.
constexpr int32_t ITEM_BUTTON_LEFT = 20;

// A text with its select button to the left when offered, else grey.
template <typename... Args>
void Item(bool offered, int32_t code, int32_t x, int32_t y, const char* hint, const char* format,
          const Args&... args) {
  if (offered) {
    Small(code, x - ITEM_BUTTON_LEFT, y, SELECT_IMAGE, hint);
    gPen.Text(x, y, format, args...);
  } else {
    ColouredText(GREY, x, y, format, args...);
  }
}

// What one draw knows of the group.
struct Shown {
  // A record made anew by Gather for each draw. The two pointers look into the world tables and
  // own nothing, so text drawn through them shows the tables as they are at that moment, while the
  // plain fields keep the values read at the start.
  int16_t id = 0;
  const AirGroup* group = nullptr;
  const AircraftType* type = nullptr;
  int32_t kind = 0;
  int16_t ship = 0;      // aboard ship, else 0
  int16_t place = 0;     // base, or the ship's task force / base
  int16_t target = 0;    // the target as a location; 0 none
  bool crated = false;
  bool soviet = false;   // Soviet-restricted
  bool human = true;     // computerControl 0
  // Starts as what the kind may fly by day and is then cut down for kamikaze and Soviet-restricted
  // groups. The three flags below are read from this cut row, so they can be false where
  // KindMayFly still says yes; the secondary mission column asks KindMayFly directly.
  uint8_t day[MISSION_COUNT] = {};  // the panel's copy of the day row
  bool maySweep = false;           // by the copy
  bool mayAttackShips = false;     // by the copy
  bool mayCityAttack = false;      // by the copy
  int32_t readyPilots = 0;
};

// Both indexes are checked before the table is read, so a kind or mission out of range counts as
// not allowed.
bool NightAllows(const Shown& s, int32_t mission) {
  return s.kind >= 0 && s.kind < AIRCRAFT_KIND_COUNT && mission >= 0 && mission < MISSION_COUNT &&
         NIGHT_MISSIONS[s.kind][mission] == 1;
}

// Fills a fixed array, so at most 256 pilots are looked at. Each index is checked against
// gPilotCount before use, and a pilot counts only if his own record names this group, his fate is
// 1 and his availableTurn is 0; the others stay in the list but are not ready.
int32_t CountReadyPilots(int16_t id) {
  int32_t pilots[MAX_LISTED_PILOTS];
  const int32_t count = ListAirGroupPilots(id, pilots, MAX_LISTED_PILOTS);
  int32_t ready = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = pilots[i];
    if (p < 0 || p >= gPilotCount) continue;
    const Pilot& pilot = gPilot[p];
    if (pilot.airGroup == id && pilot.fate == 1 && pilot.availableTurn == 0) ++ready;
  }
  return ready;
}

Shown Gather(int16_t id) {
  Shown s;
  s.id = id;
  s.group = &gAirGroups[id];
  s.type = &gAircraftTypes[s.group->aircraftType];
  // A kind beyond the known ones is treated as kind 0, which keeps later lookups by kind inside
  // their tables.
  s.kind = s.type->kind < AIRCRAFT_KIND_COUNT ? s.type->kind : 0;
  s.ship = AirGroupShipOf(id);
  s.place = AirGroupPlace(id);
  s.target = AirGroupTargetPlace(id);
  s.crated = IsAirGroupCrated(id);
  s.soviet = IsSovietRestricted(id);
  s.human = s.group->computerControl == 0;
  for (int32_t m = 0; m < MISSION_COUNT; ++m) s.day[m] = KindMayFly(s.kind, m) ? 1 : 0;
  // The order of the two cuts matters. A kamikaze group is left with training and mission 14, and
  // the Soviet restriction then wipes the row again, so a group under both keeps training alone.
  if (s.group->kamikaze == 1) {
    std::fill(std::begin(s.day), std::end(s.day), 0);
    s.day[AIR_MISSION_TRAINING] = 1;
    s.day[14] = 1;
  }
  if (s.soviet) {
    std::fill(std::begin(s.day), std::end(s.day), 0);
    s.day[AIR_MISSION_TRAINING] = 1;
  }
  // Taken only after the cuts above: a kamikaze fighter has lost mission 5 by now, so maySweep is
  // false and the Long Range CAP row and the CAP level do not appear for it by day.
  s.maySweep = s.day[5] == 1;
  s.mayAttackShips = s.day[3] == 1;
  s.mayCityAttack = s.day[13] == 1;
  s.readyPilots = CountReadyPilots(id);
  return s;
}

void DrawHeadquarters(const Shown& s) {
  const AirGroup& g = *s.group;
  const bool hasHq = IsLocationId(g.hq);
  char hq[FORMAT_LIMIT];
  if (hasHq) {
    FormatString(hq, "%.20s %s", gLocations[g.hq].name, UnitTypeName(gLocations[g.hq]));
  } else {
    FormatString(hq, "Independent");
  }
  if (s.soviet || s.crated) {
    gPen.Text(10, 33, "Attached to:  %s", hq);
    return;
  }
  // The label is drawn inside the argument: what Text returns goes to ValueX together with the
  // laid-out x of 69, and the result places the button. The same nesting is used for the other
  // label and value pairs of the panel.
  gPen.Button(40, ValueX(69, gPen.Text(10, 33, "Attached to:")), 33, "Pick new headquarters for group", "%s", hq);
}

void DrawWhere(const Shown& s) {
  const AirGroup& g = *s.group;
  const bool aboard = s.ship > 0;
  const char* name = aboard ? gShips[s.ship].name : (IsLocationId(g.locationId) ? gLocations[g.locationId].name : "");
  const char* prefix = "";
  if (s.kind != KIND_FLOAT_PLANE && s.kind != KIND_FLOAT_FIGHTER) {
    // Tested before the type's own ability, so a group whose home is a ship id reads "Carrier
    // Trained" even when its aircraft type is carrier capable as well. Float planes and float
    // fighters get neither prefix.
    if (g.homeLocation > SHIP_ID_BASE) {
      prefix = "Carrier Trained, ";
    } else if (IsCarrierCapableType(g.aircraftType)) {
      prefix = "Carrier Capable, ";
    }
  }
  gPen.Text(10, 44, aboard ? "%sStationed on:  %.20s" : "%sBased at:  %.20s", prefix, name);
}

void DrawCommander(const Shown& s) {
  const AirGroup& g = *s.group;
  // A leader id alone is not enough: a leader of rank 0 counts as none. The group then shows a
  // staff officer if it has ready pilots, or "No pilots" if it has none, with question marks for
  // both ratings. Crated groups get the same texts without the button that picks a leader.
  const bool led = IsLeaderId(g.leader) && gLeaders[g.leader].rank > 0;
  if (led) {
    const Leader& leader = gLeaders[g.leader];
    if (s.crated) {
      gPen.Text(10, 210, "Commander:  %s %.20s", RankName(leader.rank), leader.name);
    } else {
      gPen.Button(1, ValueX(74, gPen.Text(10, 210, "Commander:")), 210, "Pick new leader for air group", "%s %.20s", RankName(leader.rank), leader.name);
    }
    gPen.Text(10, 221, "Leadership:  %d", leader.skill);
    gPen.Text(10, 232, "Inspiration:  %d", leader.inspiration);
    return;
  }
  if (s.readyPilots > 0 && !s.crated) {
    gPen.Button(1, ValueX(74, gPen.Text(10, 210, "Commander:")), 210, "Pick new leader for air group", "Staff Officer");
  } else {
    gPen.Text(10, 210, s.readyPilots > 0 ? "Commander:  Staff Officer" : "Commander:  No pilots");
  }
  gPen.Text(10, 221, "Leadership:  ?");
  gPen.Text(10, 232, "Inspiration:  ?");
}

void DrawControl(const Shown& s) {
  if (!IsFullMapScenario()) return;
  const int16_t zone = GetLocationTheatreForSide(s.place, gAiActingSide);
  gPen.Text(10, 258, "Control Zone: %s", ZoneName(zone));
  gPen.Text(10, 269, "Control:");
  const int32_t computer = s.group->computerControl;
  // Zones count from 1 but the array from 0, so only zones 1-14 may be looked up, as entries 0-13.
  // When the zone is handed over, or the group itself is under computer control, the current state
  // becomes a button that switches it; otherwise it is plain text.
  const bool zoneHanded = zone >= 1 && zone <= 14 && gCampaignState.zoneComputerControl[zone - 1] != 0;
  if (zoneHanded || computer != 0) {
    if (computer == 0) {
      gPen.Button(35, 55, 269, "Change to computer control", "Human");
    } else {
      gPen.Button(34, 55, 269, "Change to human control", "Computer (%s)", ZoneName(computer));
    }
  } else if (computer == 0) {
    gPen.Text(55, 269, "Human");
  } else {
    gPen.Text(55, 269, "Computer (%s)", ZoneName(computer));
  }
}

void DrawLeftColumn(const Shown& s) {
  const AirGroup& g = *s.group;
  char name[FORMAT_LIMIT];
  FormatAirGroupName(s.id, name);
  gPen.Text(10, 11, "%d - %s", s.id, name);
  // A group split off from a parent shows no maximum size; only a group without a parent prints
  // the number in brackets.
  if (g.parentGroup > 0) {
    gPen.Text(10, 22, "%s - %s", EchelonName(g.type), NationName(g.nationality));
  } else {
    gPen.Text(10, 22, "%s - %s (%d)", EchelonName(g.type), NationName(g.nationality), GetAirGroupMaxPlanes(s.id));
  }
  DrawHeadquarters(s);
  DrawWhere(s);
  gPen.Text(10, 55, "%.20s - %s", s.type->name, AircraftKindName(s.kind));
  gPen.Text(ValueX(130, gPen.Text(10, 79, "Aircraft Ready:")), 79, "%d", g.readyCount);
  gPen.Text(ValueX(130, gPen.Text(10, 90, "Aircraft being Repaired:")), 90, "%d", g.damagedCount);
  gPen.Text(ValueX(130, gPen.Text(10, 101, "Aircraft in Reserve:")), 101, "%d", g.reserveCount);
  gPen.Text(ValueX(130, gPen.Text(10, 125, "Ready Pilots:")), 125, "%d", s.readyPilots);
  gPen.Text(ValueX(130, gPen.Text(10, 136, "Average Experience")), 136, "%u", g.experience);
  gPen.Text(ValueX(130, gPen.Text(10, 147, "Morale")), 147, "%u", g.morale);
  gPen.Text(ValueX(130, gPen.Text(10, 158, "Fatigue:")), 158, "%d", GetAirGroupAvgFatigue(s.id));
  gPen.Text(ValueX(130, gPen.Text(10, 169, "Kills:")), 169, "%d", g.kills);
  // Aircraft under repair and in reserve need pilots too. With 12 ready, 3 damaged and 1 in
  // reserve, 15 ready pilots still offer a new one, and 16 turn the line grey.
  const int32_t planes = g.readyCount + g.damagedCount + g.reserveCount;
  if (s.readyPilots < planes) {
    Small(100000, 10, 190, SELECT_IMAGE, "Get another pilot, now");
    gPen.Text(30, 190, "Get New Pilot");
  } else {
    ColouredText(GREY, 30, 190, "Get New Pilot");
  }
  DrawCommander(s);
  DrawControl(s);
}

void DrawPicture(const Shown& s) {
  const int32_t type = s.group->aircraftType;
  // Aircraft types up to 75 and those above it take their pictures from two separate ranges of
  // image ids, so the base depends on the type number while artIndex gives the place in the range.
  // An image that is not found leaves the space empty.
  const int32_t image = s.type->artIndex + (type <= 75 ? 240000 : 244924);
  const int32_t index = FindImage(image);
  if (index >= 0 && index < gImageCapacity)
    DrawImage(&gImage[index], gPen.x + 280, gPen.y + 11, nullptr, 0, PICTURE_ZOOM);
}

// A ship is fit to fly its group off when lightly damaged, or when its task force lies
// docked at a base of the player.
bool ShipFit(const Shown& s) {
  if (s.ship == 0) return true;
  const Ship& ship = gShips[s.ship];
  // The three kinds of damage are added up: 20, 15 and 14 make 49 and pass, while one point more
  // makes the answer depend on where the task force lies.
  if (ship.damage + ship.flooding + ship.fires < 50) return true;
  const int16_t tf = ship.taskForceId;
  return IsTaskForceId(tf) && gLocations[tf].side == gAiActingSide && gLocations[tf].linkedLocation > 0;
}

void DrawMiddleColumn(const Shown& s) {
  const AirGroup& g = *s.group;
  const int32_t range = s.type->range;
  // A hex counts as 60 miles. The miles of both radii come from the full range and not from the
  // rounded hexes, so the two numbers can differ slightly: range 10 gives 10 / 600, then 3 / 200
  // for the extended and 2 / 150 for the normal radius.
  gPen.Text(ValueX(410, gPen.Text(260, 77, "Maximum Range(hexes/miles)")), 77, "%d / %d", range, range * 60);
  gPen.Text(ValueX(410, gPen.Text(260, 88, "Extended Radius(hexes/miles)")), 88, "%d / %d", range / 3, range * 20);
  gPen.Text(ValueX(410, gPen.Text(260, 99, "Normal Radius(hexes/miles)")), 99, "%d / %d", range / 4, range * 15);
  gPen.Text(ValueX(410, gPen.Text(260, 111, "Maximum Altitude")), 111, "%u", static_cast<uint32_t>(static_cast<uint16_t>(s.type->maxAltitude)));
  DrawPicture(s);

  // "Allow replacements" runs under the button of "Upgrade Now" in this font, which
  // moves right past it; the rows above keep their places (their right items would
  // reach the mission buttons if moved).
  static constexpr std::array<LabelledBox, 2> REPLACEMENT_ROW = {{{260, "Allow replacements"}, {370, "Upgrade Now"}}};
  // The second entry is the shift of the "Upgrade Now" box, and 390 is its laid-out text x, the
  // box at 370 plus the button offset. If the first label is 100 pixels wide it ends at 380, so
  // the box moves by 10 plus WORD_GAP. The labels are measured in the current font, so the font
  // must be chosen before this runs.
  const int32_t upgradeNowX = 390 + FitLabelledBoxes(REPLACEMENT_ROW, ITEM_BUTTON_LEFT)[1];

  const bool idle = g.distanceLoad == 0;
  const bool fit = !s.crated && ShipFit(s);
  // A ship lying at a base with an airfield lets the group go ashore even when the ship is badly
  // damaged or the group has distance load left. The transfer to another ship has no such way
  // round: it needs the group idle and fit.
  const bool atAirfield =
      s.ship > 0 && IsLocationId(gShips[s.ship].baseId) && gLocations[gShips[s.ship].baseId].airfield >= 1;
  Item(s.human && ((idle && fit) || atAirfield), 2, 280, 135, "Pick a new base for the current air group",
       "Transfer to Base");
  Item(s.human && idle && fit, 3, 390, 135, "Pick a ship for the the current air group", "Transfer to Ship");
  // Disbanding and withdrawing need a group that is ashore, uncrated and not on the kamikaze
  // mission.
  const bool landed = s.ship == 0 && !s.crated && g.mission != AIR_MISSION_KAMIKAZE;
  Item(s.human && landed, 4, 280, 150, "Disband the current air group", "Disband Group");
  Item(s.human && landed, 5, 390, 150, "Withdraw the current air group", "Withdraw Group");

  const bool whole = g.parentGroup == 0;
  if (whole) {
    Item(true, 45, 280, 165, "Toggle replacements", g.noReplacements == 1 ? "No replacements" : "Allow replacements");
  } else {
    ColouredText(GREY, 280, 165, "No replacements");
  }
  const int32_t upgrade = g.upgradeType;
  // The pool is kept per aircraft type and side: column 1 for side 1, column 0 for the other.
  const int32_t pool = gCampaignState.aircraftPool[upgrade][gAiActingSide == 1 ? 1 : 0];
  if (!whole) {
    ColouredText(GREY, 280, 180, "Upgrade - None");
  } else {
    Small(46, 260, 180, SELECT_IMAGE, "Select Upgrade Path");
    if (g.noUpgrade == 1) {
      ColouredText(GREY, 280, 180, "Do Not Upgrade");
    } else {
      ColouredText(upgrade == g.aircraftType ? GREY : PLAIN, 280, 180, "Upgrade - %.20s  ( %d )",
                   gAircraftTypes[upgrade].name, pool);
    }
  }
  // The pool must cover the group's full size, not just the aircraft it has now. A group of at
  // most 36 planes is offered the upgrade with 36 in the pool but not with 35. An upgrade type
  // equal to the current type means there is nothing to change to.
  const bool upgradable = g.noUpgrade == 0 && GetAirGroupMaxPlanes(s.id) <= pool && upgrade != g.aircraftType;
  Item(upgradable, 47, upgradeNowX, 165, "Upgrade group now", "Upgrade Now");
}

// The mission rows; returns the y of the last row drawn.
int32_t DrawDayMissions(const Shown& s) {
  const AirGroup& g = *s.group;
  int32_t y = 47;
  if (s.crated) {
    ColouredText(GREY, 490, 33, "Mission");
    // With no rows drawn, the "last row" is the heading's y of 33, so the target line still lands
    // two rows below it, at 61.
    return y - ROW;
  }
  // Sweeping is read from the panel's cut-down row: a kamikaze or Soviet-held fighter at
  // a level of 100 has no long-range CAP row, so its own mission stays highlighted.
  const bool longRangeCap = s.maySweep && g.searchPercent >= 100;
  // Draws one row at the running y and moves y down, whether or not the row is offered: a row that
  // is not offered keeps its text and loses only its button, so the rows below do not jump.
  auto row = [&](int32_t mission, bool highlighted, bool offered, int32_t code, const char* label) {
    if (s.human && offered) {
      Small(code, 490, y, SELECT_IMAGE, "");
      AddHint(code, "Pick %s", label);
    }
    ColouredText(highlighted ? HIGHLIGHT : PLAIN, 510, y, "%s", label);
    (void)mission;
    y += ROW;
  };
  auto listed = [&](int32_t m) { return s.day[m] == 1; };
  // The button code is 100 plus the mission number, so mission 5 sends 105; the night rows use the
  // same codes. No plain row is highlighted while the group flies Long Range CAP, since that has
  // its own row further down.
  auto plainRow = [&](int32_t m) { row(m, g.mission == m && !longRangeCap, true, 100 + m, MissionName(m)); };
  const bool trainingLast = s.mayCityAttack || g.kamikaze == 1;
  for (int32_t m = 0; m < MISSION_COUNT; ++m) {
    if (!listed(m)) continue;
    if (m == AIR_MISSION_TRAINING && trainingLast) continue;
    // Troop transport becomes two rows here, which share mission 11 and differ in where the unit
    // stands. Code 111 carries a unit from the group's own place, and code 1000 fetches one from
    // the target. The highlight goes to "Pick Up Troops" when the mission's unit is in the
    // target's hex, else to the first row, and each button appears only if a transportable unit is
    // found at its end.
    if (m == 11 && !s.mayCityAttack && g.kamikaze != 1) {
      const bool unitAtTarget = IsUnitInHexOf(g.missionTarget, s.target);
      const bool unitHere = FindTransportableUnitInHex(gLocations[s.place].x, gLocations[s.place].y,
                                                       gAiActingSide) > 0;
      row(m, g.mission == 11 && !unitAtTarget, unitHere, 111, MissionName(11));
      const bool unitThere =
          IsLocationId(s.target) &&
          FindTransportableUnitInHex(gLocations[s.target].x, gLocations[s.target].y, gAiActingSide) > 0;
      row(m, g.mission == 11 && unitAtTarget, unitThere, 1000, "Pick Up Troops");
      continue;
    }
    plainRow(m);
  }
  // The loop skipped training for these groups so that it can stand below the attack missions
  // here.
  if (trainingLast && listed(AIR_MISSION_TRAINING)) plainRow(AIR_MISSION_TRAINING);
  if (s.maySweep) {
    if (s.human) Small(29, 490, y, SELECT_IMAGE, "Pick Long Range CAP");
    ColouredText(longRangeCap ? HIGHLIGHT : PLAIN, 510, y, "Long Range CAP");
    y += ROW;
  }
  // y already points at the next free row. After five rows at 47, 61, 75, 89 and 103 it is 117, so
  // "Stand down" is put beside the last one at 103, and the caller continues from there.
  const int32_t last = y - ROW;
  if (s.human) Small(33, 600, last, SELECT_IMAGE, "Stand down air group");
  gPen.Text(620, last, "Stand down");
  // The secondary column of kinds that attack ships.
  if (s.mayAttackShips) {
    // A secondary mission counts only under a naval attack. With any other primary mission, or on
    // Long Range CAP, the column is still drawn but grey and without buttons.
    const bool secondaryIdle = longRangeCap || g.mission != AIR_MISSION_NAVAL_ATTACK;
    gPen.Text(490, 33, "Primary");
    if (secondaryIdle) {
      ColouredText(GREY, 620, 33, "Secondary");
    } else {
      gPen.Text(600, 33, "Secondary");
    }
    int32_t sy = 47;
    for (int32_t m = 0; m < MISSION_COUNT; ++m) {
      // Missions that cannot be secondary are left out, as is the current primary one. Under an
      // atomic attack the column is idle in any case, so those entries are listed in grey too;
      // mission 4 stays out even then.
      if (!KindMayFly(s.kind, m) || m == 4) continue;
      const bool excluded = m == g.mission || m == 3 || m == 8 || m == 9 || m == 10 || m == 11 || m == 13;
      if (excluded && g.mission != AIR_MISSION_ATOMIC_ATTACK) continue;
      const char* label = m == AIR_MISSION_TRAINING ? "Rest" : MissionName(m);
      if (!secondaryIdle && s.human) {
        Small(200 + m, 600, sy, SELECT_IMAGE, "");
        AddHint(200 + m, "Pick %s", label);
      }
      ColouredText(secondaryIdle ? GREY : (g.secondaryMission == m ? HIGHLIGHT : PLAIN), 620, sy, "%s", label);
      sy += ROW;
    }
  } else {
    gPen.Text(490, 33, "Mission");
  }
  return last;
}

int32_t DrawNightMissions(const Shown& s) {
  const AirGroup& g = *s.group;
  int32_t y = 47;
  // There is no separate mission number for Long Range CAP: it is a level of 100 or more in
  // searchPercent. The normal row must lose its highlight in that case, or two rows would look
  // chosen.
  const bool nightCap = NightAllows(s, 5) && g.searchPercent >= 100;
  for (int32_t m = 1; m < MISSION_COUNT; ++m) {
    // A Soviet group held out of the war flies nothing by night.
    if (!NightAllows(s, m) || s.soviet) continue;
    const char* label = m == AIR_MISSION_TRAINING ? "Rest" : MissionName(m);
    if (s.human && !s.crated) {
      Small(100 + m, 490, y, SELECT_IMAGE, "");
      if (m == AIR_MISSION_TRAINING) {
        AddHint(100 + m, "Pick rest");
      } else {
        AddHint(100 + m, "Pick %s", label);
      }
    }
    const int32_t colour = s.crated ? GREY : (g.mission == m && !nightCap ? HIGHLIGHT : PLAIN);
    ColouredText(colour, 510, y, "%s", label);
    y += ROW;
  }
  if (NightAllows(s, 5)) {
    // The row is drawn in grey and takes its space even when it cannot be chosen, so a
    // Soviet-restricted fighter with no other night rows still gets this one.
    if (s.crated || s.soviet) {
      ColouredText(GREY, 510, y, "Long Range CAP");
    } else {
      if (s.human) Small(29, 490, y, SELECT_IMAGE, "Pick Long Range CAP");
      ColouredText(nightCap ? HIGHLIGHT : PLAIN, 510, y, "Long Range CAP");
    }
    y += ROW;
  }
  ColouredText(GREY, 620, 33, "Secondary");
  if (NightAllows(s, 3)) ColouredText(GREY, 620, 47, "None");
  ColouredText(s.crated ? GREY : PLAIN, 490, 33, "Mission");
  return y - ROW;
}

// The name of a destination or target location.
void FormatTargetPlace(int16_t target, const char* hexLabel, char* out) {
  // Task forces are tested first, as they also have entries in gLocations but are shown by number:
  // the remainder by FIRST_TF_ID turns the id into that number.
  if (IsTaskForceId(target)) {
    FormatString(out, "%s: Task Force %d", hexLabel, target % FIRST_TF_ID);
    return;
  }
  const Location& place = gLocations[target];
  if (IsHexType(place.type)) {
    FormatString(out, "%s: Hex %d, %d", hexLabel, place.x, place.y);
  } else if (place.parentUnit > 0) {
    FormatString(out, "%s: %d/%.20s %s", hexLabel, place.fragmentNumber, place.name, UnitTypeName(place));
  } else {
    FormatString(out, "%s: %.20s %s", hexLabel, place.name, UnitTypeName(place));
  }
}

// What a city or atomic attack aims at inside its target.
void FormatCityTarget(const AirGroup& g, int16_t target, char* out) {
  const Location& place = gLocations[target];
  const int32_t slot = g.industrySlot;
  // Slot 20 is no entry of the device list but stands for mining the port, so it must be handled
  // before the lookup, which takes slots 0-19.
  if (slot == 20) {
    FormatString(out, "Mining %.20s Port", place.name);
    return;
  }
  const int32_t item = slot >= 0 && slot < 20 ? place.devices[slot] : 0;
  // One number holds two kinds of item: ids below 1000 are devices, and those above are aircraft
  // types with 1000 added, so 1042 names aircraft type 42. An empty or unknown item falls back to
  // the place's own unit type.
  if (IsDeviceId(item) && item < 1000) {
    FormatString(out, "Target: %.20s %.20s", place.name, gDevices[item].name);
  } else if (item > 1000 && IsAircraftTypeId(item - 1000)) {
    FormatString(out, "Target: %.20s %.20s", place.name, gAircraftTypes[item - 1000].name);
  } else {
    FormatString(out, "Target: %.20s %s", place.name, UnitTypeName(place));
  }
}

// The refusals come first and win over everything after them: a fighter on mission 8 gets no
// target although its kind may sweep. After that a sweeping kind may pick a target whatever its
// mission, other kinds need a fitting primary or secondary mission, and by day mission 15 passes
// only if a target is already set.
bool TargetSelectable(const Shown& s, bool night) {
  const AirGroup& g = *s.group;
  const int16_t m = g.mission;
  if (s.crated || s.soviet) return false;
  if (m == 12 || m == 8 || m == 9 || (night && m == 3)) return false;
  if (!night && m == 3 && g.secondaryMission == 12) return false;
  const bool sweeps = night ? NightAllows(s, 5) : s.maySweep;
  if (sweeps) return true;
  if (m == 1 || m == 2 || m == 4 || m == 7 || m == 10 || m == 11 || m == 13) return true;
  const int16_t second = g.secondaryMission;
  if (second == 1 || second == 2 || second == 4 || second == 7) return true;
  return !night && m == 15 && s.target > 0;
}

int32_t DrawTargetLine(const Shown& s, int32_t y, bool night) {
  const AirGroup& g = *s.group;
  if (!TargetSelectable(s, night)) {
    ColouredText(GREY, 490, y, "Target: None");
    ColouredText(GREY, 510, y + ROW, "Cannot Select Target");
    // Both ways out have used two rows and return the y of the second, so the lines below stand at
    // the same height whether or not a target can be picked.
    return y + ROW;
  }
  const bool transport = g.mission == 10 || g.mission == 11;
  const bool unitAway = !IsUnitInHexOf(g.missionTarget, s.place);
  char line[FORMAT_LIMIT];
  if (!IsLocationId(s.target)) {
    // With no place chosen, a city or atomic attack may still have a kind of industry to aim at.
    // The kind is checked against the table, and 0 means none, which leaves the choice to the
    // commander.
    if ((g.mission == 13 || g.mission == 15) && g.industryTarget > 0 && g.industryTarget < CITY_TARGET_KIND_COUNT) {
      FormatString(line, "Target: %.20s", gIndustryKindNames[g.industryTarget]);
    } else {
      FormatString(line, transport ? "Destination: None" : "Target: Commander Discretion");
    }
  } else if (transport) {
    FormatTargetPlace(s.target, "Destination", line);
    const Location& place = gLocations[s.target];
    // Replaces the "Destination" text just written. By day, a transport group whose unit is not at
    // its own place, with a transportable unit standing in the target's hex, is on its way to
    // fetch and not to deliver. Task forces and bare hexes keep the first wording.
    if (!night && g.mission == 11 && unitAway &&
        FindTransportableUnitInHex(place.x, place.y, gAiActingSide) > 0 && !IsTaskForceId(s.target) &&
        !IsHexType(place.type))
      FormatTargetPlace(s.target, "Pick Up From", line);
  } else if ((g.mission == 13 || (!night && g.mission == 15)) && !IsTaskForceId(s.target) &&
             !IsHexType(gLocations[s.target].type) && gLocations[s.target].parentUnit <= 0) {
    FormatCityTarget(g, s.target, line);
  } else {
    FormatTargetPlace(s.target, "Target", line);
  }
  if (IsLocationId(s.target)) {
    gPen.Text(490, y, "%s  (%d)", line, LocationDistance(s.place, s.target));
  } else {
    gPen.Text(490, y, "%s", line);
  }
  y += ROW;
  const bool pickUp = transport && !night && g.mission == 11 && unitAway;
  if (s.human) {
    Small(6, 490, y, SELECT_IMAGE,
          pickUp      ? "Select Base for Pick Up for the group"
          : transport ? "Select transport destination for the group"
                      : "Select target for the group");
  }
  gPen.Text(510, y, pickUp ? "Select Base For Pick Up" : transport ? "Select Destination" : "Select Target");
  return y;
}

void DrawTransportLine(const Shown& s, int32_t y) {
  const AirGroup& g = *s.group;
  if (g.mission != 11) {
    ColouredText(GREY, 520, y, "No Troop Transport mission");
    return;
  }
  char unit[FORMAT_LIMIT] = "";
  // Without a valid unit the name stays empty, and the line shows just its label.
  if (IsLocationId(g.missionTarget)) FormatUnitNameLong(g.missionTarget, unit);
  const bool here = IsUnitInHexOf(g.missionTarget, s.place);
  if (s.human) {
    Small(7, 490, y, STEP_DOWN_IMAGE,
          here ? "Find previous land unit at same location" : "Find previous land unit at target location");
    Small(8, 505, y, STEP_UP_IMAGE,
          here ? "Find next land unit at same location" : "Find next land unit at target location");
  }
  gPen.Text(520, y, here ? "Transport: %s" : "Pick Up: %s", unit);
}

// The same four codes serve the training, CAP, ASW and search levels, since all of them are
// searchPercent; the word passed in changes only the hints.
void LevelButtons(const Shown& s, int32_t y, const char* what) {
  if (!s.human) return;
  char hint[FORMAT_LIMIT];
  FormatString(hint, "Lower %s by 50 percent", what);
  Small(49, 490, y, LARGE_DOWN_IMAGE, hint);
  FormatString(hint, "Lower %s by 10 percent", what);
  Small(9, 505, y, STEP_DOWN_IMAGE, hint);
  FormatString(hint, "Raise %s by 10 percent", what);
  Small(10, 620, y, STEP_UP_IMAGE, hint);
  FormatString(hint, "Raise %s by 50 percent", what);
  Small(50, 635, y, LARGE_UP_IMAGE, hint);
}

void DrawLevelLine(const Shown& s, int32_t y, bool night) {
  const AirGroup& g = *s.group;
  const int32_t level = g.searchPercent;
  // The order of the cases decides which level is named. Training comes first, then any group that
  // may sweep, so a fighter on another mission still shows its CAP level. Mission 14 draws
  // nothing, and the transport missions show a fixed grey 0 without buttons.
  if (!night) {
    if (g.mission == AIR_MISSION_TRAINING) {
      gPen.Text(525, y, "Training Level: %d", level);
      LevelButtons(s, y, "training level");
    } else if (s.maySweep) {
      // The cut-down row again: a kamikaze group gets no CAP level, whose raise would
      // turn it to a sweep it may not fly.
      gPen.Text(525, y, "CAP Level: %d", std::min(level, 100));
      LevelButtons(s, y, "CAP level");
    } else if (g.mission == 14) {
    } else if (g.mission == 10 || g.mission == 11) {
      ColouredText(GREY, 525, y, "Nav Search Level: 0");
    } else if (g.mission == 9) {
      gPen.Text(525, y, "ASW Level: %d", level);
      LevelButtons(s, y, "ASW level");
    } else {
      gPen.Text(525, y, "Nav Search Level: %d", level);
      LevelButtons(s, y, "Nav Search level");
    }
    return;
  }
  if (NightAllows(s, 5) || (s.soviet && KindMayFly(s.kind, 5))) {
    // Levels above 100 mark Long Range CAP, so the number shown stops at 100: a stored 130 reads
    // 100.
    gPen.Text(525, y, "CAP Level: %d", std::min(level, 100));
    LevelButtons(s, y, "CAP level");
  } else if (s.soviet) {
    ColouredText(GREY, 525, y, "Idle: %d", level);
  } else {
    ColouredText(GREY, 525, y, "Nav Search Level: %d", level);
  }
}

void DrawAltitudeAndRange(const Shown& s, int32_t y) {
  const AirGroup& g = *s.group;
  // Going through uint16_t keeps high altitudes positive: a stored value of -25536 prints as
  // 40000. The aircraft's maximum altitude is printed the same way.
  gPen.Text(510, y, "Current Altitude: %u", static_cast<uint32_t>(static_cast<uint16_t>(g.altitude)));
  y += ROW;
  if (s.human) {
    Small(11, 490, y, MINIMUM_IMAGE, "Lower altitude to 100 feet");
    Small(12, 505, y, LARGE_DOWN_IMAGE, "Lower altitude by 5000 feet");
    Small(13, 520, y, STEP_DOWN_IMAGE, "Lower altitude by 1000 feet");
    Small(14, 565, y, STEP_UP_IMAGE, "Raise altitude by 1000 feet");
    Small(15, 580, y, LARGE_UP_IMAGE, "Raise altitude by 5000 feet");
    Small(16, 595, y, MAXIMUM_IMAGE, "Raise altitude to 20000 feet");
  }
  gPen.Text(538, y, "Set");
  y += ROW;
  gPen.Text(510, y, "Maximum Range: %u", static_cast<uint32_t>(std::max<int16_t>(g.strikeRange, 0)));
  y += ROW;
  if (s.human) {
    Small(41, 505, y, MINIMUM_IMAGE, "Reduce Range to Minimum");
    Small(42, 520, y, STEP_DOWN_IMAGE, "Reduce Range by 1 hex");
    Small(43, 565, y, STEP_UP_IMAGE, "Increase Range by 1 hex");
    Small(44, 580, y, MAXIMUM_IMAGE, "Increase Range to Maximum");
  }
  gPen.Text(538, y, "Set");
}

void DrawOrdersColumn(const Shown& s) {
  const AirGroup& g = *s.group;
  gPen.Text(490, 11, "Group Mission:");
  const bool night = g.nightCapable == 1;
  int32_t y = night ? DrawNightMissions(s) : DrawDayMissions(s);
  // The rows are stacked from here. If the last mission row is at 103, the target stands at 131
  // and its button at 145, the transport line at 159, the level at 173 and the altitude from 187.
  // The transport row keeps its space when it is not drawn.
  y = DrawTargetLine(s, y + 2 * ROW, night);
  if (s.crated) return;
  if (!night && KindMayFly(s.kind, 11)) DrawTransportLine(s, y + ROW);
  y += 2 * ROW;
  DrawLevelLine(s, y, night);
  DrawAltitudeAndRange(s, y + ROW);
}

void DrawSetAll(const Shown& s) {
  if (s.group->kamikaze == 1) return;
  const char* type = s.type->name;
  const char* kind = AircraftKindName(s.kind);
  // The text and the hint are both formats that take exactly one string, the aircraft's type name
  // or kind name, so a new line here needs one %s in each. The text stays visible for
  // computer-controlled groups, but without its button.
  auto setAll = [&](int32_t code, int32_t y, const char* text, const char* hint, const char* name) {
    if (s.human) {
      Small(code, 260, y, SELECT_IMAGE, "");
      AddHint(code, hint, name);
    }
    gPen.Text(280, y, text, name);
  };
  setAll(17, 207, "Set All %.20ss in this hex", "Set orders for all %.20ss in this group's hex", type);
  setAll(18, 221, "Set All %ss in this hex", "Set orders for all %ss in this group's hex", kind);
  if (s.ship == 0) {
    setAll(19, 235, "Set All %.20ss at this base", "Set orders for all %.20ss at this group's base", type);
    setAll(20, 249, "Set All %ss at this base", "Set orders for all %ss at this group's base", kind);
  } else {
    setAll(21, 235, "Set All %.20ss in this TF", "Set orders for all %.20ss in this task force", type);
    setAll(22, 249, "Set All %ss in this TF", "Set orders for all %ss in this task force", kind);
  }
}

void DrawDayNight(const Shown& s) {
  const AirGroup& g = *s.group;
  // These groups are shown on day operations with no switch. For the others the same code 32
  // serves both directions, and nightCapable tells which one is on offer.
  if (s.kind == KIND_TRANSPORT || s.kind == KIND_RECON || g.kamikaze == 1) {
    ColouredText(GREY, 280, 282, "Flying Day Operations");
    return;
  }
  if (g.nightCapable == 1) {
    if (s.human) Small(32, 260, 282, SELECT_IMAGE, "Change operations from night to daytime");
    ColouredText(WARNING, 280, 282, "Flying Night Operations - Change to Day");
  } else {
    if (s.human) Small(32, 260, 282, SELECT_IMAGE, "Change operations from day to nightime");
    gPen.Text(280, 282, "Flying Day Operations - Change to Night");
  }
}

void DrawKamikaze(const Shown& s) {
  const AirGroup& g = *s.group;
  // The count shown stops at 7, so 12 conversions read as 7; whether the offer stands depends only
  // on there being at least one.
  const int32_t points = std::min<int32_t>(gCampaignState.kamikazeConversions, 7);
  if (g.kamikaze == 1) {
    gPen.Text(280, 296, "Kamikaze Unit!");
    return;
  }
  // Only side 0 gets the offer, while a unit that already is kamikaze has been labelled above for
  // either side.
  if (gAiActingSide != 0) return;
  const bool convertible = gCampaignState.kamikazeEnabled == 1 && points >= 1 && s.kind != KIND_TRANSPORT;
  Item(s.human && convertible, 38, 280, 296, "Change to Kamikaze unit",
       convertible ? "Change to Kamikaze Unit (%d)" : "Change to Kamikaze Unit", points);
}

void DrawDivideAndHq(const Shown& s) {
  const AirGroup& g = *s.group;
  const bool orders = s.human && !s.crated;
  // Dividing is tested first, so a group that could do both is offered only the division. Crated
  // and computer-controlled groups see the line in grey.
  if (CanAirGroupSplit(s.id)) {
    Item(orders, 36, 30, 290, "Divide this unit into component units", "Divide Unit");
  } else if (CanRecombineAirGroup(s.id)) {
    Item(orders, 37, 30, 290, "Rebuild this unit from component units", "Rebuild Unit");
  }
  if (IsLocationId(g.hq)) {
    Small(48, 10, 304, SELECT_IMAGE, "Show all groups with the same HQ");
    gPen.Text(30, 304, "Show Groups of %.20s", gLocations[g.hq].name);
  }
}

// Both carrier groups and other ship groups of the view side ride the shown group's
// task force.
bool ShowsBrowseToggle(const Shown& s) {
  if (s.ship == 0) return false;
  bool carriers = false;
  bool others = false;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& g = gAirGroups[id];
    if (g.aircraftType == 0 || g.arrivalTurn >= 1 || g.side != gViewingSide) continue;
    const int16_t ship = AirGroupShipOf(id);
    // Only groups whose ship has arrived and lies at the same place as the shown group count. The
    // shown group is not skipped, so it can fill one of the two flags itself.
    if (ship == 0 || gShips[ship].arrivalTurn > 0 || AirGroupPlace(id) != s.place) continue;
    // Ship types 1-3 count as carriers here and every other type goes to the second flag. The
    // toggle is of use only when both are set, as otherwise one of its two views would be empty.
    const int16_t type = ShipTypeOf(ship);
    (type >= 1 && type <= 3 ? carriers : others) = true;
  }
  return carriers && others;
}

void DrawBottomRow(const Shown& s) {
  gPen.Button(23, 20, 328, "View group's pilot data", "PILOTS");
  gPen.Button(24, 80, 328, "View group's aircraft data", "AIRCRAFT DATA");
  if (s.ship == 0) {
    if (s.group->locationId == gSelectedBase) {
      ColouredText(GREY, 210, 328, "Location is group base");
    } else {
      Small(30, 190, 328, SELECT_IMAGE, "Go to base where air group is located");
      gPen.Text(210, 328, "Set base to group location");
    }
  } else if (gShips[s.ship].taskForceId > 0 && gShips[s.ship].taskForceId == gSelectedTaskForce) {
    ColouredText(GREY, 210, 328, "Location is group TF");
  } else {
    Small(30, 190, 328, SELECT_IMAGE, "Go to TF where air group is located");
    gPen.Text(210, 328, "Set TF to group location");
  }
  if (ShowsBrowseToggle(s)) {
    const bool floats = gShipAirGroupBrowse == 0;
    Small(31, 360, 328, SELECT_IMAGE, floats ? "Show carrier based planes in this hex" : "Show float planes in this hex");
    gPen.Text(380, 328, floats ? "Show carrier planes" : "Show float planes");
  }
  bool next = false;
  if (s.ship == 0) {
    // Stepping is offered only when it leads to another group. The search can come back to the
    // shown group when it is the only one, so the id found is compared with it. Ashore the group
    // must also stand at the base the panel was opened for; aboard ship the search follows the
    // carrier or float plane view chosen above.
    next = s.group->locationId == gPanelBase && NextAirGroupAtPlace(s.group->locationId) > 0 &&
           NextAirGroupAtPlace(s.group->locationId) != s.id;
  } else if (gShips[s.ship].taskForceId > 0) {
    const int16_t other = NextShipAirGroup(s.group->locationId, gShipAirGroupBrowse == 1 ? 1 : 0);
    next = other > 0 && other != s.id;
  }
  if (next) {
    Small(25, 480, 328, STEP_DOWN_IMAGE, "Go to last group");
    gPen.Text(500, 328, "Next Group");
    Small(26, 560, 328, STEP_UP_IMAGE, "Go to next group");
  } else {
    ColouredText(GREY, 490, 328, "Next Group");
  }
  Small(BACK_BUTTON, 600, 328, SELECT_IMAGE, "Go back one window");
  gPen.Text(620, 328, "Back");
  Small(28, 660, 328, SELECT_IMAGE, "Exit all windows");
  gPen.Text(680, 328, "Exit");
}

}  // namespace

void DrawAirGroupDetailScreen(int32_t panel, int32_t) {
  if (!IsTopScreenPanel(AIR_GROUP_PANEL)) return;
  gScreenMode = 1;
  // All drawing and button calls below go to this panel. Panel 1 is selected again on both ways
  // out from here, so a new early return has to do the same.
  SelectPanelAt(panel);
  gPen.x = gPanels->panels[panel].x;
  gPen.y = gPanels->panels[panel].y;
  HideAllTextWindows();
  DrawScreenBackground(PANEL_SCREEN_BACKGROUND, nullptr);
  // Each draw makes its buttons afresh, so those of the last draw must go first, or they would
  // pile up and stay clickable for rows no longer shown.
  RemoveButtons(0, panel);
  // An aircraft type of 0 marks an empty slot. Gather indexes the tables with this id unchecked,
  // so the test has to come before it.
  if (!IsAirGroupId(gPanelAirGroup) || gAirGroups[gPanelAirGroup].aircraftType == 0) {
    SelectPanel(1);
    return;
  }
  SelectFont(5);
  SelectTextColor(PLAIN);
  const Shown s = Gather(static_cast<int16_t>(gPanelAirGroup));
  DrawLeftColumn(s);
  DrawMiddleColumn(s);
  DrawOrdersColumn(s);
  if (!s.crated) {
    DrawSetAll(s);
    DrawDayNight(s);
    DrawKamikaze(s);
  }
  DrawDivideAndHq(s);
  DrawBottomRow(s);
  // Cleared only after a full draw; the early returns above leave the request as it was.
  gRedrawScreen = 0;
  SelectTextColor(PLAIN);
  SelectPanel(1);
}

// Returns the lowest unit id that fits, or 0 for none, so callers test for a result above 0. A
// unit fits if it is of the given side and in the hex, has one of the listed types, is not
// immobile and does not report directly to one of TOP_COMMANDS.
int16_t FindTransportableUnitInHex(int16_t x, int16_t y, int32_t side) {
  static constexpr int16_t TOP_COMMANDS[] = {2, 3, 6, 7, 100, 107, 108, 110, 130, 134};
  for (int16_t id = 1; id <= LAST_UNIT_ID; ++id) {
    const Location& unit = gLocations[id];
    if (unit.side != side || unit.x != x || unit.y != y) continue;
    const int16_t type = unit.type;
    if (!(type == 2 || type == 3 || type == 4 || (type >= 7 && type <= 11))) continue;
    if (std::find(std::begin(TOP_COMMANDS), std::end(TOP_COMMANDS), unit.hq) != std::end(TOP_COMMANDS)) continue;
    // Asked last, so that the call is made only for units that have passed the plain comparisons
    // out of nearly 7000 entries.
    if (IsUnitImmobile(id)) continue;
    return id;
  }
  return 0;
}
