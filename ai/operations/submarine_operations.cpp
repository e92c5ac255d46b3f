#include "ai/operations/submarine_operations.h"

#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "combat/strike_targets.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/base_queries.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int16_t TF_ROWS_PER_SIDE = 1000;
// Task-force rows a new patrol leaves free for other orders.
constexpr int16_t PATROL_ROW_RESERVE = 250;
// A patrol carrying this attack level is bound home.
constexpr int16_t BOUND_HOME = 9999;
constexpr int16_t BOUND_HOME_THRESHOLD = 9000;
// Endurance units per hex of a submarine's passage.
constexpr int32_t ENDURANCE_PER_HEX = 60;
// A base holding this much fuel can keep patrols at sea.
constexpr int32_t PATROL_BASE_FUEL = 9999;
// Ports of this size serve submarines without a tender.
constexpr int16_t SUBMARINE_PORT_SIZE = 7;
// Classes below this endurance are short-legged.
constexpr int16_t LONG_ENDURANCE = 10000;
constexpr int16_t NO_HOME_COST = 9999;
constexpr int16_t HOME_COST_LIMIT = 999;
// Enemy forces within this distance can be hunted; bases beyond it can be patrolled.
constexpr int16_t HUNT_RANGE = 9;
// A force this close to its destination is about to reach port.
constexpr int16_t ARRIVING_RANGE = 6;
// The Allied forward submarine bases, in the order they are preferred.
constexpr int16_t ALLIED_FORWARD_BASE_EAST = 839;
constexpr int16_t ALLIED_FORWARD_BASE_CENTRE = 767;
constexpr int16_t ALLIED_FORWARD_BASE_NORTH = 477;
// A headquarters that sends its patrols out under another.
constexpr int16_t HQ_HANDING_ON_PATROLS = 106;
constexpr int16_t HQ_TAKING_PATROLS = 102;
constexpr int32_t TRACE_PATROL_REFUELLED = 58142;
// The base whose map position the pulse's heading is shown at.
constexpr int16_t RETURN_HEADING_LOCATION = 669;


bool IsComputerSide(int16_t side) { return side == gComputerSide || gComputerSide == AI_PLAYS_BOTH; }

bool IsOpenSea(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell >= 0 && gHexMap[cell].sideSummary < 1;
}

bool StandsOnOpenSea(int16_t location) { return IsOpenSea(gLocations[location].x, gLocations[location].y); }

// The nationality of the base's headquarters; 0 for a base without one.
uint8_t BaseHqNationality(int16_t base) {
  int16_t hq = gLocations[base].hq;
  return IsHeadquartersId(hq) ? gLocations[hq].nationality : 0;
}

// Australian headquarters also run the Dutch and US Navy boats.
bool HqServesNationality(uint8_t hqNationality, uint8_t nationality) {
  if (hqNationality == nationality) return true;
  return hqNationality == NATIONALITY_AUSTRALIAN &&
         (nationality == NATIONALITY_DUTCH || nationality == NATIONALITY_US_NAVY);
}

int16_t ClassEndurance(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->endurance : 0;
}

int16_t ClassFuel(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->fuel : 0;
}

// The last ship of the task force's chain that sails in it; 0 when none does.
int16_t LastShipOf(int16_t taskForce) {
  int16_t last = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId == taskForce) last = ship;
  });
  return last;
}

// The first ship of the task force's chain that sails in it; 0 when none does.
int16_t FirstShipOf(int16_t taskForce) {
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, taskForce, 0); ship > 0;
       ship = NextTaskForceShip(iterator, taskForce, ship)) {
    if (IsShipId(ship) && gShips[ship].taskForceId == taskForce) return ship;
  }
  return 0;
}

bool IsSoundTender(int16_t tender, uint8_t nationality) {
  const Ship& row = gShips[tender];
  return row.arrivalTurn <= 0 && row.nationality == nationality && row.fires == 0 && row.flooding == 0 &&
         row.damage < 50 && ShipTypeOf(tender) == SHIP_AS;
}

// A fixed forward base that a far-flung Allied patrol takes as home and station, when
// the side holds it with fuel to spare.
bool IsFuelledForwardBase(int16_t base, int16_t side) {
  return gLocations[base].side == side && gLocations[base].fuel > PATROL_BASE_FUEL;
}

// The patrol's station for its first sortie: an enemy base to lurk off, or for Allied
// boats far east, north or in the centre a fixed forward base that becomes home too.
int16_t FirstPatrolStation(int16_t taskForce, int16_t base, int16_t ship) {
  Location& force = gLocations[taskForce];
  const Location& port = gLocations[base];
  if (force.side == SIDE_ALLIED) {
    int16_t forward = 0;
    // Each forward base is tried in turn: an eastern boat whose eastern base is lost or
    // dry still takes the central or northern one.
    if (port.x > 125 && IsFuelledForwardBase(ALLIED_FORWARD_BASE_EAST, port.side)) {
      forward = ALLIED_FORWARD_BASE_EAST;
    } else if (port.x > 100 && ClassEndurance(ship) < LONG_ENDURANCE &&
               IsFuelledForwardBase(ALLIED_FORWARD_BASE_CENTRE, port.side)) {
      forward = ALLIED_FORWARD_BASE_CENTRE;
    } else if (port.y < 25 && IsFuelledForwardBase(ALLIED_FORWARD_BASE_NORTH, port.side)) {
      forward = ALLIED_FORWARD_BASE_NORTH;
    }
    if (forward != 0) {
      force.homeBase = forward;
      return forward;
    }
  }
  return ChooseSubmarinePatrolBase(taskForce);
}

// Measures routes as submarines sail them for as long as it lives.
class SubmarineRouting {
 public:
  SubmarineRouting() { gRouteShortSearch = 1; }
  ~SubmarineRouting() { gRouteShortSearch = 0; }
  SubmarineRouting(const SubmarineRouting&) = delete;
  SubmarineRouting& operator=(const SubmarineRouting&) = delete;
};

// What one patrol's daily orders work from.
struct Patrol {
  int16_t id;
  int16_t flagship;
  int16_t home;
  int16_t destination;
  int32_t endurance;
  int32_t homeRoute;        // route length home (E)
  int32_t stationDistance;  // route length to the destination (I)
};

void SendPatrolHome(Patrol& p) {
  Location& force = gLocations[p.id];
  const Ship& flagship = gShips[p.flagship];
  bool worn = flagship.damage > 9;
  if (p.homeRoute * 90 > p.endurance || !IsBaseId(p.home) || gLocations[p.home].fuel < ClassFuel(p.flagship) ||
      worn) {
    ChooseSubmarineHomeBase(p.id);
    p.home = force.homeBase;
  }
  // With no home to steer for, the patrol keeps its orders rather than head nowhere.
  if (!IsBaseId(p.home)) return;
  if (gComputerSide == AI_PLAYS_BOTH && p.destination != p.home) {
    ShowEventMessage(p.id, 0, "Submarine %.20s is returning to %.20s", flagship.name, gLocations[p.home].name);
  }
  force.destination = p.home;
  SetLocationDestination(p.id, p.home);
  force.moveGroup = 0;
  force.routeTarget = 0;
  if (p.homeRoute * 75 > p.endurance || worn) force.replenishTarget = BOUND_HOME;
}

// Hunts the enemy task force: the patrol waits a hex or two off it, and follows it
// when it is well enough detected.
void HuntTaskForce(Patrol& p, int16_t target) {
  Location& force = gLocations[p.id];
  const Location& prey = gLocations[target];
  int16_t preyBase = BaseAtLocationHex(target);
  int32_t x = prey.x - RollRandom(2);
  x += RollRandom(2);
  int32_t y = prey.y - RollRandom(2);
  y += RollRandom(2);
  bool sheltered = preyBase >= 1 && gLocations[preyBase].side == prey.side;
  if ((!IsOpenSea(x, y) || sheltered) && StandsOnOpenSea(p.id)) {
    x = force.x;
    y = force.y;
  }
  force.startX = force.destX = static_cast<int16_t>(x);
  force.startY = force.destY = static_cast<int16_t>(y);
  force.orderedDestination = 0;
  force.target = static_cast<uint16_t>(target);
  force.moveGroup = 0;
  force.routeTarget = 0;
  if (preyBase >= 1 && gLocations[preyBase].side != force.side) return;
  if (RollRandom(100) < prey.peakDetectionLevel) {
    force.moveGroup = target;
  } else if (RollRandom(25) < prey.detectionLevel) {
    force.moveGroup = target;
  } else if (RollRandom(50) < prey.detectionLevel + prey.peakDetectionLevel && prey.mission == TF_MISSION_AIR_COMBAT) {
    force.moveGroup = target;
  }
}

void ChoosePatrolStation(Patrol& p) {
  Location& force = gLocations[p.id];
  int16_t portHere = BaseAtLocationHex(p.id);
  int16_t station = p.destination;
  if (portHere < 1 && StandsOnOpenSea(p.id)) station = ChooseSubmarineTarget(p.id);
  bool docked = IsTaskForceId(station) && gLocations[station].linkedLocation >= 1;
  if (station < FIRST_TF_ID || docked || portHere > 0) {
    station = ChooseSubmarinePatrolBase(p.id);
    // No station at all: the patrol circles close to where it is.
    p.stationDistance = station >= 1 ? LocationDistance(p.id, station) : 0;
  }
  if (IsTaskForceId(station)) {
    HuntTaskForce(p, station);
  } else if (station >= 1) {
    const Location& port = gLocations[station];
    force.destination = station;
    force.startX = force.destX = port.x;
    force.startY = force.destY = port.y;
    force.moveGroup = 0;
    int32_t spread = p.stationDistance > 12 ? p.stationDistance / 2 : p.stationDistance;
    force.routeTarget = static_cast<int16_t>(RollRandom(spread) + 1);
  } else if (portHere >= 1) {
    if (IsBaseId(p.home)) SetLocationDestination(p.id, p.home);
    force.moveGroup = 0;
  } else {
    force.startX = force.destX = force.x;
    force.startY = force.destY = force.y;
    force.moveGroup = 0;
    force.routeTarget = static_cast<int16_t>(RollRandomOneTo(p.stationDistance));
  }
}

bool IsPatrolOfSide(int16_t id, int16_t side) {
  const Location& force = gLocations[id];
  return force.type == LOC_TYPE_TASK_FORCE && force.side == side && force.mission == TF_MISSION_SUB_PATROL &&
         IsLocationValid(id);
}

void OrderPatrol(int16_t id) {
  Location& force = gLocations[id];
  Patrol p{id, force.flagship, force.homeBase, force.destination, CalcTaskForceEndurance(id), 0, 0};
  // A patrol whose flagship is gone has no boat to order.
  if (!IsShipId(p.flagship)) return;
  if (!IsBaseId(p.home)) {
    ChooseSubmarineHomeBase(id);
    p.home = force.homeBase;
  }
  if (!IsBaseId(p.home) || gLocations[p.home].fuel < ClassFuel(p.flagship)) {
    ChooseSubmarineHomeBase(id);
    p.home = force.homeBase;
  }
  p.homeRoute = IsBaseId(p.home) ? LocationRouteLength(p.home, id) : NO_ROUTE;
  if (p.destination >= 1 && p.destination != p.home) {
    p.stationDistance = LocationRouteLength(id, p.destination);
  } else {
    p.stationDistance = RouteLengthBetweenHexes(force.x, force.y, force.destX, force.destY);
  }
  const Ship& flagship = gShips[p.flagship];
  if (IsBaseId(p.home) && IsSameHex(id, p.home)) {
    if (flagship.damage >= 3) {
      DisbandTaskForce(id);
      return;
    }
    if (force.needsFuel != 0) ReplenishTaskForceAtBase(id);
    SetTraceCode(TRACE_PATROL_REFUELLED);
    // Sent out again: the mark that bound it home is spent. Kept, the mark would turn the
    // boat back to port on its first day out, every time, and it would never patrol again.
    if (force.replenishTarget > BOUND_HOME_THRESHOLD) force.replenishTarget = 0;
    ChoosePatrolStation(p);
    return;
  }
  if (p.homeRoute * 90 > p.endurance) {
    SendPatrolHome(p);
    return;
  }
  if (p.destination != p.home && flagship.damage <= 9 && force.replenishTarget <= BOUND_HOME_THRESHOLD) {
    bool sovietStation = IsLocationId(p.destination) && gLocations[p.destination].nationality == NATIONALITY_SOVIET;
    if (p.stationDistance <= 8 || RollRandom(100) <= 5 || sovietStation) {
      ChoosePatrolStation(p);
      return;
    }
    force.routeTarget = static_cast<int16_t>(RollRandomOneTo(3) + 2);
    force.moveGroup = 0;
    if ((force.destX < 1 || force.destY < 1) && p.destination >= 1) SetLocationDestination(id, p.destination);
    return;
  }
  SendPatrolHome(p);
}

}  // namespace

int32_t CountFreeTaskForceSlots(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  int32_t first = FIRST_TF_ID + 1 + TF_ROWS_PER_SIDE * side;
  int32_t free = 0;
  for (int32_t id = first; id < first + TF_ROWS_PER_SIDE - 1; ++id) {
    int16_t row = static_cast<int16_t>(id);
    if (gLocations[row].type != LOC_TYPE_TASK_FORCE || !IsLocationValid(row)) ++free;
  }
  return free;
}

int32_t TorpedoesAboard(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const Ship& row = gShips[ship];
  int32_t torpedoes = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    int32_t device = row.devices[slot];
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_TORPEDO) torpedoes += row.ammo[slot];
  }
  return torpedoes;
}

bool BaseHasSubmarineTender(int16_t base, int16_t ship) {
  if (!IsBaseId(base) || !IsShipId(ship)) return false;
  uint8_t nationality = gShips[ship].nationality;
  bool found = false;
  auto look = [&](int16_t place) {
    ForEachShipOf(place, [&](int16_t tender) {
      if (!found && IsSoundTender(tender, nationality)) found = true;
    });
  };
  look(base);
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID && !found; ++tf) {
    if (gLocations[tf].type == LOC_TYPE_TASK_FORCE && IsSameHex(tf, base)) look(tf);
  }
  return found;
}

int16_t ChooseSubmarineHomeBase(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  Location& force = gLocations[taskForce];
  int16_t last = LastShipOf(taskForce);
  if (last == 0 || !IsShipId(force.flagship)) return 0;
  uint8_t nationality = gShips[force.flagship].nationality;
  bool shortLegged = ClassEndurance(last) < LONG_ENDURANCE;
  int16_t best = 0;
  int16_t bestCost = HOME_COST_LIMIT;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& port = gLocations[base];
    if (port.side != force.side || port.fuel <= PATROL_BASE_FUEL || !IsLocationValid(base)) continue;
    if (!HqServesNationality(BaseHqNationality(base), nationality)) continue;
    if (port.port <= SUBMARINE_PORT_SIZE && !BaseHasSubmarineTender(base, last)) continue;
    // Short-legged Allied boats are kept to the western ports.
    int16_t cost = shortLegged && port.x > 56 && force.side == SIDE_ALLIED ? NO_HOME_COST
                                                                          : LocationRouteLength(base, taskForce);
    if (cost < bestCost) {
      bestCost = cost;
      best = base;
    }
  }
  if (best != 0) force.homeBase = best;
  return best;
}

int16_t ChooseSubmarinePatrolBase(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const Location& force = gLocations[taskForce];
  int32_t reach = force.tfEndurance / 180;
  int16_t chosen = 0;
  int32_t best = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& port = gLocations[base];
    if (port.port < 1 || port.side == force.side || BaseHqNationality(base) == NATIONALITY_SOVIET) continue;
    if (!IsLocationValid(base)) continue;
    bool holdsSomething =
        port.devices[0] > 0 || port.devices[1] > 0 || port.shipCount > 0 || port.garrisonValue > 99;
    if (!holdsSomething) continue;
    int32_t distance = LocationDistance(taskForce, base) + 1;
    int32_t value = port.deviceCounts[0] + port.deviceCounts[1] + port.shipCount + port.garrisonValue;
    if (distance > HUNT_RANGE) {
      // The waters each side's boats are meant to work.
      if (force.side == SIDE_ALLIED && port.x > 35 && port.x < 58 && port.y > 37 && port.y < 49) {
        value += 10000;
      } else if (force.side == SIDE_JAPANESE && gCampaignState.year < 44 && port.x > 44 && port.x < 100 &&
                 port.y > 89 && port.y < 116) {
        value += 10000;
      }
    }
    int32_t roll = RollRandom(value / distance);
    if (distance > HUNT_RANGE && distance < reach && roll >= best) {
      best = roll;
      chosen = base;
    }
  }
  return chosen;
}

int16_t ChooseSubmarineTarget(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  const Location& force = gLocations[taskForce];
  int16_t chosen = 0;
  int32_t best = 0;
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    const Location& prey = gLocations[id];
    if (prey.type != LOC_TYPE_TASK_FORCE || prey.side == force.side || prey.linkedLocation >= 1) continue;
    if (!StandsOnOpenSea(id) || prey.detectionLevel == 0) continue;
    if (prey.mission < TF_MISSION_AIR_COMBAT || prey.mission > TF_MISSION_MINE_WARFARE) continue;
    // A force without a destination is not closing on a port.
    if (IsLocationId(prey.destination) && LocationDistance(id, prey.destination) <= ARRIVING_RANGE) continue;
    if (!IsLocationValid(id)) continue;
    int32_t distance = LocationDistance(taskForce, id) + 1;
    if (distance > HUNT_RANGE) continue;
    int32_t roll = RollRandomOneTo(ShipTargetValueAtLocation(id) / distance);
    if (roll > best) {
      best = roll;
      chosen = id;
    }
  }
  return chosen;
}

void FormSubmarinePatrols(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return;
  gConvoyFormationMode = 0;
  int16_t first = side == SIDE_ALLIED ? FIRST_ALLIED_SHIP : 1;
  int16_t last = side == SIDE_ALLIED ? MAX_SHIPS - 1 : FIRST_ALLIED_SHIP - 1;
  int32_t formed = 0;
  for (int16_t ship = first; ship <= last; ++ship) {
    Ship& boat = gShips[ship];
    if (ShipTypeOf(ship) != SHIP_SS || !IsBaseId(boat.baseId) || boat.damage >= 3) continue;
    if (RollRandomOneTo(3) != 1) continue;
    int16_t base = boat.baseId;
    int16_t tf = CreateTaskForceWithReserve(base, PATROL_ROW_RESERVE);
    gSelectedTaskForce = tf;
    if (tf < FIRST_TF_ID + 1) return;
    Location& force = gLocations[tf];
    force.mission = TF_MISSION_SUB_PATROL;
    force.missionKind = TF_MISSION_SUB_PATROL;
    force.homeBase = base;
    force.cargoLoad = 0;
    force.cargoCapacity = 0;
    force.shipCount = 1;
    RemoveShipFromTaskForce(ship, tf);
    boat.reservedFlag = 0;
    ReplenishTaskForceAtBase(tf);
    ChooseTaskForceFlagship(tf);
    AssignTaskForceCommander(tf);
    force.tripFuelNeed = 1;
    force.tfEndurance = ClassEndurance(ship);
    int16_t hq = gLocations[base].hq;
    force.aiAssignment = hq;
    force.hq = hq == HQ_HANDING_ON_PATROLS ? HQ_TAKING_PATROLS : hq;
    force.destination = FirstPatrolStation(tf, base, ship);
    if (force.destination >= 1) SetLocationDestination(tf, force.destination);
    force.computerControl = 1;
    ++formed;
    if (formed > RollRandom(3) + 4) return;
  }
}

void RunSubmarineOperations(int16_t location) {
  if (!IsLocationId(location)) return;
  int16_t side = gLocations[location].side;
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return;
  if (gPreferences.autoSubmarineOps != 1 && !IsComputerSide(side)) return;
  // The step works for the whole side: the theatre module a headquarters' day left
  // active does not narrow which boats sail or which patrols are ordered.
  if (CountFreeTaskForceSlots(side) > RollRandom(100) + 49) FormSubmarinePatrols(side);
  SubmarineRouting routing;
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    if (!IsPatrolOfSide(id, side)) continue;
    if (!IsComputerSide(side) && gLocations[id].computerControl == 0) continue;
    OrderPatrol(id);
  }
}

void SendSubmarinesToPort() {
  ShowEventMessage(RETURN_HEADING_LOCATION, 9, "SUBS RETURN TO PORT");
  for (int16_t id = FIRST_TF_ID; id <= LAST_TF_ID; ++id) {
    Location& force = gLocations[id];
    if (!IsInActiveModule(force.controlTag) || force.type != LOC_TYPE_TASK_FORCE ||
        force.mission != TF_MISSION_SUB_PATROL || force.stepsMoved <= 0 || force.computerControl != 1) {
      continue;
    }
    int16_t home = force.homeBase;
    // Without a home base there is nowhere to turn to.
    if (!IsBaseId(home)) continue;
    bool turnHome = CalcTaskForceEndurance(id) < ENDURANCE_PER_HEX * LocationDistance(home, id);
    if (!turnHome) {
      int16_t boat = FirstShipOf(id);
      if (boat != 0) {
        const Ship& row = gShips[boat];
        turnHome = row.damage > 9 || row.fires + row.flooding > 49 || TorpedoesAboard(boat) < 1;
      }
    }
    if (!turnHome) continue;
    force.destination = home;
    force.destX = gLocations[home].x;
    force.destY = gLocations[home].y;
    force.aiAssignment = 0;
  }
}
