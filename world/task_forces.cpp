#include "world/task_forces.h"

#include <vector>

#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/carried_air_groups.h"
#include "world/carrier_air_groups.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_rearming.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

int16_t gDisbandFilter = 0;

namespace {

constexpr int16_t NO_SIDE = 2;
// Ships released from a reused or dissolved row come back after this many days.
constexpr int32_t RELEASED_SHIP_DELAY = 2;

bool IsRowInUse(int16_t id) {
  return gLocations[id].type == LOC_TYPE_TASK_FORCE && IsLocationValid(id);
}

// Ships still chained to a row that is taken again are sent back into the arrival
// queue; ships of other places met in a damaged chain are left where they belong.
void ReleaseChainedShips(int16_t taskForce) {
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce) return;
    gShips[ship].arrivalTurn = RELEASED_SHIP_DELAY;
    RemoveShipFromTaskForce(ship, 0);
  });
}

// Working fields of the naval movement and of the computer's planning that a new task
// force must not inherit from the row's last use.
void ClearWorkingFields(Location& row) {
  row.target = 0;
  row.destination = 0;
  row.destX = 0;
  row.destY = 0;
  row.startX = 0;
  row.startY = 0;
  row.orderedDestination = 0;
  row.hasOrderedDestination = 0;
  row.missionKind = 0;
  row.firstShip = 0;
  row.shipCount = 0;
  row.stepsMoved = 0;
  row.cruiseSpeedCache = 0;
  row.maxSpeedCache = 0;
  row.noLoading = 0;
  row.noRefuel = 0;
  row.convoyStation = 0;
  row.replenishTarget = 0;
  row.landingOrdered = 0;
  row.aircraftAboard = 0;
  row.onPatrol = 0;
  row.retirement = 0;
  row.reaction = 0;
  row.iconShown = 0;
  row.garrisonValue = 0;
  row.detectionLevel = 0;
  row.peakDetectionLevel = 0;
  row.moveGroup = 0;
  row.routeTarget = 0;
  row.needsFuel = 0;
  row.flagship = 0;
  row.aiAssignment = 0;
  row.tankerRun = 0;
  row.cargoRun = 0;
  row.resourceRun = 0;
  row.oilRun = 0;
  row.movesUsed = 0;
  row.movesAllowed = 0;
  row.lastDirection = 0;
  row.tripFuelNeed = 0;
  row.refuelAt = 0;
  row.returnMark = 0;
  row.savedPatrolDistance = 0;
  row.reacted = 0;
  row.homeX = 0;
  row.homeY = 0;
  row.coveredOperationTf = 0;
  row.disbandBase = 0;
  row.aiOrdered = 0;
  row.computerControl = 0;
  row.inConvoyPool = 0;
  row.loadAirGroup = 0;
}

int16_t CreateTaskForceInRange(int16_t creator, int16_t reserved, bool keepOrders) {
  if (creator < 1 || creator >= MAX_LOCATIONS) return 0;
  const Location& source = gLocations[creator];
  int16_t side = source.side;
  // Only sides 0 and 1 own a task-force range.
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return 0;
  int32_t first = FIRST_TF_ID + 1 + 1000 * side;
  int32_t end = FIRST_ALLIED_TF_ID + 1000 * side - reserved;
  int16_t id = 0;
  for (int32_t candidate = first; candidate < end; ++candidate) {
    if (!IsRowInUse(static_cast<int16_t>(candidate))) {
      id = static_cast<int16_t>(candidate);
      break;
    }
  }
  if (id == 0) return 0;

  ReleaseChainedShips(id);
  Location& row = gLocations[id];
  MapIcon& icon = gMapIcons[id];
  // Settings of the row that a reserved creation keeps.
  int16_t carrier = row.carrier;
  int16_t controlTag = row.controlTag;
  uint8_t autoConvoy = row.autoConvoy;
  uint8_t speedMode = row.speedMode;
  uint8_t autoDisband = row.autoDisband;

  ClearWorkingFields(row);
  NoteMapIconChanged(id);
  row.side = side;
  icon.side = side;
  row.type = LOC_TYPE_TASK_FORCE;
  NoteTaskForceRowMade(id);
  row.x = source.x;
  row.y = source.y;
  NoteLocationMoved(id);
  row.slotX = source.slotX;
  row.slotY = source.slotY;
  icon.slotX = gMapIcons[creator].slotX;
  icon.slotY = gMapIcons[creator].slotY;
  row.hq = source.hq;
  row.mission = TF_MISSION_SURFACE_COMBAT;
  row.iconKind = TASK_FORCE_SYMBOL;
  icon.symbol = TASK_FORCE_SYMBOL;
  icon.hidden = 1;
  row.loadedSupplies = 1;
  row.unloadAtDestination = 1;
  if (keepOrders) {
    row.carrier = carrier;
    row.controlTag = controlTag;
    row.autoConvoy = autoConvoy;
    row.speedMode = speedMode;
    row.autoDisband = autoDisband;
  } else {
    row.escortsBombard = 1;
    row.carrier = 0;
    row.controlTag = 0;
    row.autoConvoy = 0;
    row.speedMode = 0;
    row.autoDisband = 0;
  }
  if (creator < FIRST_TF_ID) {
    row.linkedLocation = creator;
    row.homeBase = creator;
  } else {
    row.linkedLocation = 0;
    row.homeBase = source.homeBase;
  }
  gSelectedTaskForce = id;
  RebuildMapIconIndex();
  ForgetMapHover();
  return id;
}

// Empties the row and sends back each ship among `ships` that still names it.
void DissolveTaskForce(int16_t id, std::span<const int16_t> ships) {
  Location& row = gLocations[id];
  MapIcon& icon = gMapIcons[id];
  row.shipCount = 0;
  row.detectionLevel = 0;
  row.type = 0;
  row.x = 0;
  row.y = 0;
  NoteLocationMoved(id);
  row.slotX = 0;
  row.slotY = 0;
  icon.slotX = 0;
  icon.slotY = 0;
  NoteMapIconChanged(id);
  row.side = NO_SIDE;
  icon.side = NO_SIDE;
  icon.hidden = 1;
  for (const int16_t ship : ships) {
    Ship& stray = gShips[ship];
    if (stray.taskForceId != id) continue;
    stray.baseId = 0;
    stray.taskForceId = 0;
    stray.arrivalTurn = RELEASED_SHIP_DELAY;
    stray.prevShip = 0;
    stray.nextShip = 0;
  }
  if (gSelectedTaskForce == id) gSelectedTaskForce = NextActiveTaskForce(-1);
}

bool HoldsOwnShip(int16_t taskForce) {
  // Most chains start with one of their own ships: no walk is needed to know.
  if (ChainStartsWithOwnShip(taskForce)) return true;
  bool found = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId == taskForce) found = true;
  });
  return found;
}

bool IsFriendlyPortInHex(int16_t base, int16_t taskForce) {
  return IsLocationRow(base) && base >= 1 && IsSameHex(base, taskForce) &&
         IsSameSide(base, taskForce) != SIDE_DIFFERENT && gLocations[base].port > 0;
}

void ReleaseCommander(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  if (IsLeaderId(row.leader)) {
    Leader& leader = gLeaders[row.leader];
    leader.locationId = 0;
    leader.shipId = 0;
    leader.airGroupId = 0;
  }
  row.leader = 0;
  if (IsLocationRow(row.hq) && gLocations[row.hq].flagship == taskForce) {
    gLocations[row.hq].flagship = 0;
  }
}

// A returned ship joins the base's tallies of shipping in port.
void TallyShipInPort(int16_t ship, Location& port) {
  port.shipCount = static_cast<int16_t>(port.shipCount + 1);
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass) return;
  int16_t type = shipClass->type;
  int32_t capacity = shipClass->capacity;
  if (type == SHIP_AP || type == SHIP_AK || type == SHIP_LST || type == SHIP_LSD ||
      type == SHIP_APD) {
    port.cargoCapacity += capacity;
  }
  if (type == SHIP_AK) {
    port.portCargoCapacity += capacity;
    port.portTroopLift += capacity / 4;
  } else if (type == SHIP_AO || type == SHIP_TK) {
    port.portTankers = static_cast<int16_t>(port.portTankers + 1);
  } else if (type == SHIP_AP || type == SHIP_AG || type == SHIP_LCM || type == SHIP_LCVP ||
             type == SHIP_LST || type == SHIP_LSM) {
    port.portTroopLift += capacity;
  }
}

bool Disband(int16_t taskForce, int16_t base, bool atGivenBase) {
  if (taskForce < FIRST_TF_ID || taskForce >= MAX_LOCATIONS) return false;
  Location& row = gLocations[taskForce];
  if (gDisbandFilter > 0 && gDisbandFilter != row.controlTag) return false;
  if (atGivenBase) TickUserInterface();
  if (row.troopsAboard + row.aircraftAboard != 0 && gCampaignState.turn > 0) {
    if (atGivenBase) HandOnCarriedAirGroups(taskForce, base);
    // Cargo and passengers go ashore first; the task force is disbanded afterwards.
    row.carrier = LOAD_ORDER_UNLOAD;
    return false;
  }
  bool qualifies = base >= 1 && IsLocationRow(base) && gLocations[base].port > 2 &&
                   IsSameSide(taskForce, base) != SIDE_DIFFERENT;
  if (!qualifies && (gCampaignState.turn >= 1 || row.mission >= TF_MISSION_SUB_PATROL)) {
    return false;
  }
  ReleaseCommander(taskForce);
  if (row.side != gComputerSide) row.maxReactRange = 0;
  row.unloadAtDestination = 1;
  row.speedMode = 0;
  row.autoDisband = 0;
  row.noRefuel = 0;
  row.x = 0;
  row.y = 0;
  NoteLocationMoved(taskForce);
  row.slotX = 0;
  row.slotY = 0;
  gMapIcons[taskForce].slotX = 0;
  gMapIcons[taskForce].slotY = 0;
  row.name[0] = 0;
  row.type = 0;
  NoteMapIconChanged(taskForce);
  if (!atGivenBase) {
    row.homeX = 0;
    row.homeY = 0;
  }
  if (atGivenBase) TickUserInterface();
  // A disband anywhere (turn 0 only) may find no base: its ships wait for their arrival
  // placement, and no rearming or port tally is made on row 0.
  bool toPort = base >= 1 && IsLocationRow(base);
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce) return;
    RemoveShipFromTaskForce(shipId, toPort ? base : 0);
    ship.dutyCode = 0;
    ship.arrivalTurn = 0;
    if (!toPort) return;
    RearmShipAtBase(shipId, base);
    TallyShipInPort(shipId, gLocations[base]);
  });
  if (atGivenBase) TickUserInterface();
  RehomeShipAirGroups();
  return true;
}

}  // namespace

int16_t CreateTaskForce(int16_t creator) { return CreateTaskForceInRange(creator, 0, false); }

int16_t CreateTaskForceWithReserve(int16_t creator, int16_t reserved) {
  return CreateTaskForceInRange(creator, reserved, true);
}

void PurgeEmptyTaskForces() {
  // Within a ship-place pass its index lists the ships at a row (every ship naming it,
  // perhaps more) without a read of the ship table. Outside one, the ships by the row
  // they name are sorted once at the first dissolve instead of a scan of every ship per
  // dissolve: a dissolve changes only the ships of its own row, and each row is
  // dissolved at most once.
  IdBuckets shipsByRow;
  bool sorted = false;
  std::vector<int16_t> placed;
  auto rowOf = [](int16_t ship) { return static_cast<int32_t>(gShips[ship].taskForceId); };
  auto dissolve = [&](int16_t id) {
    if (IsShipPlacePassOpen()) {
      ListShipsAtPlace(id, 1, MAX_SHIPS, placed);
      DissolveTaskForce(id, placed);
      return;
    }
    if (!sorted) {
      shipsByRow.Build(MAX_LOCATIONS, 1, MAX_SHIPS, rowOf);
      sorted = true;
    }
    if (IndexChecksEnabled() && !shipsByRow.BucketHoldsEveryId(id, rowOf)) {
      FailIndexCheck("PurgeEmptyTaskForces", "ships of the row", id);
    }
    DissolveTaskForce(id, shipsByRow.Bucket(id));
  };
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].type != LOC_TYPE_TASK_FORCE) continue;
    if (id < FIRST_TF_ID) {
      IsLocationValid(id);
      SetTraceCode(5201);
      dissolve(id);
      SetTraceCode(5202);
      continue;
    }
    if (!HoldsOwnShip(id)) dissolve(id);
  }
}

bool SetTaskForceDockingBase(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  Location& row = gLocations[taskForce];
  int16_t dock = 0;
  if (IsFriendlyPortInHex(gSelectedBase, taskForce)) {
    dock = gSelectedBase;
  } else {
    for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
      if (IsFriendlyPortInHex(base, taskForce)) {
        dock = base;
        break;
      }
    }
  }
  row.linkedLocation = dock;
  if (dock == 0) return false;
  if (row.replenishTarget < SHIP_ID_BASE) row.replenishTarget = 0;
  return true;
}

bool DisbandTaskForce(int16_t taskForce) {
  return Disband(taskForce, BaseAtLocationHex(taskForce), false);
}

bool DisbandTaskForceAtBase(int16_t taskForce, int16_t base) {
  return Disband(taskForce, base, true);
}

void HandOnCarriedAirGroups(int16_t taskForce, int16_t base) {
  if (!IsTaskForceId(taskForce) || base < 1 || !IsLocationRow(base)) return;
  Location& row = gLocations[taskForce];
  if (row.aircraftAboard == 0 || gLocations[base].airfield < 1) return;
  UnloadTaskForceAirGroups(taskForce);
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& airGroup = gAirGroups[group];
    bool landing = airGroup.locationId == taskForce && airGroup.side == gLocations[base].side;
    int32_t ship = airGroup.locationId - SHIP_ID_BASE;
    if (!landing && airGroup.locationId > SHIP_ID_BASE && IsShipId(ship)) {
      landing = gShips[ship].taskForceId == taskForce && airGroup.homeLocation < FIRST_UNIT_ID;
    }
    if (landing) airGroup.locationId = base;
  }
  row.aircraftAboard = 0;
}
