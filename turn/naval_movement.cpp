/*
 * Sets the speed of task forces, moves them hex by hex and runs the naval movement phase. The
 * orders step fixes movesAllowed from mission, distance and surroundings; the phase may lower it
 * for forces being followed, and each step counts movesUsed up against it. A single step makes its
 * refusal checks first, then records the new hex, and only then resolves ambush, shore fire and
 * mines there. Independent forces sail before followers, so that a follower steers by the place
 * its leader has reached.
 */
#include "turn/naval_movement.h"

#include <algorithm>

#include "ai/planning/planning_services.h"
#include "combat/naval_encounters.h"
#include "engine/map_grid.h"
#include "turn/fuel_use.h"
#include "turn/task_force_routes.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_summary.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_map.h"
#include "world/hex_occupancy.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/strategic_map.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

// 1 while the phase plans and sails routes, followers included, and 0 again at its end.
uint8_t gNavalMovementRunning = 0;

namespace {

// The one base whose shore batteries fire at passing enemy task forces.
constexpr int16_t DEFENDED_BASE = 615;
// A goal farther than this is not yet "near".
constexpr int32_t NEAR_GOAL_HEXES = 6;

// In this phase a refused step is explained to the player with a message; outside it the refusal
// is silent.
bool IsOrdersPhase() { return gInterfacePhase == 1; }

// The id range is tested first, so the table is not read for an id outside the task forces.
bool IsLiveTaskForce(int32_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE &&
         IsLocationValid(static_cast<int16_t>(id));
}

// Null off the map, so callers can use it as a bounds test. Cells lie column by column: x picks
// the block, y the cell within it.
const HexCell* HexAt(int32_t x, int32_t y) {
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return nullptr;
  return &gHexMap[x * MAP_SIZE + y];
}

// Ships cross only hexsides marked none or coast. This reads the side of the hex being left and
// does not tell whether a neighbour exists beyond it; callers check that separately.
bool IsPassableForShips(int32_t x, int32_t y, int32_t direction) {
  const HexCell* cell = HexAt(x, y);
  if (!cell || direction < 0 || direction > 5) return false;
  int32_t side = cell->hexside[direction];
  return side == HEXSIDE_NONE || side == HEXSIDE_COAST;
}

// Puts the task force on a hex without the checks of a move step.
void PlaceTaskForce(Location& row, int32_t x, int32_t y) {
  // The id is worked out from the row's address, so `row` must be an element of gLocations and not
  // a copy. The move is noted after both coordinates are written.
  row.x = static_cast<int16_t>(x);
  row.y = static_cast<int16_t>(y);
  NoteLocationMoved(static_cast<int16_t>(&row - gLocations));
}

// Fills a route coordinate that fell off the map from another hex.
void MendOffMapHexes(Location& row) {
  // The start hex is mended before the destination, which falls back on it. Without a usable home
  // base the start stays as it was.
  if (row.startX >= MAP_SIZE || row.startY >= MAP_SIZE) {
    if (IsLocationRow(row.homeBase)) {
      row.startX = gLocations[row.homeBase].x;
      row.startY = gLocations[row.homeBase].y;
    }
  }
  if (row.destX >= MAP_SIZE || row.destY >= MAP_SIZE) {
    row.destX = row.startX;
    row.destY = row.startY;
  }
}

}  // namespace

// Standing on the startX/startY hex counts as arrival just as much as sharing a hex with the
// destination.
bool IsTaskForceAtDestination(int16_t taskForce) {
  if (!IsLocationRow(taskForce) || taskForce < 1) return false;
  const Location& row = gLocations[taskForce];
  if (row.x == row.startX && row.y == row.startY) return true;
  return row.destination > 0 && IsSameHex(taskForce, row.destination);
}

// Considers only detected enemy air combat forces with 30 or more planes. Returns 0 when there is
// none; of two equally near, the lower id wins because the distance must be strictly smaller.
int16_t FindNearestEnemyCarrierTaskForce(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return 0;
  int16_t best = 0;
  int16_t bestDistance = 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    if (row.side == gLocations[location].side || row.mission != TF_MISSION_AIR_COMBAT ||
        row.planeCount <= 29 || row.peakDetectionLevel == 0 || !IsLiveTaskForce(tf)) {
      continue;
    }
    int16_t distance = LocationDistance(location, tf);
    if (best == 0 || distance < bestDistance) {
      best = tf;
      bestDistance = distance;
    }
  }
  return best;
}

// Looser than the search above: 20 planes suffice, and the force need not have been detected.
bool IsEnemyCarrierTaskForceAt(int16_t taskForce, int32_t x, int32_t y) {
  if (!IsTaskForceId(taskForce)) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    if (row.x == x && row.y == y && row.side != gLocations[taskForce].side &&
        row.mission == TF_MISSION_AIR_COMBAT && row.planeCount > 19 && IsLiveTaskForce(tf)) {
      return true;
    }
  }
  return false;
}

namespace {

// UpdateTaskForceOrders with the rows of the hex looked up in `occupancy`, or found by a
// scan of the table without one.
void UpdateTaskForceOrdersWith(int16_t taskForce, const HexOccupancy* occupancy) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  SetTraceCode(5601);
  // Comes first, so that the distance and speed below are worked out from whatever orders it
  // leaves.
  SendTaskForceToReplenish(taskForce);
  int16_t full = TaskForceFullSpeedSlot(taskForce);
  int16_t cruise = TaskForceCruiseSlot(taskForce);
  SetTraceCode(5602);

  // With a destination set the length of the route counts; otherwise it is the plain hex distance
  // to startX/startY.
  int32_t distance = row.destination > 0
                         ? LocationRouteLength(taskForce, row.destination)
                         : HexDistanceXY(row.x, row.y, row.startX, row.startY);
  bool nearGoal = distance <= NEAR_GOAL_HEXES;
  SetTraceCode(5603);
  // Combat and minelaying forces near their goal and not retiring get a second chance to
  // replenish. nearGoal is not worked out again afterwards.
  if ((row.mission == TF_MISSION_SURFACE_COMBAT || row.mission == TF_MISSION_BOMBARDMENT ||
       row.mission == TF_MISSION_MINE_WARFARE) &&
      row.retirement == 0 && nearGoal) {
    SendTaskForceToReplenish(taskForce);
  }
  SetTraceCode(5604);

  int16_t base = occupancy ? BaseAtLocationHex(taskForce, *occupancy) : BaseAtLocationHex(taskForce);
  bool atEnemyBase = base > 0 && gLocations[base].side != row.side;
  // The cases are alternatives and any one gives full speed: a fast transport near its goal or at
  // a base other than home, a minelayer near its goal, a force bound for home with enemies in its
  // hex, one at an enemy base that is not retiring, and a combat force near its goal.
  bool useFull = false;
  if (row.mission == TF_MISSION_FAST_TRANSPORT &&
      (nearGoal || (base > 0 && base != row.homeBase))) {
    useFull = true;
  } else if (row.mission == TF_MISSION_MINE_WARFARE && nearGoal) {
    useFull = true;
  } else if (row.destination == row.homeBase && HasEnemyTaskForceInHex(taskForce)) {
    useFull = true;
  } else if (atEnemyBase && row.retirement == 0) {
    useFull = true;
  } else if ((row.mission == TF_MISSION_SURFACE_COMBAT || row.mission == TF_MISSION_BOMBARDMENT) &&
             nearGoal) {
    useFull = true;
  }
  // Has to follow the chain above, since it overrides every case in it: PT boats move at cruise
  // speed.
  if (row.missionKind == TF_KIND_PT_BOAT) useFull = false;
  SetTraceCode(5605);

  // Held to 1-6, so a slot of 9 gives 6 moves and a slot of 0 still gives one.
  int32_t allowance = std::clamp<int32_t>(useFull ? full : cruise, 1, 6);
  // The opening strike: Japanese forces at sea on the first day sail as far as they
  // need to. Held at the byte's 255: wrapped, a force without ships (cruise slot 16)
  // would get 64 and a faster one fewer moves than a slower.
  if (gCampaignState.day == 7 && gCampaignState.year == 41 && row.side == SIDE_JAPANESE &&
      row.mission != TF_MISSION_FAST_TRANSPORT) {
    // Cruise 4 gives 80 moves; 13 would give 260 and is held at 255.
    allowance = std::clamp<int32_t>(cruise * 20, 1, 255);
  }
  row.movesAllowed = static_cast<uint8_t>(allowance);
  SetTraceCode(5606);
  int16_t slot = TaskForceMoveSlot(taskForce);
  // Only ever lowers the route target; one already below the slot is kept.
  if (row.routeTarget > slot) row.routeTarget = slot;
  SetTraceCode(5609);
}

}  // namespace

void UpdateTaskForceOrders(int16_t taskForce) { UpdateTaskForceOrdersWith(taskForce, nullptr); }

void UpdateAllTaskForceOrders() {
  // Current throughout: orders move task forces at most, no row 1-6999.
  const HexOccupancy occupancy;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (!IsLiveTaskForce(tf)) continue;
    UpdateTaskForceOrdersWith(tf, &occupancy);
  }
  TickUserInterface();
}

// The batteries fire only at surface forces of the other side, and not when the computer plays
// both sides or the moving one. base.guns is the total gathered by the ground pass, so it can be
// as old as the last such refresh.
void CheckNavalGunfireAtBase(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  const Location& row = gLocations[taskForce];
  const Location& base = gLocations[DEFENDED_BASE];
  if (!IsSameHex(taskForce, DEFENDED_BASE) || base.side == row.side) return;
  if (row.mission >= TF_MISSION_SUB_PATROL && row.mission <= TF_MISSION_SUB_TRANSPORT) return;
  if (gComputerSide == AI_PLAYS_BOTH || gComputerSide == row.side) return;
  if (base.guns < 1) return;
  ShowEventMessage(taskForce, 0, "Naval Gun Fire at %.20s (%d,%d)", base.name, base.x, base.y);
  // Raised before the batteries fire, and lowered again when the next call of MoveTaskForceStep
  // begins.
  gShoreFireOnPassage = 1;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId == taskForce) CheckCoastalBatteryFire(taskForce, ship);
  });
  BuildCombatSummary();
}

bool IsShipHexsideOpen(int32_t x, int32_t y, int32_t direction) { return IsPassableForShips(x, y, direction); }

// Does no checking of its own: the caller must already have established that the hex is on the map
// and open to the force.
void RecordTaskForceMove(int16_t taskForce, int32_t x, int32_t y) {
  Location& row = gLocations[taskForce];
  int32_t px = 0;
  int32_t py = 0;
  // The pixel place is worked out without zoom and shifted to the hex centre, then kept
  // identically in the row and the icon table.
  CellToPixelUnzoomed(gMapGrid, x, y, 0, 0, px, py);
  row.slotX = static_cast<int16_t>(px + HEX_CENTRE_DX);
  row.slotY = static_cast<int16_t>(py + HEX_CENTRE_DY);
  gMapIcons[taskForce].slotX = row.slotX;
  gMapIcons[taskForce].slotY = row.slotY;
  PlaceTaskForce(row, x, y);
  row.movesUsed = static_cast<uint8_t>(row.movesUsed + 1);
  row.iconShown = 0;
  NoteMapIconChanged(taskForce);
  // Leaving the hex ends any load or unload order and the link to the location it concerned.
  row.carrier = 0;
  row.linkedLocation = 0;
  ChargeTaskForceMoveStep(taskForce);
}

// Returns true once the force has changed hex, whatever then befalls it there. Callers should read
// the row again afterwards rather than rely on values taken before the step.
bool MoveTaskForceStep(int16_t taskForce, int16_t direction) {
  if (!IsTaskForceId(taskForce)) return false;
  // Cleared ahead of every refusal, so a failed step cannot leave the mark of an earlier passage
  // behind.
  gShoreFireOnPassage = 0;
  Location& row = gLocations[taskForce];
  if (row.movesUsed >= row.movesAllowed) {
    if (IsOrdersPhase()) ShowMessageBox(true, "NO MOVES REMAINING");
    return false;
  }
  if (!IsPassableForShips(row.x, row.y, direction)) {
    if (IsOrdersPhase()) {
      ShowEventMessage(taskForce, 0, "ILLEGAL MOVE - TF %d (%d)", taskForce, direction);
    } else {
      // Outside the orders phase a closed hexside wipes the destination, so the force does not go
      // on trying the same blocked way.
      row.destination = 0;
      row.destX = 0;
      row.destY = 0;
    }
    return false;
  }
  // Recorded before the remaining checks, so a step refused further down still changes it.
  row.lastDirection = static_cast<uint8_t>(direction);
  int32_t nx = 0;
  int32_t ny = 0;
  // An open hexside may still lead off the edge of the map.
  if (!GetNeighbourCell(gMapGrid, row.x, row.y, direction, nx, ny) || !HexAt(nx, ny)) {
    return false;
  }
  // A submarine force following one of the other side will not enter a mined hex after it.
  if (row.mission >= TF_MISSION_SUB_PATROL && row.moveGroup > 0 &&
      IsLocationRow(row.moveGroup) && gLocations[row.moveGroup].side != row.side &&
      IsHexMined(nx, ny, row.side)) {
    return false;
  }
  // From hour 12 on, a carrier force does not enter a hex that holds an enemy carrier force with
  // 20 or more planes.
  if (gCampaignState.hour >= 12 && row.mission == TF_MISSION_AIR_COMBAT &&
      IsEnemyCarrierTaskForceAt(taskForce, nx, ny)) {
    return false;
  }

  RecordTaskForceMove(taskForce, nx, ny);
  // When the destination is the start hex itself, each hex sailed takes one hex's worth off the
  // fuel still needed for the trip.
  if (row.destX == row.startX && row.destY == row.startY) {
    row.tripFuelNeed = static_cast<int16_t>(row.tripFuelNeed - MOVE_UNITS_PER_HEX);
  }

  // These look at the force where it now stands, so they must follow RecordTaskForceMove.
  CheckSubmarineAmbush(taskForce);
  CheckNavalGunfireAtBase(taskForce);
  ResolveMinefieldEncounter(taskForce);

  // Mines are laid on reaching the destination hex, but not when that hex is the home base.
  if (row.mission == TF_MISSION_SUB_MINELAYING && row.x == row.destX && row.y == row.destY &&
      !IsSameHex(taskForce, row.homeBase)) {
    LayMines(taskForce);
    if (gComputerSide == AI_PLAYS_BOTH) {
      ShowEventMessage(taskForce, 0, "submarine laying minefield !!!");
    }
  }
  return true;
}

// Holds a force back by one move for each carrier force following it, so that the follower can
// keep up. It changes movesAllowed, so the allowances must already be set when it runs.
void SlowFollowedTaskForces() {
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& follower = gLocations[tf];
    if (follower.mission != TF_MISSION_AIR_COMBAT || !IsTaskForceId(follower.moveGroup)) continue;
    if (!IsInActiveModule(follower.controlTag)) continue;
    if (!IsLiveTaskForce(tf)) continue;
    Location& followed = gLocations[follower.moveGroup];
    // A force that itself follows another is not slowed.
    if (followed.moveGroup >= FIRST_TF_ID) continue;
    // Apart, the leader slows if it is no farther from its destination than the follower and at
    // least as fast: 4 moves each, with 5 and 7 hexes to go, leave it 3. Together, it slows only
    // if it is faster, so 5 against 3 becomes 4.
    if (!IsSameHex(tf, follower.moveGroup)) {
      // An allowance of 0 stays 0: taken below it, the byte would give 255 moves.
      if (DistanceToDestination(follower.moveGroup) <= DistanceToDestination(tf) &&
          followed.movesAllowed >= follower.movesAllowed && followed.movesAllowed > 0) {
        followed.movesAllowed = static_cast<uint8_t>(followed.movesAllowed - 1);
      }
    } else if (followed.movesAllowed > follower.movesAllowed) {
      followed.movesAllowed = static_cast<uint8_t>(followed.movesAllowed - 1);
    }
  }
}

void MoveFollowingTaskForces() {
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.moveGroup < FIRST_TF_ID) continue;
    // A force busy with a load order stays put; an unload order does not hold it.
    if (row.carrier >= 1 && row.carrier != LOAD_ORDER_UNLOAD) continue;
    if (!IsLocationValid(tf)) continue;

    int16_t followed = row.moveGroup;
    int16_t goal = 0;
    // Only a live force on a non-submarine mission can be followed. A friendly leader also passes
    // on its destination.
    if (IsLiveTaskForce(followed) && gLocations[followed].mission < TF_MISSION_SUB_PATROL) {
      goal = followed;
      if (gLocations[followed].side == row.side) row.destination = gLocations[followed].destination;
    } else {
      // The leader is gone or unsuitable, so the link is dropped and the force sails on its own:
      // to its destination, else its ordered destination, else home.
      row.moveGroup = 0;
      if (row.destination > 0) {
        goal = row.destination;
      } else if (row.orderedDestination > 0) {
        goal = row.orderedDestination;
      } else {
        goal = row.homeBase;
        row.destination = row.homeBase;
      }
    }
    if (IsLocationRow(goal) && goal > 0) {
      const Location& target = gLocations[goal];
      // A chase ends when the enemy reaches a base of its own side; the pursuer then gets a random
      // route target instead.
      if (target.side != row.side) {
        int16_t base = BaseAtLocationHex(goal);
        if (base > 0 && gLocations[base].side == target.side) {
          row.moveGroup = 0;
          row.routeTarget = static_cast<int16_t>(RollRandomOneTo(3));
        }
      } else {
        // For a friendly goal the route ends are copied along with the position, so the follower
        // heads for where its leader stands now.
        row.destX = target.x;
        row.destY = target.y;
        row.startX = target.startX;
        row.startY = target.startY;
        row.homeX = target.homeX;
        row.homeY = target.homeY;
      }
    }
    SailTaskForceRoute(tf, false);
  }
}

// Minelayers with retirement 1 at their destination sweep the neighbouring hexes, starting in a
// random direction: a first of 4 gives the order 4, 5, 0, 1, 2, 3.
void MovePatrolTaskForces() {
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.mission != TF_MISSION_MINE_WARFARE ||
        row.retirement != 1 || !IsSameHex(tf, row.destination)) {
      continue;
    }
    int32_t first = RollRandom(6);
    int32_t homeX = row.x;
    int32_t homeY = row.y;
    for (int32_t turn = 0; turn < 6; ++turn) {
      int32_t direction = (first + turn) % 6;
      if (!IsPassableForShips(homeX, homeY, direction)) continue;
      int32_t nx = 0;
      int32_t ny = 0;
      if (!GetNeighbourCell(gMapGrid, homeX, homeY, direction, nx, ny) || !HexAt(nx, ny)) continue;
      // Out into the neighbouring hex and back: the sweep covers the approaches.
      const int32_t legs[2][2] = {{nx, ny}, {homeX, homeY}};
      for (const auto& leg : legs) {
        // Both legs skip MoveTaskForceStep and its checks, but each is still charged as a move and
        // meets the mines of the hex entered.
        PlaceTaskForce(row, leg[0], leg[1]);
        row.movesUsed = static_cast<uint8_t>(row.movesUsed + 1);
        row.iconShown = 0;
        NoteMapIconChanged(tf);
        row.carrier = 0;
        row.linkedLocation = 0;
        ChargeTaskForceMoveStep(tf);
        ResolveMinefieldEncounter(tf);
      }
      // Tested only after the return leg, so a sweep cut short still ends in the hex where it
      // began.
      if (row.stepsMoved > row.movesAllowed) break;
    }
  }
}

void RunNavalMovementPhase() {
  ShowEventMessage(BANNER_LOCATION, 9, "NAVAL MOVEMENT PHASE");
  SetTraceCode(4001);
  // Has to come before any force sails, since it lowers the allowances used below.
  SlowFollowedTaskForces();
  TickUserInterface();
  gNavalMovementRunning = 1;
  // Routes planned by the phase keep away from the enemy's air power.
  gRouteAvoidAirPower = 1;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (!IsLocationValid(tf) || row.type != LOC_TYPE_TASK_FORCE) continue;
    // Followers wait for MoveFollowingTaskForces, and forces with a load order other than unload
    // do not sail.
    if (row.moveGroup > 0) continue;
    if (row.carrier != 0 && row.carrier != LOAD_ORDER_UNLOAD) continue;
    TickUserInterface();
    PlanTaskForceMove(tf);
    TickUserInterface();
    // Coordinates are mended between planning and sailing, so the route is not sailed towards a
    // hex beyond the map's upper edges.
    MendOffMapHexes(row);
    SailTaskForceRoute(tf, true);
  }
  SetTraceCode(4022);
  MoveFollowingTaskForces();
  // Both marks are global and must be lowered here, or later route planning would go on avoiding
  // air power.
  gRouteAvoidAirPower = 0;
  gNavalMovementRunning = 0;
}
