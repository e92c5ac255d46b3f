/*
 * Turns a click on the orders map into an order for the selected task force or for the unit or air
 * group of the panel. RunOrdersPhase passes clicks to RunLocationPick or RunHexPick, which choose
 * a handler by gMapPickMode; the handler checks the target, writes the order into gLocations or
 * gAirGroups and tells the player. A result of true ends the nested run, false leaves the pick
 * open for another click. Handlers read gMapClickContents and the cursor hex, so both must be set
 * from the click beforehand.
 */
#include "shell/orders_map_picks.h"

#include "screens/airnaval/air_group_transfer_screen.h"
#include "shell/map_view_services.h"
#include "shell/orders_phase.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_orders.h"
#include "world/ship.h"
#include "world/world_queries.h"

namespace {

constexpr uint8_t SOVIET_NATIONALITY = 13;
// The load order a computer-run transport gets for a base destination: load supplies.
constexpr int16_t LOAD_SUPPLIES_ORDER = 9001;
constexpr uint8_t MISSION_BOMBARDMENT = 3;
constexpr uint8_t MISSION_MINE_WARFARE = 7;
constexpr int16_t AIR_MISSION_TROOP_TRANSPORT = 10;
constexpr int16_t AIR_MISSION_AIR_TRANSPORT = 11;
// Location.iconKind of a unit that can be dropped from the air.
constexpr int16_t AIRBORNE_UNIT_KIND = 13;
// A coastal hex (HexCell.sideSummary): ships reach it, seaplanes alight there.
constexpr int32_t COASTAL_HEX = 1;
// Damage counters of a carrier beyond which no group flies off it.
constexpr int32_t CARRIER_DAMAGE_LIMIT = 49;

// A unit that marches and plans offensives: a headquarters or a ground unit.
bool IsMarchingUnitId(int32_t id) { return IsHeadquartersId(id) || (id >= FIRST_UNIT_ID && id < FIRST_TF_ID); }

// A float fighter passes both this test and IsSeaplaneKind: it can fly long range cap, yet
// transfers only to a coastal hex.
bool IsFighterKind(uint8_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_FLOAT_FIGHTER;
}
bool IsSeaplaneKind(uint8_t kind) {
  return kind == KIND_PATROL || kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER;
}

bool IsInactiveSoviet(const Location& place) { return place.nationality == SOVIET_NATIONALITY && gSovietEntryFlag == 0; }

// A hex without a grid cell gives 0. That value passes the inland test of task forces (above 1)
// but fails the seaplane tests, which ask for exactly 1.
int32_t HexSummaryOf(int32_t x, int32_t y) {
  const int32_t cell = HexGridIndex(x, y);
  return cell < 0 ? 0 : gHexMap[cell].sideSummary;
}

// The number shown to the player is the offset from the first task force id: FIRST_TF_ID + 7 reads
// as TF 7.
int32_t TaskForceNumber(int32_t taskForce) { return taskForce % FIRST_TF_ID; }

// The clicked hex's lists of the ordering side and of the other side.
const HexContents& OwnContents() { return gMapClickContents[gAiActingSide == SIDE_ALLIED ? 1 : 0]; }
const HexContents& OtherContents() { return gMapClickContents[gAiActingSide == SIDE_ALLIED ? 0 : 1]; }
// An empty list gives 0, which callers take as "none" and then try the other side's list.
int16_t First(const int32_t* list, int32_t count) { return count > 0 ? static_cast<int16_t>(list[0]) : 0; }

// A refused pick: the message, and the map browses again.
bool Refuse(const char* text) {
  // The text goes through "%s" so that a percent sign in it is not read as a format.
  ShowMessageBox(true, "%s", text);
  gMapPickMode = MAP_MODE_BROWSE;
  return true;
}

// A pick whose panel handed no record to order ends at once.
bool EndWithoutOrder() {
  gMapPickMode = MAP_MODE_BROWSE;
  return true;
}

// ---- Task force destination (mode 8) ----

bool OrderTaskForceToBase(int16_t taskForce, int16_t base) {
  Location& tf = gLocations[taskForce];
  const Location& target = gLocations[base];
  // A base destination and a bare hex destination exclude each other: homeX and homeY, which
  // OrderTaskForceToHex fills, are emptied once the base is written.
  if (BaseAtLocationHex(base) > 0) {
    tf.destination = base;
    tf.homeX = 0;
    tf.homeY = 0;
  }
  SetTaskForceGoalHex(taskForce, target.x, target.y);
  // moveGroup is the link PickTaskForceToFollow writes; clearing it, with the other standing
  // orders, leaves the new destination as the one in force.
  tf.moveGroup = 0;
  tf.routeTarget = 0;
  tf.replenishTarget = 0;
  tf.landingOrdered = 0;
  gMapPickMode = MAP_MODE_BROWSE;
  // Only task forces under computer control on these three missions also get a load order; for
  // others carrier and convoyStation keep their values.
  if (tf.computerControl == 1 && (tf.mission == 4 || tf.mission == 5 || tf.mission == 10)) {
    tf.carrier = LOAD_SUPPLIES_ORDER;
    tf.convoyStation = base;
  }
  if (tf.mission == MISSION_BOMBARDMENT)
    ShowMessageBox(true, "TF %d will bombard %.20s", TaskForceNumber(taskForce), target.name);
  else
    ShowMessageBox(true, "TF %d will move to %.20s", TaskForceNumber(taskForce), target.name);
  return true;
}

bool OrderTaskForceToHex(int16_t taskForce, int32_t x, int32_t y) {
  Location& tf = gLocations[taskForce];
  SetTaskForceGoalHex(taskForce, x, y);
  tf.moveGroup = 0;
  tf.replenishTarget = 0;
  tf.landingOrdered = 0;
  // A hex with a base becomes a base order, which sets the goal again from the base's own
  // coordinates. Only a hex without one goes on to store homeX and homeY.
  const int16_t base = GetBaseAtHex(x, y);
  if (IsBaseId(base)) return OrderTaskForceToBase(taskForce, base);
  tf.homeX = static_cast<int16_t>(x);
  tf.homeY = static_cast<int16_t>(y);
  ShowMessageBox(true, "TF %d will move to hex %d,%d", TaskForceNumber(taskForce), x, y);
  // The hex named here comes from startX and startY, not from the click.
  if (tf.mission == MISSION_MINE_WARFARE && tf.retirement == 0)
    ShowMessageBox(true, "TF %d will conduct mine warfare ops in hex %d , %d", TaskForceNumber(taskForce), tf.startX,
                   tf.startY);
  gMapPickMode = MAP_MODE_BROWSE;
  CenterMapOnLocation(taskForce, 0);
  return true;
}

// The task force being ordered; 0 when the panel handed none.
int16_t OrderedTaskForce() { return IsTaskForceId(gSelectedTaskForce) ? gSelectedTaskForce : 0; }

bool PickTaskForceDestination(int16_t location) {
  const int16_t taskForce = OrderedTaskForce();
  if (taskForce == 0) return EndWithoutOrder();
  // A click on a unit or task force standing in a base hex counts as a click on the base, so the
  // checks and the order below use the base's record.
  if (!IsBaseId(location)) {
    const int16_t base = BaseAtLocationHex(location);
    if (base > 0) location = base;
  }
  const Location& place = gLocations[location];
  if (IsInactiveSoviet(place)) return Refuse("TASK FORCE CANNOT MOVE TO INACTIVE SOVIET BASE !!!");
  // Summaries 0 and 1 pass and 2 or more is refused, for bases as well as for other locations.
  if (HexSummaryOf(place.x, place.y) > COASTAL_HEX) return Refuse("TASK FORCE CANNOT MOVE INLAND !!!");
  if (IsBaseId(location)) return OrderTaskForceToBase(taskForce, location);
  return OrderTaskForceToHex(taskForce, gCursorHexX, gCursorHexY);
}

// ---- Follow (mode 9) and home base (mode 12) ----

bool PickTaskForceToFollow(int16_t location) {
  const int16_t taskForce = OrderedTaskForce();
  if (taskForce == 0) return EndWithoutOrder();
  // A task force cannot follow itself; such a click is like any other.
  if (IsTaskForceId(location) && location != taskForce &&
      gLocations[location].side == gLocations[taskForce].side) {
    // An earlier unfit click may have moved the selection to another task force through
    // SelectClickedLocation. The remembered source is put back first, because the order below is
    // written to gSelectedTaskForce.
    if (IsTaskForceId(gFollowSourceTaskForce)) {
      gSelectedTaskForce = gFollowSourceTaskForce;
      gPanelTaskForce = gFollowSourceTaskForce;
    }
    gLocations[gSelectedTaskForce].moveGroup = location;
    // Cleared so that the next follow pick does not restore this task force.
    gFollowSourceTaskForce = 0;
    gMapPickMode = MAP_MODE_BROWSE;
    ShowMessageBox(true, "TF %d will follow TF %d", TaskForceNumber(gSelectedTaskForce), TaskForceNumber(location));
    return true;
  }
  // The pick stays open whatever the selection made of the mode.
  SelectClickedLocation(location);
  // SelectClickedLocation can switch to browse, base or ground unit mode; without this line the
  // next click would open a panel instead of choosing a leader.
  gMapPickMode = PICK_TASK_FORCE_TO_FOLLOW;
  return false;
}

bool PickHomeBase(int16_t location) {
  const int16_t taskForce = OrderedTaskForce();
  if (taskForce == 0) return EndWithoutOrder();
  const Location& place = gLocations[location];
  if (IsInactiveSoviet(place)) return Refuse("CANNOT BASE AT INACTIVE SOVIET BASE !!!");
  // The location itself must be a base: a click on a unit in a base hex is refused here, unlike in
  // the destination pick.
  if (!IsBaseId(location) || place.side != gLocations[taskForce].side) return Refuse("MUST BE FRIENDLY BASE !!!");
  gLocations[taskForce].homeBase = location;
  gMapPickMode = MAP_MODE_BROWSE;
  ShowMessageBox(true, "TF %d will return to %.20s", TaskForceNumber(taskForce), place.name);
  return true;
}

// ---- March (mode 11) and offensive target (mode 19) ----

bool PickMarchDestination(int32_t x, int32_t y) {
  const int32_t unit = gPanelUnit;
  if (!IsMarchingUnitId(unit)) {
    gMapPickMode = MAP_MODE_NEUTRAL;
    return true;
  }
  Location& row = gLocations[unit];
  // The clicked hex is only provisional. If the hex holds a base, own before other, the base
  // becomes the destination and its coordinates replace these.
  row.destX = static_cast<int16_t>(x);
  row.destY = static_cast<int16_t>(y);
  const HexContents& own = OwnContents();
  const HexContents& other = OtherContents();
  int16_t target = First(own.bases, own.baseCount);
  if (target == 0) target = First(other.bases, other.baseCount);
  if (target > 0) {
    row.destination = target;
    row.destX = gLocations[target].x;
    row.destY = gLocations[target].y;
  }
  // The fill starts at the destination, so the value at the unit's own hex tells whether it can be
  // reached. It must run before gHexRangeGrid is read below.
  FloodFillOrdersRange(row.destX, row.destY);
  gMapPickMode = MAP_MODE_NEUTRAL;
  // Column of the opposing side in gHexGridC: 0 when the Allies give the order, otherwise 1.
  const int32_t enemy = 1 - (gAiActingSide == SIDE_ALLIED ? 1 : 0);
  const int32_t from = HexGridIndex(row.x, row.y);
  const int32_t to = HexGridIndex(row.destX, row.destY);
  const char* refusal = nullptr;
  // Both ends must lie in an enemy zone for this refusal; leaving a zone for a free hex, or
  // entering one from a free hex, is allowed.
  if (from >= 0 && to >= 0 && gHexGridC[from][enemy] != 0 && gHexGridC[to][enemy] != 0)
    refusal = "Unit may not move from one enemy zone of control into another";
  else if (from < 0 || gHexRangeGrid[from] <= 0)
    refusal = "Adequate supply line cannot be trained to this hex";
  if (refusal != nullptr) {
    ShowMessageBox(true, "%s", refusal);
    // Zero coordinates take back the march, as a cancelled pick does in RunOrdersPhase.
    row.destX = 0;
    row.destY = 0;
    CenterMapOnLocation(static_cast<int16_t>(unit), 0);
    return true;
  }
  SetHeadingFromSearchGrid(static_cast<int16_t>(unit));
  if (target > 0)
    ShowMessageBox(true, "Unit will march to %.20s", gLocations[target].name);
  else
    ShowMessageBox(true, "Unit will march to %d , %d", row.destX, row.destY);
  return true;
}

bool PickOffensiveTarget(int16_t location) {
  const int32_t unit = gPanelUnit;
  if (!IsMarchingUnitId(unit)) return true;
  const int16_t base = IsBaseId(location) ? location : BaseAtLocationHex(location);
  Location& row = gLocations[unit];
  // Only a change of target resets readiness; clicking the present target again keeps what the
  // unit has built up.
  if (IsBaseId(base) && base != row.target) {
    row.target = base;
    row.readiness = 0;
    char name[128] = "";
    FormatUnitName(static_cast<int16_t>(unit), name);
    ShowMessageBox(true, "%s will plan for %s", name, gLocations[base].name);
  }
  return true;
}

// ---- Air transfer (mode 7) ----

int16_t OrderedAirGroup() {
  const int32_t group = gPanelAirGroup;
  // Slot 0 and slots without an aircraft type count as no group, so callers may index gAirGroups
  // and gAircraftTypes with the result.
  return group > 0 && group < MAX_AIR_GROUPS && gAirGroups[group].aircraftType != 0 ? static_cast<int16_t>(group) : 0;
}

uint8_t AircraftKindOf(const AirGroup& group) { return gAircraftTypes[group.aircraftType].kind; }

// Unlike Refuse, this also clears transferTarget, which PickAirTransfer may already have written
// when TransferAirGroup fails.
bool RefuseTransfer(AirGroup& group) {
  ShowMessageBox(true, "Group cannot transfer to this location!");
  group.transferTarget = 0;
  gRedrawScreen = 1;
  return true;
}

bool PickAirTransfer(int16_t location) {
  const int16_t id = OrderedAirGroup();
  if (id == 0) return EndWithoutOrder();
  AirGroup& group = gAirGroups[id];
  const Location& place = gLocations[location];
  const bool seaplane = IsSeaplaneKind(AircraftKindOf(group));
  const int16_t ship = GetAirGroupShip(id);
  // Groups not aboard a ship skip the damage test.
  if (ship > 0 && ship < MAX_SHIPS) {
    const Ship& carrier = gShips[ship];
    // The three counters are added up: 20 + 20 + 9 = 49 still lets the group leave, 50 does not.
    if (carrier.fires + carrier.damage + carrier.flooding > CARRIER_DAMAGE_LIMIT)
      return Refuse("Group cannot transfer to this location!");
  }
  if (seaplane && HexSummaryOf(place.x, place.y) != COASTAL_HEX) return Refuse("Group cannot transfer to this location!");
  // The side is checked for every group, the airfield only for landplanes; seaplanes have passed
  // the coast test instead.
  if (place.side != gAiActingSide || (!seaplane && place.airfield < 1)) return Refuse("NOT ALLOWED");
  // A group of a shore-bound headquarters may move only to a place under that same headquarters.
  if (IsShoreBoundHq(group.hq) && place.hq != group.hq) return RefuseTransfer(group);
  // TransferAirGroup takes no arguments, so the target must stand in the record before the call.
  group.transferTarget = location;
  if (!TransferAirGroup()) return RefuseTransfer(group);
  ShowMessageBox(true, "%.20s transfers to %.20s", group.name, place.name);
  gRedrawScreen = 1;
  gMapPickMode = MAP_MODE_BASE;
  return true;
}

// ---- Air target (mode 5) ----

// Where the group's distances are measured from: its base, its ship's task force or the
// ship's base; location 1 when it has no place on the map.
int16_t AirGroupOrigin(int16_t id) {
  const int16_t place = GetAirGroupLocation(id);
  // The fallback keeps the result a valid index, since callers read gLocations with it and measure
  // distances from it.
  return place < 1 || place >= MAX_LOCATIONS ? 1 : place;
}

bool IsAirGroupInTaskForce(int16_t id) {
  const int16_t ship = GetAirGroupShip(id);
  return ship > 0 && ship < MAX_SHIPS && gShips[ship].taskForceId > 0;
}

// The checks of the transport missions; a refusal's text, or null.
const char* TransportRefusal(const AirGroup& group, const Location& place, int16_t location, int16_t origin,
                             bool seaplane) {
  const int16_t cargo = group.missionTarget;
  const bool hasCargo = cargo > 0 && cargo < MAX_LOCATIONS;
  // Cargo that cannot be dropped has to be landed, so it needs a friendly place with a coast or an
  // airfield. An airborne unit skips those checks but not the restricted troops check.
  const bool carriesGroundUnit = group.mission == AIR_MISSION_AIR_TRANSPORT && hasCargo &&
                                 gLocations[cargo].iconKind != AIRBORNE_UNIT_KIND;
  if (carriesGroundUnit && place.side != group.side) return "NO FRIENDLY AIRFIELD AT SELECTED LOCATION !!!";
  if (IsTaskForceId(location) && place.side != gLocations[origin].side) return "MAY NOT TARGET ENEMY TF !!!";
  // Seaplanes set troops down on the water, so they need a coast even where an airfield is.
  if (carriesGroundUnit && seaplane && HexSummaryOf(place.x, place.y) != COASTAL_HEX)
    return "NO COAST LINE AT SELECTED LOCATION !!!";
  if (carriesGroundUnit && !seaplane && place.airfield < 1) return "NO FRIENDLY AIRFIELD AT SELECTED LOCATION !!!";
  if (group.mission == AIR_MISSION_AIR_TRANSPORT && hasCargo && IsShoreBoundHq(gLocations[cargo].hq))
    return "CANNOT AIR TRANSPORT RESTRICTED TROOPS!!!";
  // A place of the other side is still accepted when own ground units stand in the clicked hex.
  if (group.mission == AIR_MISSION_TROOP_TRANSPORT && place.side != group.side && OwnContents().groundUnitCount == 0)
    return "NO TROOPS OR FRIENDLY BASE AT SELECTED LOCATION !!!";
  return nullptr;
}

bool TakeAirTarget(AirGroup& group, int16_t location, int16_t distance, int32_t range) {
  const Location& place = gLocations[location];
  group.target = location;
  gRedrawScreen = 1;
  gCursorHexX = place.x;
  gCursorHexY = place.y;
  gMapPickMode = MAP_MODE_BROWSE;
  // A task force stays the target itself; the search for a base in its hex is for other locations.
  if (IsTaskForceId(location)) return true;
  const HexContents& own = OwnContents();
  const HexContents& other = OtherContents();
  int16_t base = First(other.bases, other.baseCount);
  if (base == 0) base = First(own.bases, own.baseCount);
  if (base > 0) {
    group.target = base;
    ShowMessageBox(true, "%.20s %s targeted", gLocations[base].name, LocationTypeName(gLocations[base].type));
    // The strike range is raised to reach the target, then capped at a third of the aircraft's
    // range. With range 30 and distance 8, a setting of 5 becomes 8 and one of 14 becomes 10.
    if (group.strikeRange < distance) group.strikeRange = distance;
    if (group.strikeRange > range / 3) group.strikeRange = static_cast<int16_t>(range / 3);
    return true;
  }
  int16_t unit = First(other.groundUnits, other.groundUnitCount);
  if (unit == 0) unit = First(own.groundUnits, own.groundUnitCount);
  // Without a base the clicked location stays the target; the unit found only moves the cursor hex
  // that the message names.
  if (unit > 0) {
    gCursorHexX = gLocations[unit].x;
    gCursorHexY = gLocations[unit].y;
  }
  ShowMessageBox(true, "Hex %d, %d targeted", gCursorHexX, gCursorHexY);
  return true;
}

// The allowed distance depends on the work, in whole numbers: with range 30, long range cap
// reaches 7, transports 15 and other missions 10. Range and transport checks come first, then the
// Soviet and task force ones.
bool PickAirTarget(int16_t location) {
  const int16_t id = OrderedAirGroup();
  if (id == 0) return EndWithoutOrder();
  AirGroup& group = gAirGroups[id];
  const Location& place = gLocations[location];
  const uint8_t kind = AircraftKindOf(group);
  const int32_t range = gAircraftTypes[group.aircraftType].range;
  const int16_t origin = AirGroupOrigin(id);
  const int16_t distance = LocationDistance(origin, location);
  const bool taskForceTarget = IsTaskForceId(location);
  const bool longRangeCap = IsFighterKind(kind) && group.searchPercent > 99;
  if (longRangeCap) {
    if (distance > range / 4) {
      if (!taskForceTarget) {
        ShowMessageBox(true, "TARGET RANGE %d TO FAR FOR LONG RANGE CAP !!!", distance);
        gMapPickMode = MAP_MODE_BROWSE;
        return true;
      }
      // Distance does not refuse a task force as a cap target: the player is warned and the order
      // goes on to the later checks.
      ShowMessageBox(true, "TARGET TASK FORCE CURRENTLY OUT OF RANGE !!!");
    }
  } else if (group.mission == AIR_MISSION_TROOP_TRANSPORT || group.mission == AIR_MISSION_AIR_TRANSPORT) {
    if (distance > range / 2) {
      ShowMessageBox(true, "DESTINATION RANGE %d TO FAR !!!", distance);
      gMapPickMode = MAP_MODE_BROWSE;
      return true;
    }
    const char* refusal = TransportRefusal(group, place, location, origin, IsSeaplaneKind(kind));
    if (refusal != nullptr) return Refuse(refusal);
  } else if (distance > range / 3) {
    // A group aboard a task force is likewise only warned, while one based elsewhere is refused.
    if (!IsAirGroupInTaskForce(id)) {
      ShowMessageBox(true, "TARGET RANGE %d TO FAR !!!", distance);
      gMapPickMode = MAP_MODE_BROWSE;
      return true;
    }
    ShowMessageBox(true, "GROUP CURRENTLY OUT OF RANGE !!!");
  }
  if (IsInactiveSoviet(place)) return Refuse("MAY NOT TARGET UNTIL SOVIETS BECOME ACTIVE !!!");
  // Only long range cap may be set over a task force.
  if (taskForceTarget && !longRangeCap) return Refuse("MAY NOT TARGET TF !!!");
  return TakeAirTarget(group, location, distance, range);
}

}  // namespace

// Decides whether a click is routed to a pick; the narrower IsFullMapPickMode decides the layout
// and whether a cancel ends the run.
bool IsMapPickMode(int32_t mode) { return IsFullMapPickMode(mode) || mode == PICK_OFFENSIVE_TARGET; }

bool IsFullMapPickMode(int32_t mode) {
  return mode == PICK_AIR_TARGET || mode == PICK_AIR_TRANSFER || mode == PICK_TASK_FORCE_DESTINATION ||
         mode == PICK_TASK_FORCE_TO_FOLLOW || mode == PICK_MARCH_DESTINATION || mode == PICK_HOME_BASE;
}

bool RunLocationPick(const MapClick& click) {
  const int16_t location = click.location;
  // An id outside the table leaves the pick open and is never used as an index.
  if (location < 1 || location >= MAX_LOCATIONS) return false;
  switch (gMapPickMode) {
    case PICK_AIR_TARGET:
      return PickAirTarget(location);
    case PICK_AIR_TRANSFER:
      return PickAirTransfer(location);
    case PICK_TASK_FORCE_DESTINATION:
      return PickTaskForceDestination(location);
    case PICK_TASK_FORCE_TO_FOLLOW:
      return PickTaskForceToFollow(location);
    case PICK_MARCH_DESTINATION:
      // A march goes to a hex, not to the clicked record; PickMarchDestination finds a base there
      // from the click's lists.
      return PickMarchDestination(gCursorHexX, gCursorHexY);
    case PICK_HOME_BASE:
      return PickHomeBase(location);
    case PICK_OFFENSIVE_TARGET:
      return PickOffensiveTarget(location);
    default:
      return false;
  }
}

// Follow, home base, transfer and offensive target picks need a location, so an empty hex changes
// nothing for them and returns false.
bool RunHexPick(int32_t x, int32_t y) {
  if (gMapPickMode == PICK_TASK_FORCE_DESTINATION) {
    const int16_t taskForce = OrderedTaskForce();
    return taskForce == 0 ? EndWithoutOrder() : OrderTaskForceToHex(taskForce, x, y);
  }
  if (gMapPickMode == PICK_MARCH_DESTINATION) return PickMarchDestination(x, y);
  // Nothing in the hex can be struck or flown to; the pick stays open for another try.
  if (gMapPickMode == PICK_AIR_TARGET && OrderedAirGroup() != 0) ShowMessageBox(true, "NO TARGET AT SELECTED HEX !!!");
  return false;
}
