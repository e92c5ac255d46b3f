#include "combat/carrier_reactions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ai/operations/air_power_map.h"
#include "combat/air_phases.h"
#include "combat/air_transfers.h"
#include "engine/geometry.h"
#include "engine/map_grid.h"
#include "turn/naval_movement.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/strategic_map.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int32_t MODE_SEA = 0;
// Steps the start's value lies above the hex distance to the goal.
constexpr int32_t ROUTE_MARGIN = 60;
// Added to the value of each hex taken onto the climbed route.
constexpr int32_t ON_ROUTE = 10000;
// The reaction heads for the route hex this many steps short of the enemy.
constexpr int32_t SIDE0_STANDOFF = 3;
constexpr int32_t SIDE1_STANDOFF = 2;
constexpr int16_t MAX_REACTION_ATTACK_LEVEL = 900;
constexpr int32_t MIN_REACTION_PLANES = 30;
constexpr uint8_t FULL_PATROL = 100;
constexpr int32_t CAP_COVER_ENOUGH = 20;
constexpr uint8_t MIN_CAP_READY = 5;
constexpr int32_t NOT_IN_REACH = 999;
constexpr int16_t HEAVY_DECK_DAMAGE = 49;
constexpr int16_t LAST_ARRIVAL_STATUS = 2;
constexpr int16_t USABLE_AIRFIELD_DAMAGE = 75;
// A flood in which values keep being lowered and raised again stops after this many
// expansions; every hex has then been looked at many times over.
constexpr int64_t MAX_FLOOD_EXPANSIONS = int64_t{ROUTE_GRID_SIZE} * ROUTE_GRID_SIZE * 12;

bool OnMapTable(int32_t x, int32_t y) { return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE; }

int32_t& RouteValue(int32_t x, int32_t y) { return gRouteScratch[x * ROUTE_GRID_SIZE + y]; }

const HexCell& CellAt(int32_t x, int32_t y) { return gHexMap[x * MAP_SIZE + y]; }

// Terrain class of a hex; a hex off the map counts as land.
int32_t TerrainClassAt(int32_t x, int32_t y) { return OnMapTable(x, y) ? CellAt(x, y).sideSummary : 2; }

void MarkHex(int32_t x, int32_t y) { SetCellImage(gMapGrid, x, y, CELL_SET_CALLBACK_B_FLAG, 1); }

struct OpenHex {
  int16_t x;
  int16_t y;
  int32_t value;
};

// The open list stays in ascending order of value; a new entry goes after its equals,
// so the last entry, the next taken, is the newest of the highest.
void InsertOpen(std::vector<OpenHex>& open, OpenHex entry) {
  auto below = [](const OpenHex& a, const OpenHex& b) { return a.value < b.value; };
  open.insert(std::upper_bound(open.begin(), open.end(), entry, below), entry);
}

void Flood(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool hasGoal, int32_t startValue,
           int32_t markFrom, int32_t mode) {
  NoteRouteScratchOverwritten();
  std::memset(gRouteScratch, 0, sizeof(gRouteScratch));
  RouteValue(startX, startY) = startValue;
  MarkHex(startX, startY);
  std::vector<OpenHex> open{{static_cast<int16_t>(startX), static_cast<int16_t>(startY), startValue}};
  int64_t expansions = 0;
  while (!open.empty() && expansions++ < MAX_FLOOD_EXPANSIONS) {
    const OpenHex current = open.back();
    open.pop_back();
    const int32_t h = RouteValue(current.x, current.y);
    for (int32_t d = 0; d < 6; ++d) {
      int32_t nx = 0;
      int32_t ny = 0;
      if (!GetNeighbourCell(gMapGrid, current.x, current.y, d, nx, ny) || !OnMapTable(nx, ny)) continue;
      int32_t& m = RouteValue(nx, ny);
      const int32_t o = h - 1;
      if (m >= o) continue;
      if (!CanRouteCross(current.x, current.y, d, nx, ny, mode)) continue;
      int32_t v = o;
      if (mode == MODE_SEA && hasGoal && CellAt(nx, ny).sideSummary == 1) {
        if (m >= h - 2) continue;
        v = o > 18 ? h - 10 : (o > 12 ? h - 7 : o);
      }
      if (mode == MODE_SEA && IsHexMined(nx, ny, gRouteSide)) v = v > 3 ? v - 3 : v - 1;
      m = v;
      InsertOpen(open, {static_cast<int16_t>(nx), static_cast<int16_t>(ny), v});
      if (o >= markFrom) MarkHex(nx, ny);
      if (hasGoal && nx == goalX && ny == goalY) break;
    }
  }
}

// Climbs from the goal along rising values back to the start; the route's hex count,
// 0 when the climb cannot go on or does not reach the start within the route buffer.
int32_t ClimbToStart(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, int32_t mode) {
  gHexRoute[0] = {goalX, goalY};
  int32_t bar = RouteValue(goalX, goalY);
  RouteValue(goalX, goalY) += ON_ROUTE;
  MarkHex(goalX, goalY);
  int32_t count = 1;
  int32_t x = goalX;
  int32_t y = goalY;
  while (count < MAX_ROUTE_POINTS) {
    const int32_t towardStart = GetCellDirection(nullptr, x, y, startX, startY);
    int32_t nextX = -1;
    int32_t nextY = -1;
    for (int32_t j = 0; j < 6; ++j) {
      int32_t nx = 0;
      int32_t ny = 0;
      if (!GetNeighbourCell(gMapGrid, x, y, j, nx, ny) || !OnMapTable(nx, ny)) continue;
      const int32_t value = RouteValue(nx, ny);
      if (value > ON_ROUTE - 1 || !CanRouteCross(x, y, j, nx, ny, mode)) continue;
      if (value > bar || (j == towardStart && value >= bar)) {
        bar = value;
        nextX = nx;
        nextY = ny;
      }
    }
    if (nextX < 0) return 0;
    RouteValue(nextX, nextY) += ON_ROUTE;
    MarkHex(nextX, nextY);
    gHexRoute[count++] = {nextX, nextY};
    x = nextX;
    y = nextY;
    if (x == startX && y == startY) return count;
  }
  // A route that fills the buffer before it gets back to the start is no route: its
  // next-to-last hex would not lie next to the mover.
  return 0;
}

int32_t CarrierStrikePlanes(const Location& force) {
  return force.planesByKind[KIND_FIGHTER] + force.planesByKind[KIND_FIGHTER_BOMBER] +
         force.planesByKind[KIND_DIVE_BOMBER] + force.planesByKind[KIND_TORPEDO_BOMBER];
}

// Distance bands in which a carrier force closes in: a side-0 force in open water at 4
// or 5 hexes, a side-1 force at 3 or 4, either nearer from a hex with land in it.
bool IsReactionDistance(int16_t side, int32_t route, int32_t terrain) {
  if (route < 2 || route > 5) return false;
  if (route == 2 && terrain < 1) return false;
  if (side == 1 && route > 4) return false;
  if (side == 0 && route < 4 && terrain < 1) return false;
  return true;
}

bool IsCarrierForce(int16_t id) { return IsLocationValid(id) && gLocations[id].mission == TF_MISSION_AIR_COMBAT; }

bool IsCapFighterKind(uint8_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_FLOAT_FIGHTER;
}

}  // namespace

int16_t ChooseCapGroupForTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const int16_t side = gLocations[taskForce].side;
  int16_t best = 0;
  int32_t bestScore = -1;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr || group.side != side || group.target >= 1 || group.searchPercent != FULL_PATROL ||
        group.readyCount <= MIN_CAP_READY || !IsCapFighterKind(type->kind)) {
      continue;
    }
    const int16_t place = GetAirGroupLocation(id);
    int32_t distance = NOT_IN_REACH;
    if (place >= 1 && place < FIRST_TF_ID && IsLocationValid(place)) {
      distance = std::max<int32_t>(1, GetDistanceToTaskForceNextStop(place, taskForce));
    }
    if (distance > type->range / 4) continue;
    const int32_t score = group.readyCount / distance;
    if (score > bestScore) {
      bestScore = score;
      best = id;
    }
  }
  return best;
}

namespace {

bool NeedsCap(int16_t id) {
  const Location& force = gLocations[id];
  return IsLocationValid(id) && force.type == LOC_TYPE_TASK_FORCE && IsLocationInEnemyAirRange(id) &&
         force.destX > 0 && force.destY > 0 && force.planeCount + force.pulseCount < CAP_COVER_ENOUGH &&
         force.moveGroup < 1 && force.mission < TF_MISSION_SUB_PATROL;
}

bool ShowsCapMessage(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || gComputerSide == 1 - side; }

// The place the parent group of a sub-group stands at, for a parent aboard a ship the
// base in the hex of its task force; 0 when the sub-group should not go there now.
int16_t ParentPlace(int16_t parent) {
  int16_t place = gAirGroups[parent].locationId;
  if (place <= SHIP_ID_BASE) return place;
  const int16_t ship = static_cast<int16_t>(place - SHIP_ID_BASE);
  place = GetAirGroupLocation(parent);
  if (IsTaskForceId(place)) place = BaseAtLocationHex(place);
  if (!IsShipId(ship)) return 0;
  const Ship& carrier = gShips[ship];
  if (carrier.arrivalTurn > 0 || carrier.dutyCode > LAST_ARRIVAL_STATUS ||
      carrier.damage + carrier.flooding > HEAVY_DECK_DAMAGE) {
    return 0;
  }
  return place;
}

bool IsUsableAirfieldOf(int16_t base, int16_t side) {
  const Location& row = gLocations[base];
  return row.side == side && row.airfield > 0 && row.rDamage < USABLE_AIRFIELD_DAMAGE;
}

}  // namespace

int32_t FindReactionRoute(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, int32_t marginA,
                          int32_t /*marginB*/, int32_t mode) {
  const bool hasGoal = goalX >= 0;
  if (!OnMapTable(startX, startY) || (hasGoal && !OnMapTable(goalX, goalY))) {
    gHexRouteLength = 0;
    return 0;
  }
  int32_t startValue = marginA;
  int32_t markFrom = 1;
  if (hasGoal) {
    startValue = HexDistance(gMapGrid, startX, startY, goalX, goalY) + ROUTE_MARGIN;
    markFrom = startValue - marginA + 1;
  }
  Flood(startX, startY, goalX, goalY, hasGoal, startValue, markFrom, mode);
  if (!hasGoal) return 0;
  int32_t count = 0;
  if (RouteValue(goalX, goalY) > 0) count = ClimbToStart(startX, startY, goalX, goalY, mode);
  gHexRouteLength = count;
  return count;
}

int16_t PickOpenWaterDirection(int16_t taskForce, int16_t direction) {
  if (!IsLocationId(taskForce)) return direction;
  const Location& force = gLocations[taskForce];
  if (!OnMapTable(force.x, force.y)) return direction;
  for (int32_t turn : {1, -1, 2, -2, 3}) {
    const int32_t d = ((direction + turn) % 6 + 6) % 6;
    int32_t nx = 0;
    int32_t ny = 0;
    if (!GetNeighbourCell(gMapGrid, force.x, force.y, d, nx, ny) || !OnMapTable(nx, ny)) continue;
    if (CellAt(nx, ny).sideSummary < 1 && CellAt(force.x, force.y).hexside[d] < 1) return static_cast<int16_t>(d);
  }
  return direction;
}

void MoveCapFlightsWithTaskForce(int16_t taskForce) {
  if (!IsLocationId(taskForce)) return;
  const Location& force = gLocations[taskForce];
  for (int32_t id = 1; id < gFlightSlotCount && id < MAX_FLIGHTS; ++id) {
    Flight& flight = gFlights[id];
    if (flight.planeCount <= 0 || flight.mission != FLIGHT_KIND_PATROL || !IsAirGroupId(flight.airGroup)) continue;
    const AirGroup& group = gAirGroups[flight.airGroup];
    const bool ownDeck = GetAirGroupLocation(flight.airGroup) == taskForce && group.target <= 0;
    if (!ownDeck && group.target != taskForce) continue;
    flight.destX = force.x;
    flight.destY = force.y;
  }
}

void ReactCarrierTaskForce(int16_t taskForce, int16_t enemy) {
  if (!IsTaskForceId(taskForce) || !IsTaskForceId(enemy)) return;
  Location& force = gLocations[taskForce];
  const Location& target = gLocations[enemy];
  if (!OnMapTable(force.x, force.y)) return;
  const int32_t standoff = force.side == 0 ? SIDE0_STANDOFF : SIDE1_STANDOFF;
  const int32_t route = LocationRouteLength(taskForce, enemy);
  const int32_t terrain = CellAt(force.x, force.y).sideSummary;
  if (!IsReactionDistance(force.side, route, terrain)) return;
  if (target.detectionLevel < 1 || force.replenishTarget > MAX_REACTION_ATTACK_LEVEL ||
      CarrierStrikePlanes(force) < MIN_REACTION_PLANES) {
    return;
  }

  force.savedPatrolDistance = force.routeTarget;
  // The search counts the reacting side's minefields; the side other searches plan
  // for is left as it was.
  const int16_t routeSide = gRouteSide;
  gRouteSide = force.side;
  const int32_t hexes = FindReactionRoute(force.x, force.y, target.x, target.y, 0, 0, MODE_SEA);
  gRouteSide = routeSide;
  if (hexes <= 1 || gHexRouteLength <= standoff) return;
  const RoutePoint first = gHexRoute[gHexRouteLength - 2];
  const bool firstStepIntoLand = TerrainClassAt(first.x, first.y) > 0;
  if (firstStepIntoLand && terrain < 1) return;

  force.destX = static_cast<int16_t>(gHexRoute[standoff].x);
  force.destY = static_cast<int16_t>(gHexRoute[standoff].y);
  force.routeTarget = 0;
  force.target = static_cast<uint16_t>(enemy);
  force.aiAssignment = taskForce;
  int16_t direction = static_cast<int16_t>(GetCellDirection(nullptr, force.x, force.y, first.x, first.y));
  if (firstStepIntoLand) direction = PickOpenWaterDirection(taskForce, direction);

  // The surface escorts in company go first so that they stay with the carriers.
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    const Location& escort = gLocations[id];
    if (id == taskForce || escort.type != LOC_TYPE_TASK_FORCE || escort.side != force.side ||
        escort.moveGroup != taskForce || escort.mission != TF_MISSION_SURFACE_COMBAT || !IsSameHex(id, taskForce)) {
      continue;
    }
    MoveTaskForceStep(id, direction);
  }
  MoveTaskForceStep(taskForce, direction);
  MoveCapFlightsWithTaskForce(taskForce);
  ShowEventMessage(taskForce, 0, "carrier TF %d reacting to enemy carriers (%d)", TaskForceNumber(taskForce), route);

  // The reaction is one step: the ordered destination and patrol distance stand.
  force.destX = force.startX;
  force.destY = force.startY;
  force.routeTarget = force.savedPatrolDistance;
}

void ReactCarriersToEnemyCarriers() {
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    if (!IsCarrierForce(id) || gLocations[id].reaction != 0) continue;
    for (int16_t enemy = FIRST_TF_ID; enemy <= LAST_TF_ID; ++enemy) {
      if (IsSameSide(id, enemy) != SIDE_DIFFERENT || !IsCarrierForce(enemy)) continue;
      ReactCarrierTaskForce(id, enemy);
      break;
    }
  }
}

void FlyCapOverTaskForces() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.searchPercent == FULL_PATROL && group.target >= FIRST_TF_ID) group.target = 0;
  }
  // The loop below changes only the patrols' targets and the forces' patrol counts, which
  // the threat questions do not read.
  const AirThreatPass threats;
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    if (!NeedsCap(id)) continue;
    const int16_t chosen = ChooseCapGroupForTaskForce(id);
    if (chosen < 1) continue;
    AirGroup& group = gAirGroups[chosen];
    Location& force = gLocations[id];
    force.pulseCount = static_cast<int16_t>(force.pulseCount + group.readyCount);
    group.searchPercent = FULL_PATROL;
    group.target = id;
    if (ShowsCapMessage(force.side)) {
      ShowEventMessage(id, 0, "%d x %.20s flying CAP over TF %d", group.readyCount,
                       gAircraftTypes[group.aircraftType].name, TaskForceNumber(id));
    }
  }
}

void ReturnSubGroupTowardBase(int16_t subGroup, int16_t base) {
  if (!IsAirGroupId(subGroup) || !IsLocationId(base)) return;
  AirGroup& group = gAirGroups[subGroup];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return;
  const int16_t place = GetAirGroupLocation(subGroup);
  const int32_t range = type->range;
  const int32_t distance = LocationDistance(place, base);
  if (distance <= range && gLocations[base].side == group.side) {
    group.transferTarget = base;
    TransferAirGroupPlanes();
    return;
  }
  int16_t stone = 0;
  int32_t best = distance;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    if (IsSameSide(place, id) == SIDE_DIFFERENT || !IsUsableAirfieldOf(id, group.side) ||
        gLocations[id].aviationSupportTotal <= 0 || LocationDistance(place, id) > range) {
      continue;
    }
    const int32_t onward = LocationDistance(id, base);
    if (onward < best) {
      best = onward;
      stone = id;
    }
  }
  if (stone < 1) return;
  group.transferTarget = stone;
  TransferAirGroupPlanes();
}

void RejoinAirSubGroups() {
  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.aircraftType == 0 || group.readyCount == 0 || group.distanceLoad >= 1 || GetAirGroupLocation(id) <= 0 ||
        !IsAirGroupId(group.parentGroup)) {
      continue;
    }
    const int16_t place = ParentPlace(group.parentGroup);
    if (!IsLocationId(place) || !IsUsableAirfieldOf(place, group.side)) continue;
    ReturnSubGroupTowardBase(id, place);
  }
}
