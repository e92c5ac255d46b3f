/*
 * Draws the detail panel of one task force and fills gaps in a task force's record.
 * DrawTaskForceDetailScreen sets the pen's origin and the label colour, then has TallyTaskForce
 * gather totals and fill the shared array of ship ids, which the heading and the ship list read
 * later. The drawing functions then place their blocks at fixed offsets in the panel, offering an
 * order as a button or as a greyed label; the buttons report to HandleTaskForceDetailScreen. The
 * ship list comes last: its rows are measured, its columns fitted, and then the rows are drawn and
 * sorted.
 */
#include "screens/airnaval/task_force_detail.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "combat/barges_and_pt_boats.h"
#include "combat/surface_warships.h"
#include "combat/task_force_logistics.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/sprite.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/loading_screens.h"
#include "screens/airnaval/ship_transfer_screen.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "screens/hover_hints.h"
#include "screens/list_cells.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "screens/panel_pen.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/units/leader_exchange_screens.h"
#include "screens/units/screen_background.h"
#include "turn/location_totals.h"
#include "turn/unit_fragments.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/map_icon_index.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship_chains.h"
#include "world/ship_speed_shown.h"
#include "world/ship_refuelling.h"
#include "world/ship_weapon_tallies.h"
#include "world/task_force_commander.h"
#include "world/task_force_missions.h"
#include "world/task_force_orders.h"
#include "world/task_force_rearm.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"

// Refilled by each TallyTaskForce in ascending ship id, not in chain order. Entry r belongs to the
// list button with code ROW_ACTION_CODE + r, and just the first gTaskForceShipCount entries are
// valid.
int16_t gTaskForceShipIds[MAX_SHIPS] = {};
// Set to 0 before the panel looks for a task force, so a panel that shows none leaves no ids from
// an earlier one in force.
int32_t gTaskForceShipCount = 0;
int32_t gTaskForceShipCursor = 0;
// Held outside the drawing functions so that the chosen column and direction outlast a redraw.
ListSort gTaskForceDetailSort = {0, 0};

namespace {

constexpr int32_t BACKGROUND_ART = 5;
constexpr int32_t ROW_IMAGE = BACK_EXIT_IMAGE;
constexpr int32_t PREV_IMAGE = 200065;
constexpr int32_t NEXT_IMAGE = 200070;
constexpr int32_t MAX_REACT_IMAGE = 200050;
constexpr int32_t MIN_REACT_IMAGE = 200055;
constexpr int32_t GREY = 6;
// The side's mission art, cut into 150 x 60 cells: cell k (from 1) pictures mission or
// role k.
constexpr int32_t MISSION_PICTURE_FIRST = 225250;
// Also the upper bound for a picture number: 1 to 21 map to image ids 225250 to 225270.
constexpr int32_t MISSION_PICTURES = 21;
constexpr int32_t MISSION_PICTURE_W = 150;
constexpr int32_t MISSION_PICTURE_H = 60;
constexpr int32_t PLAIN = 4;
constexpr int32_t AIR_GROUP_PANEL = 11;
constexpr int32_t SHIP_DETAIL_PANEL = 19;
constexpr uint8_t SOVIET = 13;
constexpr int16_t SHIP_TYPE_AG = 24;
constexpr int16_t SHIP_TYPE_AK = 25;
constexpr int16_t SHIP_TYPE_AO = 19;
constexpr int16_t SHIP_TYPE_TK = 30;
constexpr int16_t SHIP_TYPE_SS = 13;
// Values from 1 to this in tf.carrier or a ship's cargoUnit are ids of land units in gLocations;
// the code tests this range before it indexes with them.
constexpr int32_t LAST_UNIT_ID = 6999;

// Columns of the ship list as laid out, from its left edge.
constexpr ListColumn SHIP_COLUMNS[] = {{0, SORT_TEXT},      {28, SORT_TEXT},     {140, SORT_INTEGER},
                                       {178, SORT_INTEGER}, {210, SORT_INTEGER}, {240, SORT_INTEGER},
                                       {300, SORT_INTEGER}, {328, SORT_INTEGER}, {356, SORT_INTEGER},
                                       {388, SORT_INTEGER}, {422, SORT_INTEGER}, {456, SORT_TEXT}};
constexpr int32_t SHIP_COLUMN_COUNT = sizeof(SHIP_COLUMNS) / sizeof(SHIP_COLUMNS[0]);
// Troops must stay the last column: FitShipColumns takes the end of the last fitted column as the
// end of the Troops texts.
constexpr int32_t TROOPS_COLUMN = SHIP_COLUMN_COUNT - 1;
constexpr const char* SHIP_HEADERS[SHIP_COLUMN_COUNT] = {"Type", "Name", "Endure", "Speed", "Ops", "Capacity",
                                                         "Sys",  "Flt",  "Fires",  "Sup",   "Fuel", "Troops"};
constexpr int32_t LIST_LEFT = 10;
constexpr int32_t LIST_TOP = 168;
constexpr int32_t LIST_RIGHT = 540;
constexpr int32_t LIST_BOTTOM = 314;

// Indexes 1 to 7 and 8 to 14 name the same seven directions; 0 and 15 have none.
const char* const ZONE_NAMES[16] = {"--", "NE", "E", "SE", "S", "SW", "W", "NW",
                                    "NE", "E",  "SE", "S", "SW", "W", "NW", "--"};

bool IsShip(int32_t id) { return IsShipId(id); }
bool IsLeader(int32_t id) { return IsLeaderId(id); }
// Accepts any used or unused slot of gLocations except 0, so it guards an index but does not tell
// a base from a unit or a task force.
bool IsPlace(int32_t id) { return id > 0 && id < MAX_LOCATIONS; }

const char* ZoneName(int32_t zone) { return zone >= 0 && zone < 16 ? ZONE_NAMES[zone] : "--"; }

const char* NationName(uint8_t nationality) {
  return nationality < NATIONALITY_COUNT ? gNationalityNames[nationality] : "";
}

const char* MissionName(uint8_t mission) {
  return mission < TASK_FORCE_MISSION_COUNT ? gTaskForceMissionNames[mission] : "";
}

const char* UnitTypeName(int16_t unit) {
  const uint16_t type = gLocations[unit].unitType;
  return type < UNIT_TYPE_NAME_COUNT ? gUnitTypeShortNames[type] : "";
}

// Relies on the submarine missions having consecutive numbers, with patrol first and transport
// last.
bool IsSubmarineTaskForce(const Location& tf) {
  return tf.mission >= TF_MISSION_SUB_PATROL && tf.mission <= TF_MISSION_SUB_TRANSPORT;
}

// The role overrides the mission here: a force with a transport mission but the escort role does
// not count, and so is offered no loading.
bool IsTransportTaskForce(const Location& tf) {
  return (tf.mission == TF_MISSION_FAST_TRANSPORT || tf.mission == TF_MISSION_TRANSPORT ||
          tf.mission == TF_MISSION_REPLENISHMENT || tf.mission == TF_MISSION_SUB_TRANSPORT) &&
         tf.missionKind != TF_KIND_ESCORT;
}

bool IsPortHex(const Location& place) {
  // Coordinates must be checked one by one, since the flat index can hide a bad one: x 2, y -1
  // gives 2 * MAP_SIZE - 1, which is the hex at x 1, y MAP_SIZE - 1.
  if (place.x < 0 || place.x >= MAP_SIZE || place.y < 0 || place.y >= MAP_SIZE) return false;
  return gHexMap[place.x * MAP_SIZE + place.y].sideSummary >= 1;
}

// The ships of the task force in its chain order.
template <typename Visit>
void ForEachTaskForceShip(int16_t taskForce, Visit visit) {
  // The next ship is looked up from the current one after the visit, so a visitor must not change
  // the chain.
  ShipIterator ships{};
  for (int16_t ship = NextTaskForceShip(ships, taskForce, 0); IsShip(ship);
       ship = NextTaskForceShip(ships, taskForce, ship))
    if (gShips[ship].taskForceId == taskForce) visit(ship);
}

// Everything the panel shows that one pass over the ships and air groups gives.
struct TaskForceTally {
  bool otherFriendlyShipsInHex = false;
  bool hasTanker = false;
  bool hasCargoShip = false;
  int32_t surfaceWarships = 0;
  // Sorties left aboard and the classes' full number; their ratio becomes the percentage shown
  // after MS.
  int32_t sorties = 0;
  int32_t maxSorties = 0;
  // For each weapon kind: summed strength, summed ammunition percentages, and the number of ships
  // that carry it. The last two are divided for the average.
  int32_t guns = 0, gunAmmo = 0, gunShips = 0;
  int32_t antiAir = 0, antiAirAmmo = 0, antiAirShips = 0;
  int32_t torpedoes = 0, torpedoAmmo = 0, torpedoShips = 0;
  int32_t asw = 0, aswAmmo = 0, aswShips = 0;
  int32_t carrierAircraft = 0;
  int32_t floatPlanes = 0;
  // Supplies aboard that can be turned into barges or PT boats; passed to the search for a barge
  // and compared with a minimum for PT boats.
  int32_t bargeCargo = 0;
};

void AddWeapon(int32_t strength, int32_t ammo, int32_t& sum, int32_t& ammoSum, int32_t& ships) {
  // Ships without the weapon are left out altogether, so they do not pull the average down: ships
  // at 80 and 60 percent beside an unarmed one give 140 over 2, or 70.
  if (strength <= 0) return;
  sum += strength;
  ammoSum += ammo;
  ++ships;
}

// Scans all ship records instead of following the chain, because it must also notice ships outside
// the force that share its hex.
TaskForceTally TallyTaskForce(int16_t taskForce, int16_t side) {
  TaskForceTally tally{};
  gTaskForceShipCount = 0;
  // First id and one past the last id of the side's ships. Within this function the range limits
  // only the barge cargo.
  const int32_t firstShip = side == 1 ? FIRST_ALLIED_SHIP : 1;
  const int32_t endShip = side == 1 ? MAX_SHIPS : FIRST_ALLIED_SHIP;
  for (int32_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    // A slot without a class holds no ship.
    if (ship.classId <= 0) continue;
    // A ship in a task force is placed by that force, otherwise by its base.
    const int16_t place = ship.taskForceId > 0 ? ship.taskForceId : ship.baseId;
    // A same-side ship at another location in this hex is enough to offer the transfer order.
    // IsPlace comes first because the place may be 0.
    if (place != taskForce && IsPlace(place) && IsSameSide(place, taskForce) == SIDE_SAME &&
        IsSameHex(place, taskForce) && (ship.taskForceId > 0 || ship.baseId > 0))
      tally.otherFriendlyShipsInHex = true;
    if (ship.taskForceId != taskForce) continue;
    const int16_t type = GetShipType(static_cast<int16_t>(id));
    if (type == SHIP_TYPE_AO || type == SHIP_TYPE_TK) tally.hasTanker = true;
    if (type == SHIP_TYPE_AK) tally.hasCargoShip = true;
    if (gTaskForceShipCount < MAX_SHIPS) gTaskForceShipIds[gTaskForceShipCount++] = static_cast<int16_t>(id);
    const int16_t s = static_cast<int16_t>(id);
    AddWeapon(GetShipGunStrength(s), GetShipGunAmmoPercent(s), tally.guns, tally.gunAmmo, tally.gunShips);
    AddWeapon(GetShipAntiAirStrength(s), GetShipAntiAirAmmoPercent(s), tally.antiAir, tally.antiAirAmmo,
              tally.antiAirShips);
    AddWeapon(CountShipTorpedoTubes(s), GetShipTorpedoAmmoPercent(s), tally.torpedoes, tally.torpedoAmmo,
              tally.torpedoShips);
    AddWeapon(CountShipAswWeapons(s), GetShipAswAmmoPercent(s), tally.asw, tally.aswAmmo, tally.aswShips);
    if (IsSurfaceWarshipType(s)) ++tally.surfaceWarships;
    // Slot 19 of the large ammunition counts holds the sorties, both here and in the ship class.
    tally.sorties += ship.ammoLarge[19];
    if (IsShipClassId(ship.classId)) {
      const ShipClass& cls = gShipClasses[ship.classId];
      // Read only once the class id has been checked. A ship with no valid class adds its sorties
      // but nothing to the maximum.
      tally.maxSorties += cls.ammoLarge[19];
      // Both limits must be passed: 10 supplies in a ship whose class holds 1000 count, but 9
      // supplies, or a class capacity of 999, add nothing.
      if (id >= firstShip && id < endShip && ship.cargoSupplies > 9 && cls.capacity > 999)
        tally.bargeCargo += ship.cargoSupplies;
    }
  }
  for (int32_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    const AirGroup& group = gAirGroups[g];
    // Skips empty slots, groups that have not arrived, and groups that do not belong to the
    // viewing side.
    if (group.aircraftType == 0 || group.arrivalTurn != 0 || group.side != gViewingSide) continue;
    // A group aboard a ship stores SHIP_ID_BASE plus the ship's id. For a group based elsewhere
    // the difference is no ship id, so it is checked before it is used as an index.
    const int32_t ship = group.locationId - SHIP_ID_BASE;
    if (!IsShip(ship) || gShips[ship].taskForceId != taskForce || gShips[ship].arrivalTurn != 0) continue;
    const int32_t planes = group.readyCount + group.damagedCount + group.reserveCount;
    const int16_t type = GetShipType(static_cast<int16_t>(ship));
    // Ship types 1 to 3 feed the carrier line and others the float plane line. Aircraft aboard an
    // AK are in neither count.
    if (type >= 1 && type <= 3) {
      tally.carrierAircraft += planes;
    } else if (type != SHIP_TYPE_AK) {
      tally.floatPlanes += planes;
    }
  }
  return tally;
}

// Integer division drops the fraction, so 200 over 3 gives 66; a count of 0 gives 0 instead of a
// division by zero.
int32_t Average(int32_t sum, int32_t count) { return count > 0 ? sum / count : 0; }

// A task force the computer runs shows its labels greyed.
int32_t gLabelColour = PLAIN;

// The ship list's view record.
int32_t gShipListView = 0;

// Drawing at panel positions.
PanelPen gPen{0, 0, HandleTaskForceDetailScreen};

template <typename... Args>
void GreyText(int32_t x, int32_t y, const char* format, const Args&... args) {
  SelectTextColor(GREY);
  gPen.Text(x, y, format, args...);
  // Goes back to the panel's label colour, not to the colour in use before the call, so a caller
  // drawing in another colour must select it again.
  SelectTextColor(gLabelColour);
}

// A button when offered, else its label greyed.
template <typename... Args>
void Offer(bool offered, int32_t code, int32_t x, int32_t y, const char* hint, const char* format,
           const Args&... args) {
  if (offered) {
    gPen.Button(code, x, y, hint, format, args...);
  } else {
    GreyText(x, y, format, args...);
  }
}

// An order that the force's control may withhold (`own` false: the computer runs it).
// Withheld for that alone, its greyed label says why when hovered or clicked, so that
// a click on it is not met with silence.
template <typename... Args>
void OfferOrder(bool offered, bool own, int32_t code, int32_t x, int32_t y, const char* hint, const char* format,
                const Args&... args) {
  // Three outcomes: a live button when the order is possible and the player runs the force, a
  // greyed label with an explanation when control alone stands in the way, and a plain greyed
  // label otherwise.
  Offer(offered && own, code, x, y, hint, format, args...);
  if (!offered || own) return;
  char label[FORMAT_LIMIT];
  // The label is formatted a second time to measure it, so that the hot area covers exactly the
  // width of the drawn text.
  FormatString(label, format, args...);
  // Without a current font, a height of 13 keeps the hot area from being empty.
  const int32_t height = gCurrentFont ? gCurrentFont->height : 13;
  CreateHotArea(COMPUTER_RUN_ORDER_CODE, gPen.x + x, gPen.y + y, gPen.x + x + GetTextWidth(label),
                gPen.y + y + height, 0, gPen.handler);
  AddHint(COMPUTER_RUN_ORDER_CODE, "%s", "Under computer control");
}

const char* SpeedName(uint8_t option) {
  switch (option) {
    case 1:
      return "Cruise Speed";
    case 2:
      return "Full Speed";
    // Any value other than 1 or 2, including 0, reads as mission speed.
    default:
      return "Mission Speed";
  }
}

const char* RetirementName(uint8_t retirement) {
  return retirement == 1 ? "Patrol/Do not retire" : "Retirement Allowed";
}

void DrawHeading(int16_t taskForce, const Location& tf) {
  const char* loading = "";
  // tf.carrier is one field with two uses: it holds either a load order code or the id of the unit
  // being loaded.
  if (tf.carrier == LOAD_ORDER_UNLOAD) loading = ", unloading";
  if (tf.carrier == LOAD_ORDER_FUEL) loading = ", loading fuel";
  if (tf.carrier == LOAD_ORDER_SUPPLIES) loading = ", loading supplies";
  if (tf.carrier >= 1 && tf.carrier <= LAST_UNIT_ID) loading = ", loading troops";
  const int32_t number = TaskForceNumber(taskForce);
  // A valid linked location means the force is docked there; anything else reads as at sea.
  if (IsPlace(tf.linkedLocation)) {
    gPen.Text(15, 11, "%s TF %d (%d ships) is docked at %.20s%s", NationName(tf.nationality), number,
         gTaskForceShipCount, gLocations[tf.linkedLocation].name, loading);
  } else {
    gPen.Text(15, 11, "%s TF %d (%d ships) is at sea%s", NationName(tf.nationality), number, gTaskForceShipCount,
         loading);
  }
  // An escort or ASW role takes the place of the mission's own name.
  if (tf.missionKind == TF_KIND_ESCORT) {
    gPen.Text(15, 22, "Mission:  Escort");
  } else if (tf.missionKind == TF_KIND_ASW_COMBAT) {
    gPen.Text(15, 22, "Mission:  ASW Combat");
  } else {
    gPen.Text(15, 22, "Mission:  %s", MissionName(tf.mission));
  }
}

void DrawMovesAndFuel(int16_t taskForce, const Location& tf) {
  // Allowances are divided by 60 and capped at 6 for display: 300 shows as 5, and 480 would be 8
  // but shows as 6.
  int32_t full = std::min(ShownTaskForceFullMoveAllowance(taskForce) / 60, 6);
  const int32_t cruise = std::min(ShownTaskForceCruiseMoveAllowance(taskForce) / 60, 6);
  // A full allowance under 60 rounds down to 0. It is shown as 1 unless the hold flag is set, so a
  // slow force does not look immobile.
  if (full == 0 && tf.holdFlag == 0) full = 1;
  char moves[FORMAT_LIMIT];
  FormatString(moves, "Moves (m/c)  %d / %d, Fuel - ", full, cruise);
  gPen.Text(15, 33, "%s", moves);
  // The fuel figures are drawn separately because their colour differs, so they start where the
  // measured text ends.
  const int32_t x = 15 + GetTextWidth(moves);
  const int32_t endurance = GetTaskForceEndurance(taskForce);
  // A goal needs both coordinates above 0 and must differ from the hex the force is in; otherwise
  // the fuel needed is shown as 0.
  const bool hasGoal = tf.startX > 0 && tf.startY > 0 && !(tf.startX == tf.x && tf.startY == tf.y);
  if (!hasGoal) {
    SelectTextColor(2);
    gPen.Text(x, 33, "%d / 0", endurance / 60);
  } else {
    const int32_t needed = CheckTaskForceFuelRange(taskForce);
    // Endurance is kept in sixtieths of the unit shown. With 10 needed, an endurance of 600
    // already takes colour 1, since an equal amount counts as short; 660 takes colour 2.
    SelectTextColor(60 * needed >= endurance ? 1 : 2);
    gPen.Text(x, 33, "%d / %d", endurance / 60, needed);
  }
  SelectTextColor(gLabelColour);
}

// Beside carrier aircraft the sorties belong to the carriers' line; elsewhere to the
// float planes.
void DrawFloatPlanes(const Location& tf, const TaskForceTally& tally, int32_t y, int32_t percent, bool carrierLine) {
  if (tally.floatPlanes <= 0) return;
  // A transport force run by the computer gets a plain count with no button to the aircraft
  // orders.
  if (tf.computerControl == 1 && IsTransportTaskForce(tf)) {
    gPen.Text(15, y, "Float Planes:  %d", tally.floatPlanes);
    return;
  }
  gPen.Button(24, 15, y, "Go to aircraft orders screen", "Float Planes: ");
  const int32_t x = 15 + GetTextWidth("Float Planes: ") + 4;
  if (tally.sorties > 0 && !(carrierLine && tally.carrierAircraft > 0)) {
    gPen.Text(x, y, "%d,  MS: %d(%d)", tally.floatPlanes, tally.sorties, percent);
  } else {
    gPen.Text(x, y, "%d", tally.floatPlanes);
  }
}

void DrawLoadAndAircraft(const Location& tf, const TaskForceTally& tally) {
  // For example, 30 sorties left of 40 give 75. The maximum is 0 when no ship's class has sorties,
  // which must not reach the division.
  const int32_t percent = tally.maxSorties > 0 ? tally.sorties * 100 / tally.maxSorties : 0;
  const uint8_t m = tf.mission;
  // Transport and carrier missions use the line at 44 for load or carrier aircraft, which moves
  // the float planes to 55; other missions put float planes at 44.
  if (m == TF_MISSION_FAST_TRANSPORT || m == TF_MISSION_TRANSPORT || m == TF_MISSION_REPLENISHMENT ||
      m == TF_MISSION_SUB_TRANSPORT) {
    gPen.Text(15, 44, "Current Load:  %d of %d", tf.cargoLoad, tf.cargoCapacity);
    DrawFloatPlanes(tf, tally, 55, percent, false);
  } else if (m == TF_MISSION_AIR_COMBAT || m == 13 || m == 14) {
    gPen.Button(25, 15, 44, "Go to aircraft orders screen", "Carrier Aircraft: ");
    const int32_t x = 15 + GetTextWidth("Carrier Aircraft: ") + 4;
    if (tally.carrierAircraft > 0 && tally.sorties > 0) {
      gPen.Text(x, 44, "%d,  MS: %d(%d)", tally.carrierAircraft, tally.sorties, percent);
    } else {
      // Before any sortie the planes aboard still count; a bare 0 would hide them.
      gPen.Text(x, 44, "%d", tally.carrierAircraft);
    }
    DrawFloatPlanes(tf, tally, 55, percent, true);
  } else {
    DrawFloatPlanes(tf, tally, 44, percent, false);
  }
}

// Both fields must be 0: a control tag hands the force to the computer even while computerControl
// is 0.
bool IsHumanControlled(const Location& tf) { return tf.controlTag == 0 && tf.computerControl == 0; }

void DrawCommander(const Location& tf) {
  const int16_t flagship = tf.flagship;
  const int16_t captain = IsShip(flagship) ? gShips[flagship].captain : 0;
  // A leader is named if he has a rank, if the flagship is an AG, or if he is the flagship's own
  // captain. Failing all of these the panel shows a staff officer, even when tf.leader is set.
  const bool shown = (IsLeader(tf.leader) && gLeaders[tf.leader].rank != 0) ||
                     (IsShip(flagship) && GetShipType(flagship) == SHIP_TYPE_AG) ||
                     (IsLeader(tf.leader) && tf.leader == captain);
  // A commander can be changed only while the force is docked and under human control.
  const bool choosable = IsPlace(tf.linkedLocation) && IsHumanControlled(tf);
  // A null name stands for the staff officer in the rest of the function; when it is not null,
  // tf.leader has been checked and may index gLeaders.
  const char* name = shown && IsLeader(tf.leader) ? gLeaders[tf.leader].name : nullptr;
  if (choosable) {
    gPen.Text(15, 72, "Commander:");
    const int32_t x = 15 + GetTextWidth("Commander: ") + 4;
    if (name) {
      gPen.Button(1, x, 72, "Pick a new leader for this task force", "%.20s", name);
    } else {
      gPen.Button(1, x, 72, "Pick a new leader for this task force", "Staff Officer");
    }
  } else if (name) {
    gPen.Text(15, 72, "Commander: %.20s", name);
  } else {
    gPen.Text(15, 72, "Commander:  Staff Officer");
  }
  if (name) {
    const Leader& leader = gLeaders[tf.leader];
    gPen.Text(15, 83, "Rank: %s", leader.rank < RANK_NAME_COUNT ? gRankNames[leader.rank] : "");
    gPen.Text(15, 94, "Leadership: %d, Inspiration: %d", leader.skill, leader.inspiration);
  } else {
    gPen.Text(15, 83, "Leadership:  ?, Inspiration: ?");
  }
}

void DrawWeaponLine(int32_t x, int32_t y, const char* label, int32_t sum, int32_t ammo, int32_t ships) {
  if (sum > 0) {
    // The figure in brackets is the average ammunition percentage of the ships carrying the
    // weapon, not of the whole force.
    gPen.Text(x, y, "%s: %d (%d)", label, sum, Average(ammo, ships));
  } else {
    gPen.Text(x, y, "%s: none", label);
  }
}

void DrawWeapons(const TaskForceTally& t) {
  DrawWeaponLine(15, 110, "Guns", t.guns, t.gunAmmo, t.gunShips);
  DrawWeaponLine(100, 110, "AAA", t.antiAir, t.antiAirAmmo, t.antiAirShips);
  DrawWeaponLine(15, 121, "Torps", t.torpedoes, t.torpedoAmmo, t.torpedoShips);
  DrawWeaponLine(100, 121, "ASW", t.asw, t.aswAmmo, t.aswShips);
}

// Draws the control mode, the human-only options, and then retirement, speed and unloading. In the
// control mode chain the first match wins, so the special cases must come before the general
// computer and human labels.
void DrawControlBlock(const Location& tf, const TaskForceTally& tally) {
  const bool sub = IsSubmarineTaskForce(tf);
  constexpr int32_t x = 185;
  if (sub) {
    const bool computer = tf.computerControl == 1;
    gPen.Button(36, x, 88, computer ? "Change to Human Control" : "Change to Computer Control",
           computer ? "Computer Control" : "Human Control");
  } else if (tf.inConvoyPool == 1) {
    gPen.Button(27, x, 88, "Change to Human Control", "Automatic Convoy");
  } else if (tf.autoConvoy == 1 && IsPlace(tf.convoyStation)) {
    gPen.Button(39, x, 88, "Change to Human Control", "CS: %.20s", gLocations[tf.convoyStation].name);
  } else if (tf.mission == TF_MISSION_TRANSPORT && IsPlace(tf.destination) && tf.computerControl == 1) {
    gPen.Button(39, x, 88, "Change to Human Control", "Computer Control");
  } else if (tf.mission == TF_MISSION_TRANSPORT && IsPlace(tf.destination)) {
    // A transport force under human control with a destination can be handed to an automatic
    // convoy; the hint names that destination as the station it would get.
    gPen.Button(40, x, 88, nullptr, "Human Control");
    AddHint(40, "Change to CS: %.20s", gLocations[tf.destination].name);
  } else if (tf.computerControl == 1 || tf.controlTag != 0) {
    gPen.Button(18, x, 88, "Change to Human Control", "Computer Control");
  } else {
    GreyText(x, 88, "Human Control");
  }
  const bool human = IsHumanControlled(tf);
  if (human) {
    // At x 279 these labels run under the middle column's buttons (x 340) in this font:
    // they stand in the middle column, under its home base line, instead.
    constexpr int32_t ox = 360, oy = 112;
    // The label states the current setting; the same button switches it either way.
    gPen.Button(47, ox, oy, nullptr, tf.autoDisband == 1 ? "Auto-Disband" : "No Auto-Disband");
    gPen.Button(48, ox, oy + 11, nullptr, tf.noRefuel == 1 ? "Do Not Refuel" : "Refueling Ok");
    if (tf.mission == TF_MISSION_BOMBARDMENT) {
      if (tally.surfaceWarships > 0) {
        // Only a force with a surface warship can choose. Without one the label is greyed, in line
        // with CompleteTaskForceRecord, which then sets the flag to 1.
        gPen.Button(65, ox, oy + 22, nullptr, tf.escortsBombard == 1 ? "Escorts Bombard" : "No Escort Bombard");
      } else {
        GreyText(ox, oy + 22, "Escorts Bombard");
      }
    }
  }
  // Retirement, speed and unloading.
  if (sub) {
    GreyText(x, 110, "Patrol/Do not retire");
  } else {
    // Any one of the convoy, computer control or convoy pool settings takes the retirement choice
    // away from the player.
    const bool offered = tf.autoConvoy == 0 && tf.computerControl == 0 && tf.inConvoyPool == 0;
    if (offered) {
      gPen.Button(19, x, 110, nullptr, "%s", RetirementName(tf.retirement));
      // The hint names the setting a click would lead to, while the button shows the present one.
      AddHint(19, "Change to %s", RetirementName(tf.retirement == 1 ? 0 : 1));
    } else {
      GreyText(x, 110, "%s", RetirementName(tf.retirement));
    }
  }
  if (tf.controlTag != 0 || (sub && tf.computerControl == 1)) {
    // Shown in place of the stored speed option while the computer decides the speed.
    GreyText(x, 121, "Mission Speed");
  } else {
    gPen.Button(37, x, 121, "Change speed option", "%s", SpeedName(tf.speedMode));
  }
  const bool unloadOffered = tf.mission == TF_MISSION_FAST_TRANSPORT || tf.mission == TF_MISSION_TRANSPORT ||
                             tf.mission == TF_MISSION_SUB_TRANSPORT;
  if (tf.controlTag != 0) {
    GreyText(x, 132, "Do not Unload");
  } else if (unloadOffered) {
    gPen.Button(38, x, 132, "Change unload at destination option", tf.unloadAtDestination == 1 ? "Unload Cargo"
                                                                                            : "Do not Unload");
  } else {
    GreyText(x, 132, "%s", tf.unloadAtDestination == 1 ? "Unload Cargo" : "Do not Unload");
  }
}

void DrawControlZone(int16_t taskForce, const Location& tf, int16_t side) {
  // Zones are shown on the full map alone, and not for submarines.
  if (!IsFullMapScenario() || IsSubmarineTaskForce(tf)) return;
  if (tf.inConvoyPool == 1) {
    gPen.Text(313, 318, "Control Zone: Auto-Convoy");
    return;
  }
  gPen.Text(313, 318, "Control Zone: %s", ZoneName(GetLocationTheatreForSide(taskForce, side)));
  if (IsHumanControlled(tf)) {
    gPen.Text(313, 329, "Control: Human");
  } else {
    // The control tag doubles as the zone number; ZoneName turns values it has no name for into
    // dashes.
    gPen.Text(313, 329, "Control: Computer (%s)", ZoneName(tf.controlTag));
  }
}

// What the right column offers.
struct RightColumn {
  int16_t base;
  // Set when the base in the hex is Soviet and the Soviet Union has not entered the war; it
  // withholds the port and loading orders.
  bool blocked;
  bool sameSideBase;
  bool transport;
  bool portHex;
  bool capacity;
  bool human;  // not computer controlled
  // True when the force has a control tag.
  bool zone;
};

// The first match wins: an order under way hides a planned fuel stop, which hides a unit to be
// fetched. Idle is what remains.
void DrawCargoStatus(const Location& tf) {
  gPen.Text(565, 210, "Cargo Status:");
  if (tf.carrier == LOAD_ORDER_UNLOAD) {
    gPen.Text(565, 224, "Unloading");
  } else if (tf.carrier == LOAD_ORDER_RESOURCES) {
    gPen.Text(565, 224, "Loading resources");
  } else if (tf.carrier == LOAD_ORDER_OIL) {
    gPen.Text(565, 224, "Loading oil");
  } else if (tf.carrier == LOAD_ORDER_FUEL) {
    gPen.Text(565, 224, "Loading fuel");
  } else if (tf.carrier == LOAD_ORDER_SUPPLIES) {
    gPen.Text(565, 224, "Loading supplies");
  } else if (tf.carrier >= 1 && tf.carrier <= LAST_UNIT_ID) {
    gPen.Text(565, 224, "Loading troops");
  } else if (IsBaseId(tf.refuelAt)) {
    gPen.Text(565, 224, "fuel at %.20s", gLocations[tf.refuelAt].name);
  } else if (tf.landingOrdered >= 1 && tf.landingOrdered <= LAST_UNIT_ID) {
    gPen.Text(565, 224, "get: %.20s %s", gLocations[tf.landingOrdered].name, UnitTypeName(tf.landingOrdered));
  } else {
    gPen.Text(565, 224, "Idle");
  }
  gPen.Text(565, 238, "Total Load: %d of %d", tf.cargoLoad, tf.cargoCapacity);
}

void DrawLoadRows(const Location& tf, const RightColumn& c, const TaskForceTally& tally) {
  // Null when the hex has no base, so the tests of stocks below must check it before reading
  // through it.
  const Location* base = IsPlace(c.base) ? &gLocations[c.base] : nullptr;
  // These two split the question: open lets a running order show its cancel label, and own decides
  // whether that label can be clicked. Under a control tag open may hold while own does not, which
  // gives the greyed label with its explanation.
  const bool open = !c.blocked && c.human;
  const bool own = c.human && !c.zone;
  // A cancel stands where its order does; under a control zone it is only its label.
  // Supplies.
  if (open && tf.carrier == LOAD_ORDER_SUPPLIES && c.capacity && c.portHex) {
    // Loading and cancelling share code 8, so the code alone does not tell which was meant; the
    // fuel row does the same with code 9.
    OfferOrder(true, own, 8, 565, 126, "Cancel loading supplies onto ships in current TF", "Cancel Load Supplies");
  } else {
    // The base must hold at least 2 supplies; a stock of 1 leaves the order greyed.
    OfferOrder(!c.blocked && c.capacity && c.transport && c.sameSideBase && base && base->supply >= 2, own, 8, 565,
               126, "Load supplies onto ships in current TF", "Load Supplies");
  }
  // Fuel.
  if (open && tf.carrier == LOAD_ORDER_FUEL && c.capacity && c.portHex) {
    OfferOrder(true, own, 9, 565, 140, "Cancel load fuel onto ships in current TF", "Cancel Load Fuel");
  } else {
    OfferOrder(!c.blocked && c.capacity && c.transport && c.sameSideBase && base && base->fuel >= 2 && c.portHex,
               own, 9, 565, 140, "Load fuel onto ships in current TF", "Load Fuel");
  }
  // Troops, and only troops.
  const bool troopOrder = tf.carrier >= 1 && tf.carrier <= LAST_UNIT_ID;
  // Both troop rows read the same carrier value, and onlyTroops tells which row started the
  // loading, so only that row offers the cancel.
  if (open && tf.onlyTroops == 0 && troopOrder && c.portHex) {
    OfferOrder(true, own, 46, 565, 154, "Cancel load troops onto ships in current TF", "Cancel Load Troops");
  } else {
    // Unlike supplies and fuel, the troop rows use separate codes for loading and cancelling: 10
    // and 46 here, 29 and 30 below.
    OfferOrder(!c.blocked && c.sameSideBase && tf.onlyTroops == 0 && c.transport && c.portHex && c.capacity, own,
               10, 565, 154, "Load troops onto ships in current TF", "Load Troops");
  }
  if (open && tf.onlyTroops == 1 && troopOrder && c.portHex) {
    OfferOrder(true, own, 30, 565, 168, "Cancel load troops onto ships in current TF", "Cancel Load Only Troops");
  } else {
    OfferOrder(!c.blocked && c.transport && c.portHex && c.capacity, own, 29, 565, 168,
               "Load troops onto ships in current TF", "Load Only Troops");
  }
  // Oil or resources.
  if (open && (tf.carrier == LOAD_ORDER_OIL || tf.carrier == LOAD_ORDER_RESOURCES) && c.capacity && c.portHex) {
    OfferOrder(true, own, 35, 565, 182, "Cancel load oil/resources onto ships in current TF",
               "Cancel Load Oil/Resources");
  } else if (open && tally.hasTanker && c.capacity && c.transport && c.sameSideBase && base && base->oil > 1 &&
             c.portHex && !c.zone) {
    // Oil and resources share this row and oil is tried first. A force with both a tanker and a
    // cargo ship is offered resources only when the base has no more than 1 oil.
    gPen.Button(33, 565, 182, "Load oil onto ships in current TF", "Load Oil");
  } else if (open && tally.hasCargoShip && c.capacity && c.transport && c.sameSideBase && base &&
             base->resource > 1 && c.portHex && !c.zone) {
    gPen.Button(34, 565, 182, "Load resources onto ships in current TF", "Load Resources");
  } else {
    GreyText(565, 182, "Load Oil");
  }
  // Unloading.
  if (open && tf.carrier == LOAD_ORDER_UNLOAD && c.portHex) {
    OfferOrder(true, own, 11, 565, 196, "Cancel Unload supplies from ships in current TF",
               "Cancel Unload Cargo/Troops");
  } else {
    // Unloading depends on the hex and not on who holds a base there, so sameSideBase is not asked
    // for.
    OfferOrder(!c.blocked && c.capacity && c.transport && c.portHex, own, 11, 565, 196,
               "Unload supplies from ships in current TF", "Unload Cargo/Troops");
  }
}

void DrawRightColumn(int16_t taskForce, const Location& tf, const TaskForceTally& tally, int16_t side) {
  RightColumn c{};
  // May be no valid place when the hex has no base, so each use below checks it before indexing.
  c.base = BaseAtLocationHex(taskForce);
  c.blocked = IsPlace(c.base) && gLocations[c.base].nationality == SOVIET && gCampaignState.sovietEntryFlag != 1;
  c.sameSideBase = IsPlace(c.base) && IsSameSide(c.base, taskForce) == SIDE_SAME;
  c.transport = IsTransportTaskForce(tf);
  c.portHex = IsPortHex(tf);
  c.capacity = tf.cargoCapacity > 0;
  c.human = tf.computerControl == 0;
  c.zone = tf.controlTag != 0;
  const bool z = !c.zone;
  // Most orders need both conditions. Forming a force and transferring ships ask only for z, so
  // they stay open under plain computer control.
  const bool own = z && c.human;
  OfferOrder(true, own, 17, 565, 14, "Set a new mission for the current TF", "Set Mission");
  if (tf.missionKind == TF_KIND_ESCORT) {
    gPen.Text(585, 28, "Escort");
  } else if (tf.missionKind == TF_KIND_ASW_COMBAT) {
    gPen.Text(585, 28, "ASW Combat");
  } else {
    gPen.Text(585, 28, "%.20s", MissionName(tf.mission));
  }
  OfferOrder(true, z, 6, 565, 42, "Form a new TF from ships in the current TF's hex", "Form New TF");
  OfferOrder(tally.otherFriendlyShipsInHex, z, 7, 565, 56, "Transfer ships to/from the current TF",
             "Transfer Ships to/from TF");
  const bool portOrders = !c.blocked && c.sameSideBase;
  // portOrders already includes the check that the base is valid, and it is evaluated first, so
  // the port size is never read for a missing base. Disbanding needs a port of at least 3.
  OfferOrder(portOrders && gLocations[c.base].port >= 3, own, 2, 565, 70, "Disband current TF", "Disband TF");
  const bool docked = IsPlace(tf.linkedLocation);
  // One code serves docking and undocking; the label and hint follow the present state.
  OfferOrder(portOrders, own, 3, 565, 84, docked ? "Undock current TF" : "Dock current TF",
             docked ? "Undock TF" : "Dock TF");
  OfferOrder(portOrders, own, 4, 565, 98, "Replenish current TF from local port", "Replenish TF from Port");
  OfferOrder(true, own, 5, 565, 112, "Replenish current TF from ships at sea", "Replenish TF at Sea");
  DrawLoadRows(tf, c, tally);
  DrawCargoStatus(tf);
  // The reaction range.
  if (tf.mission == TF_MISSION_AIR_COMBAT ||
      (tf.mission == TF_MISSION_SURFACE_COMBAT && tf.missionKind != TF_KIND_ASW_COMBAT && z)) {
    // Shown for air combat under any control, but for surface combat only without the ASW role and
    // without a control tag.
    gPen.ImageButton(41, 545, 266, MIN_REACT_IMAGE, "Reduce Range to Minimum");
    gPen.ImageButton(42, 562, 266, PREV_IMAGE, "Reduce Range by 1 hex");
    gPen.Text(582, 266, "Max React  %d", tf.maxReactRange);
    gPen.ImageButton(43, 660, 266, NEXT_IMAGE, "Increase Range by 1 hex");
    gPen.ImageButton(44, 677, 266, MAX_REACT_IMAGE, "Increase Range to Maximum");
  } else {
    GreyText(565, 266, "Do not react to enemy");
  }
  // Barges and PT boats.
  const int16_t firstShip = side == 1 ? FIRST_ALLIED_SHIP : 1;
  // The searches stop before the end, so the end is one past the side's last ship.
  const int16_t endShip = side == 1 ? MAX_SHIPS : FIRST_ALLIED_SHIP;
  const bool sovietHeld = tf.nationality == SOVIET && gCampaignState.sovietEntryFlag == 0;
  // The search runs only after the simple tests have passed, and the button appears only if it
  // finds a ship record within the side's own id range.
  if (!sovietHeld && c.transport && c.human && !c.zone &&
      FindAvailableBargeShip(tally.bargeCargo, firstShip, endShip) > 0) {
    if (side == 1) {
      gPen.Button(12, 565, 288, "Convert supply points in TF to barges", "Activate");
      gPen.Text(625, 288, "Barges");
    } else {
      gPen.Button(12, 565, 288, "Convert supply points in TF to barges", "Activate Barges");
    }
  }
  // Limited to the Allied side, to nationalities 4 to 6, and to a force with at least 50 supplies
  // that count as barge cargo.
  if (side == 1 && (tf.nationality == 4 || tf.nationality == 5 || tf.nationality == 6) && tally.bargeCargo > 49 &&
      c.transport && c.human && !c.zone && FindAvailablePtBoatShip(FIRST_ALLIED_SHIP, MAX_SHIPS) > 0) {
    gPen.Button(13, 565, 302, "Convert supply points in TF to PT Boats", "Activate");
    gPen.Text(625, 302, "PT Boats");
  }
}

void DrawMiddleColumn(const Location& tf, int16_t side) {
  const bool orders = tf.computerControl == 0 && tf.controlTag == 0;
  OfferOrder(true, orders, 14, 360, 14, "Set a destination hex for the current TF", "Set TF Destination");
  // When the computer plays both sides, the landing target is shown as well, and it takes
  // precedence over the stored destination.
  const bool bothComputer = gComputerSide == AI_PLAYS_BOTH;
  if (bothComputer && IsPlace(tf.landingOrdered) && IsPlace(tf.landingTarget)) {
    const Location& at = gLocations[tf.landingTarget];
    gPen.Text(360, 28, "Unload At: %.20s - %d,%d", at.name, at.x, at.y);
  }
  // A force that follows another has no destination of its own to show, so the three destination
  // cases below are all passed over.
  const bool following = tf.moveGroup != 0;
  const int16_t destBase = bothComputer && IsPlace(tf.landingTarget) ? tf.landingTarget : tf.destination;
  // Sources are tried in order: the hex in homeX and homeY, then a destination base, then the hex
  // in startX and startY.
  if (tf.homeX > 0 && tf.homeY > 0 && !following) {
    gPen.Text(360, 42, "Destination Hex: %d,%d", tf.homeX, tf.homeY);
  } else if (IsPlace(destBase) && !following) {
    const Location& at = gLocations[destBase];
    gPen.Text(360, 42, "Destination Hex: %.20s - %d,%d", at.name, at.x, at.y);
  } else if (tf.startX > 0 && tf.startY > 0 && !following) {
    gPen.Text(360, 42, "Destination Hex: %d,%d", tf.startX, tf.startY);
  } else {
    GreyText(360, 42, "Destination Hex: None");
  }
  OfferOrder(true, orders, 15, 360, 56, "Set a TF for the current TF to follow", "Set TF to Follow");
  if (IsTaskForceId(tf.moveGroup)) {
    gPen.Text(360, 70, "TF Followed: %d", TaskForceNumber(tf.moveGroup));
  } else {
    gPen.Text(360, 70, "TF Followed: None");
  }
  OfferOrder(true, orders, 16, 360, 84, "Set a home base for the current TF", "Set HomeBase");
  // A home base that has changed hands reads as none.
  if (IsPlace(tf.homeBase) && gLocations[tf.homeBase].side == side) {
    gPen.Text(360, 98, "Home Base: %.20s", gLocations[tf.homeBase].name);
  } else {
    gPen.Text(360, 98, "Home Base: None");
  }
}

void DrawBottomRow(int16_t taskForce, const Location& tf, int16_t side) {
  const bool orders = tf.computerControl == 0 && tf.controlTag == 0;
  const int16_t rear = TaskForceRearBase(taskForce, side);
  // Stays empty when no rear base is found; the order is then shown greyed with no name after it.
  const char* rearName = IsPlace(rear) ? gLocations[rear].name : "";
  char hint[FORMAT_LIMIT];
  FormatString(hint, "Return TF to %.20s", rearName);
  // Nothing is offered when the force is already in the rear base's hex or the base belongs to the
  // other side.
  const bool rearOffered = IsPlace(rear) && !IsSameHex(rear, taskForce) && gLocations[rear].side == side;
  OfferOrder(rearOffered, orders, 20, 15, 328, hint, "Return to %.20s", rearName);
  const int16_t home = tf.homeBase;
  if (IsPlace(home)) {
    // Unlike the rear base's, the way home is offered under computer control too.
    const bool homeOffered = !IsSameHex(home, taskForce) && home != rear && gLocations[home].side == side;
    Offer(homeOffered, 21, 140, 328, "Return TF to home base", "Return to %.20s", gLocations[home].name);
  }
  // Getting the same force back means it is alone in its hex, so there is nothing to step to.
  if (NextTaskForceFrom(taskForce) != taskForce) {
    gPen.ImageButton(22, 450, 328, PREV_IMAGE, "Go to last TF in hex");
    gPen.Text(470, 328, "Next TF in Hex");
    gPen.ImageButton(23, 550, 328, NEXT_IMAGE, "Go to next TF in hex");
  } else {
    GreyText(470, 328, "Next TF in Hex");
  }
  CreateBackExitButtons(gPen.x + 600, gPen.x + 660, gPen.y + 328, HandleTaskForceDetailScreen);
}

// Sorts a damage figure into bands, worst first: 50 and up gives 1, 20 to 49 gives 2, 11 to 19
// gives 3, and 10 or less gives 0, which CellColour draws in slot 2.
int32_t DamageColourCode(int32_t value) {
  if (value > 49) return 1;
  if (value >= 20) return 2;
  if (value >= 11) return 3;
  return 0;
}

// Cell colours: a code of SetTextColorCode, or 0 for colour slot 2.
void CellColour(int32_t code) {
  if (code > 0) {
    SetTextColorCode(code);
  } else {
    SelectTextColor(2);
  }
}

void DrawTroopsCell(ListCells& cells, int32_t y, const Ship& ship) {
  const int32_t cargo = ship.cargoUnit;
  // Values above SHIP_ID_BASE stand for an air group, with its id added to the base; values from 1
  // to LAST_UNIT_ID stand for a land unit. Others read as none.
  if (cargo > SHIP_ID_BASE && IsAirGroupId(cargo - SHIP_ID_BASE)) {
    const AirGroup& group = gAirGroups[cargo - SHIP_ID_BASE];
    if (group.subGroupNumber > 0) {
      cells.Text(TROOPS_COLUMN, y, "%.20s /%d", group.name, group.subGroupNumber);
    } else {
      cells.Text(TROOPS_COLUMN, y, "%.20s", group.name);
    }
  } else if (cargo > 0 && cargo <= LAST_UNIT_ID) {
    const Location& unit = gLocations[cargo];
    // A fragment of a larger unit shows its number, so that parts of one unit carried by different
    // ships can be told apart.
    if (unit.parentUnit > 0) {
      cells.Text(TROOPS_COLUMN, y, "%.20s/%d %s", unit.name, unit.fragmentNumber,
                 UnitTypeName(static_cast<int16_t>(cargo)));
    } else {
      cells.Text(TROOPS_COLUMN, y, "%.20s %s", unit.name, UnitTypeName(static_cast<int16_t>(cargo)));
    }
  } else {
    cells.Text(TROOPS_COLUMN, y, "none");
  }
}

// Runs once to measure and once to draw, so it must produce the same texts both times or the
// fitted columns will not suit the drawn ones.
void DrawShipRow(ListCells& cells, int32_t row, int16_t id, int16_t flagship) {
  const Ship& ship = gShips[id];
  // Null when the class id is invalid; capacity and class endurance then count as 0.
  const ShipClass* cls = IsShipClassId(ship.classId) ? &gShipClasses[ship.classId] : nullptr;
  const int32_t y = LIST_ROW_HEIGHT * row;
  const int16_t type = GetShipType(id);
  SelectTextColor(gLabelColour);
  cells.Text(0, y, "%s", type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "");
  // The flagship is marked with a # after its name, and the measuring pass counts that mark too.
  cells.Button(1, ROW_ACTION_CODE + row, y, id == flagship ? "%.20s #" : "%.20s", ship.name);
  cells.Hint(ROW_ACTION_CODE + row, "Pick %.20s", ship.name);
  const int32_t classEndurance = cls ? cls->endurance : 0;
  // Colour 1 warns of less than a quarter of the class endurance. For a class with 1000 the limit
  // is 250, so 249 warns and 250 does not.
  SelectTextColor(ship.endurance < classEndurance / 4 ? 1 : 2);
  cells.Text(2, y, "%d", ship.endurance);
  SelectTextColor(gLabelColour);
  cells.Text(3, y, "%d", ShownShipMaxSpeed(id));
  cells.Text(4, y, "%d", ship.tenderLoad);
  const int32_t capacity = cls ? cls->capacity : 0;
  // Cargo ships and large capacities show how full they are; small ones are aircraft
  // or troop spaces.
  if ((GetShipTransportCode(id) == 1 && capacity > 0) || capacity > 99) {
    // Capacity is followed by the percentage filled: 1500 aboard a ship holding 6000 shows as
    // 6000/25.
    cells.Text(5, y, "%d/%d", capacity, capacity > 0 ? ship.cargoLoad * 100 / capacity : 0);
  } else {
    cells.Text(5, y, "%d", capacity);
  }
  CellColour(DamageColourCode(ship.damage));
  cells.Text(6, y, "%d", ship.damage);
  CellColour(DamageColourCode(ship.flooding));
  cells.Text(7, y, "%d", ship.flooding);
  const int32_t fires = DamageColourCode(ship.fires);
  if (fires == 3) {
    // Fires of 11 to 19 take colour slot 5, where damage and flooding in the same band use colour
    // code 3.
    SelectTextColor(5);
  } else {
    CellColour(fires);
  }
  cells.Text(8, y, "%d", ship.fires);
  // The first cargo aboard, under its column.
  int32_t sup = -1;
  // A value of -1 means the column stays a dash. At most one of sup and fuel is set, since the
  // first cargo found ends the search.
  int32_t fuel = -1;
  bool rawCargo = false;
  if (ship.cargoOil > 0) {
    fuel = ship.cargoOil;
    // Oil is shown under Fuel and resources under Sup; the flag gives them another colour so they
    // are not mistaken for fuel or supplies.
    rawCargo = true;
  } else if (ship.cargoResources > 0) {
    sup = ship.cargoResources;
    rawCargo = true;
  } else if (ship.cargoFuel > 0) {
    fuel = ship.cargoFuel;
  } else if (ship.cargoSupplies > 0) {
    sup = ship.cargoSupplies;
  }
  if (rawCargo) {
    SetTextColorCode(2);
  } else {
    SelectTextColor(gLabelColour);
  }
  if (sup >= 0) {
    cells.Text(9, y, "%d", sup);
  } else {
    cells.Text(9, y, "  -");
  }
  if (fuel >= 0) {
    cells.Text(10, y, "%d", fuel);
  } else {
    cells.Text(10, y, "  -");
  }
  SelectTextColor(gLabelColour);
  DrawTroopsCell(cells, y, ship);
}

// Where the ship list's columns stand (from its left edge) and where the Troops texts
// must end. The columns were laid out for narrower letters than this font's: a column
// keeps its x where the texts before it fit (headings and the rows' cells), else moves
// right past them; the Troops texts give up room so the table ends inside the list.
struct ShipColumns {
  // Offsets from the list's left edge, not from the panel's.
  std::array<int32_t, SHIP_COLUMN_COUNT> x;
  int32_t troopsEnd;
};

ShipColumns FitShipColumns(const Location& tf) {
  std::array<int32_t, SHIP_COLUMN_COUNT> widest{};
  // Headings set the least width of each column, so a force with no ships still gets a proper
  // header row.
  for (int32_t column = 0; column < SHIP_COLUMN_COUNT; ++column) widest[column] = GetTextWidth(SHIP_HEADERS[column]);
  // Built on the width array instead of a list, so passing the rows through it widens the columns'
  // figures and puts nothing in a list.
  ListCells measuring(widest);
  for (int32_t row = 0; row < gTaskForceShipCount; ++row)
    DrawShipRow(measuring, row, gTaskForceShipIds[row], tf.flagship);
  std::array<int32_t, SHIP_COLUMN_COUNT> laidOut{};
  for (int32_t column = 0; column < SHIP_COLUMN_COUNT; ++column) laidOut[column] = SHIP_COLUMNS[column].x;
  // The table has 530 less the scroll bar's width to fit in, and Troops is the column named to
  // give up room.
  const FittedTable fitted = FitTable(laidOut, widest, LIST_RIGHT - LIST_LEFT - SCROLL_BAR_WIDTH, TROOPS_COLUMN);
  ShipColumns columns{{}, fitted.ends.back()};
  std::copy(fitted.x.begin(), fitted.x.end(), columns.x.begin());
  return columns;
}

void DrawShipList(const Location& tf) {
  const ShipColumns fitted = FitShipColumns(tf);
  // The dashes of an over-title reach out to the next one, never into it.
  const std::string damage = "-----Damage-----";
  const std::string cargo = "--------Cargo-------";
  // The damage title spans Sys, Flt and Fires, columns 6 to 8, and is cut one gap before column 9,
  // where the cargo title starts.
  gPen.Text(LIST_LEFT + fitted.x[6], 142, "%s", CutTextToWidth(damage, fitted.x[9] - COLUMN_GAP - fitted.x[6]));
  gPen.Text(LIST_LEFT + fitted.x[9], 142, "%s", CutTextToWidth(cargo, fitted.troopsEnd - fitted.x[9]));
  for (int32_t column = 0; column < SHIP_COLUMN_COUNT; ++column) {
    gPen.Button(FIRST_SORT_CODE + column, LIST_LEFT + fitted.x[column], 154, nullptr, "%s", SHIP_HEADERS[column]);
    AddHint(FIRST_SORT_CODE + column, "Sort by %s", SHIP_HEADERS[column]);
  }
  const Rect rect{gPen.x + LIST_LEFT, gPen.y + LIST_TOP, gPen.x + LIST_RIGHT, gPen.y + LIST_BOTTOM};
  OpenScrollList(0, rect, -1);
  // Must be set before the position is restored at the end, as it names the record holding that
  // position.
  SetScrollListPositionStore(0, &gShipListView);
  ListCells cells(0, rect.left, fitted.x, HandleTaskForceDetailScreen);
  cells.CutColumn(TROOPS_COLUMN, fitted.troopsEnd);
  // Row numbers follow gTaskForceShipIds at this point; the sort comes afterwards, so a button's
  // code still leads to its ship.
  for (int32_t row = 0; row < gTaskForceShipCount; ++row)
    DrawShipRow(cells, row, gTaskForceShipIds[row], tf.flagship);
  // Every cell, text or button, is kept at its screen x, which the sort compares: keyed
  // from the list's edge, the text columns would sort nothing.
  ListColumn columns[SHIP_COLUMN_COUNT];
  for (int32_t column = 0; column < SHIP_COLUMN_COUNT; ++column)
    columns[column] = ListColumn{rect.left + fitted.x[column], SHIP_COLUMNS[column].kind};
  SortListRows(columns, SHIP_COLUMN_COUNT, gTaskForceDetailSort);
  ShowScrollListSelection(0, false);
  // Back where the list stood when the panel last showed it.
  RestoreScrollListPosition(0, TASK_FORCE_DETAIL_PANEL);
}

// The task force the panel shows after the upkeep; 0 when it shows none.
int16_t ShownTaskForce() { return IsTaskForceId(gPanelTaskForce) ? static_cast<int16_t>(gPanelTaskForce) : 0; }

// The picture of the task force's role when it has one, else of its mission.
void DrawMissionPicture(const Location& tf, int16_t side) {
  // The images share ids between the sides, so the old ones are freed before the current side's
  // sheet is loaded into the same ids.
  for (int32_t id = MISSION_PICTURE_FIRST; id < MISSION_PICTURE_FIRST + MISSION_PICTURES; ++id) FreeImage(id, true);
  LoadScaledImages(side == SIDE_JAPANESE ? "j_mission.bmp" : "a_mission.bmp", MISSION_PICTURE_FIRST, MISSION_PICTURE_W,
                   MISSION_PICTURE_H, static_cast<int32_t>(MAGENTA));
  const int32_t k = tf.missionKind != 0 ? tf.missionKind : tf.mission;
  // Mission 1 uses id 225250. A number outside 1 to 21, or an image that cannot be found, gives a
  // negative index and no picture is drawn.
  const int32_t index = k >= 1 && k <= MISSION_PICTURES ? FindImage(MISSION_PICTURE_FIRST - 1 + k) : -1;
  if (index >= 0) DrawImage(&gImage[index], gPen.x + 185, gPen.y + 28);
}

}  // namespace

// Fills gaps in an order that matters: the flagship first, then its captain, who may become the
// commander, then the nationality taken from the flagship. Ids that are no task force are ignored.
void CompleteTaskForceRecord(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& tf = gLocations[taskForce];
  if (!IsShip(tf.flagship)) ChooseTaskForceFlagship(taskForce);
  const int16_t flagship = tf.flagship;
  if (IsShip(flagship)) {
    Ship& ship = gShips[flagship];
    // A captain with rank 0 counts as missing, just as a leader with rank 0 does below.
    if (!IsLeader(ship.captain) || gLeaders[ship.captain].rank == 0)
      ship.captain = static_cast<int16_t>(AssignShipCaptain(flagship, 0, 0));
    // An existing ranked commander is kept; otherwise the flagship's captain takes over, provided
    // there is one.
    if ((!IsLeader(tf.leader) || gLeaders[tf.leader].rank == 0) && IsLeader(ship.captain)) tf.leader = ship.captain;
    tf.nationality = ship.nationality;
  }
  // The home base decides only when the nationality is still 0 after the flagship has been
  // consulted.
  if (tf.nationality == 0 && IsPlace(tf.homeBase))
    tf.nationality = NavalNationality(gLocations[tf.homeBase].nationality);
  bool warship = false;
  ForEachTaskForceShip(taskForce, [&](int16_t ship) {
    Ship& s = gShips[ship];
    // Cargo above SHIP_ID_BASE refers to an air group, which only an AK may carry; on other ships
    // the reference is cleared.
    if (s.cargoUnit > SHIP_ID_BASE && GetShipType(ship) != SHIP_TYPE_AK) s.cargoUnit = 0;
    if (IsSurfaceWarshipType(ship)) warship = true;
  });
  if (tf.mission == TF_MISSION_BOMBARDMENT && !warship) tf.escortsBombard = 1;
  // Dropped last, after the nationality may have been taken from it. A base that is not on the
  // acting side does not stay as home.
  if (tf.homeBase > 0 && (!IsPlace(tf.homeBase) || gLocations[tf.homeBase].side != gAiActingSide)) tf.homeBase = 0;
}

bool IsFriendlyBaseAtLocation(int16_t location) {
  const int16_t base = BaseAtLocationHex(location);
  // A location with no base in its hex counts as friendly, so a true result does not prove that a
  // base is there.
  if (base <= 0) return true;
  return IsSameSide(base, location) != SIDE_DIFFERENT;
}

void DrawTaskForceDetailScreen(int32_t panel, int32_t) {
  if (!IsTopScreenPanel(TASK_FORCE_DETAIL_PANEL)) return;
  CloseScrollList(4);
  SelectPanelAt(panel);
  // The blocks draw relative to this origin, so it must be set before any of them runs.
  gPen.x = gPanels->panels[panel].x;
  gPen.y = gPanels->panels[panel].y;
  DrawScreenBackground(BACKGROUND_ART, nullptr);
  RemoveButtons(0, panel);
  const int16_t taskForce = ShownTaskForce();
  // Reset before the early return, so the ship count does not describe an earlier force when none
  // is shown.
  gTaskForceShipCount = 0;
  if (taskForce == 0) return;
  const Location& tf = gLocations[taskForce];
  const int16_t side = gAiActingSide;
  // Has to run before the heading and the ship list, which rely on the count and ids it stores.
  const TaskForceTally tally = TallyTaskForce(taskForce, side);
  ResetScrollListView(0);
  CloseScrollLists();
  // Chosen before any label is drawn, because GreyText and others return to this colour after
  // using their own.
  gLabelColour = tf.computerControl == 1 ? GREY : PLAIN;
  SelectTextColor(gLabelColour);
  // Positions and column widths come from measured text, so the font must be selected before the
  // first block.
  SelectFont(5);
  DrawHeading(taskForce, tf);
  DrawMovesAndFuel(taskForce, tf);
  DrawLoadAndAircraft(tf, tally);
  DrawCommander(tf);
  DrawWeapons(tally);
  DrawMissionPicture(tf, side);
  SelectTextColor(gLabelColour);
  DrawControlBlock(tf, tally);
  DrawControlZone(taskForce, tf, side);
  DrawRightColumn(taskForce, tf, tally, side);
  DrawMiddleColumn(tf, side);
  DrawBottomRow(taskForce, tf, side);
  DrawShipList(tf);
  DrawScrollList(0, false);
  SelectPanel(1);
}
