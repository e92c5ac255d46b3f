#include "turn/bookkeeping_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ai/planning/enemy_ground_units.h"
#include "combat/ship_torpedoes.h"
#include "combat/sighting_report.h"
#include "combat/task_force_submarine.h"
#include "turn/ground_movement.h"
#include "turn/troop_unloading.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/coast_watchers.h"
#include "world/detection.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_occupancy.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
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

constexpr int16_t FULL_READINESS = 100;
constexpr uint8_t GREEN_CREW = 15;
constexpr int32_t ENDURANCE_PER_HEX_HOME = 90;
constexpr int16_t MIN_DISBAND_PORT = 3;

// Experience a ground unit can reach by training, by nationality.
constexpr int32_t GROUND_TRAINING_CEILING[NATIONALITY_COUNT] = {0,  55, 50, 0,  50, 60, 65, 65, 55, 55,
                                                                55, 50, 45, 60, 55, 55, 45, 50, 60};

bool IsComputerSide(int32_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

int32_t ShipCrewCeiling(int16_t type) {
  switch (type) {
    case SHIP_CS:
    case SHIP_ML:
    case SHIP_AV:
    case SHIP_DM:
    case SHIP_AVD:
      return 35;
    case SHIP_MSW:
    case SHIP_PC:
    case SHIP_DMS:
    case SHIP_PG:
      return 45;
    case SHIP_AO:
    case SHIP_AP:
    case SHIP_AG:
    case SHIP_AK:
      return 25;
    default:
      return type >= SHIP_TK ? 25 : 55;
  }
}

void TrainCrew(uint8_t& experience, int32_t ceiling, int32_t odds) {
  if (experience < GREEN_CREW) {
    ++experience;
  } else if (experience < ceiling && RollRandom(odds) == 1) {
    ++experience;
  }
}

// Rows that stand nowhere (empty or off the map) are no neighbours of anything. A beach
// is a base row of type 0 and stands where it is.
bool IsOnMap(int16_t id) {
  const Location& row = gLocations[id];
  return (row.type > 0 || IsBaseId(id)) && row.arrivalTurn == 0 && row.x >= 1;
}

bool IsAdjacent(const Location& a, const Location& b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

void MarkSeen(Location& row) {
  if (row.detectionLevel == 0) row.detectionLevel = 1;
}

template <typename Visit>
void ForEachInRanges(int16_t firstA, int16_t lastA, int16_t firstB, int16_t lastB, Visit visit) {
  for (int16_t id = firstA; id <= lastA; ++id) visit(id);
  for (int16_t id = firstB; id <= lastB; ++id) visit(id);
}

bool ShowsLeaderLine(int32_t nationality) {
  if (gComputerSide == AI_PLAYS_BOTH) return true;
  if (gComputerSide == AI_PLAYS_JAPANESE) return nationality < 3;
  if (gComputerSide == AI_PLAYS_ALLIED) return nationality >= 3;
  return false;
}

bool IsAtFriendlyHome(int16_t taskForce) {
  const Location& row = gLocations[taskForce];
  return IsSameHex(taskForce, row.homeBase) && row.homeBase >= 1 && IsSameSide(row.homeBase, taskForce) == SIDE_SAME;
}

bool HasNoOtherDestination(const Location& row) { return row.destination == 0 || row.destination == row.homeBase; }

}  // namespace

void DetectUnitsInContact() {
  // Current throughout: detection moves no row into a hex.
  const HexOccupancy occupancy;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].detectionLevel == 0 && IsEnemyInHex(id, occupancy)) ChangeDetectionLevel(id, 1, occupancy);
  }
}

void RunCoastWatcherSearch() {
  ShowMessageBox(false, "COAST WATCHER SEARCH");
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    // Both dice are taken for every row, so the stream does not depend on the map.
    const int32_t first = RollRandom(2);
    const int32_t second = RollRandom(2);
    const Location& row = gLocations[id];
    // A force off the map grid has no hex to read; its dice are already taken.
    const int32_t cell = HexGridIndex(row.x, row.y);
    if (cell < 0 || gHexMap[cell].sideSummary <= 0) continue;
    if (!IsCoastWatcherArea(id) || row.mission >= TF_MISSION_SUB_PATROL) continue;
    ChangeDetectionLevel(id, static_cast<int16_t>(first));
    if (gCampaignState.hour > 11 && row.detectionLevel == 0) ChangeDetectionLevel(id, static_cast<int16_t>(second));
    if (row.detectionLevel == 1) WriteSightingReport(id, -1);
  }
}

void UnloadTransportTaskForces() {
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    const bool transport = row.mission == TF_MISSION_FAST_TRANSPORT || row.mission == TF_MISSION_TRANSPORT ||
                           row.mission == TF_MISSION_SUB_TRANSPORT;
    if (!transport) continue;
    if (!IsSameHex(id, row.destination) || row.cargoLoad <= 0) continue;
    if (IsSameSide(id, row.destination) != SIDE_DIFFERENT) continue;
    if (HasEnemyGroundForceInHex(BaseAtLocationHex(id))) continue;
    LandTroopsOverBeach(id);
    if (IsComputerSide(gLocations[id].side)) LayMines(id);
  }
}

void ReduceTaskForceDetection() {
  // Current throughout: detection moves no row into a hex.
  const HexOccupancy occupancy;
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    gLocations[id].pulseCount = 0;
    gLocations[id].movesUsed = 0;
    ChangeDetectionLevel(id, -10, occupancy);
  }
}

void TrainGroundUnits() {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    if (row.readiness < FULL_READINESS) {
      ++row.readiness;
      if (RollRandom(200) < row.experience && row.readiness < FULL_READINESS) ++row.readiness;
      continue;
    }
    // A nationality past the table trains to nothing, its draw still taken.
    const int32_t ceiling = row.nationality < NATIONALITY_COUNT ? GROUND_TRAINING_CEILING[row.nationality] : 0;
    if (row.experience < RollRandom(ceiling)) ++row.experience;
  }
}

void TrainShipCrews() {
  ShowEventMessage(BANNER_LOCATION, 9, "TRAINING SHIP CREWS");
  for (int16_t id = 0; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    if (ship.baseId != 0) continue;
    const int32_t ceiling = ShipCrewCeiling(GetShipType(id));
    TrainCrew(ship.expDay, ceiling, 5);
    TrainCrew(ship.expNight, ceiling, 7);
  }
}

void RecalculateZonesOfControl() {
  ShowEventMessage(BANNER_LOCATION, 9, "RECALCULATING ZONES OF CONTROL");
  // Current throughout: nothing here moves a row.
  const HexOccupancy occupancy;
  for (int16_t id = 0; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.type <= 0 || row.arrivalTurn != 0 || row.x <= 0 || row.y <= 0) continue;
    // A row of neither side has no other side whose mark could be cleared.
    if (row.side != SIDE_JAPANESE && row.side != SIDE_ALLIED) continue;
    // A place off the map grid marks no hex.
    const int32_t cell = HexGridIndex(row.x, row.y);
    if (cell < 0 || HasEnemyGroundUnitAtHex(id, row.x, row.y, occupancy)) continue;
    gHexGridC[cell][1 - row.side] = 0;
  }
}

void MarkAdjacentEnemyUnits() {
  // The two ranges share row 100, which is no neighbour of itself. Marking a row seen
  // twice or in another order leaves the same marks, so each first row meets the rows
  // of the second ranges in the nine hexes around it as the occupancy lists them (a
  // hex off the map lists every row), and all of them when it stands off the hexes the
  // occupancy files. Current throughout: nothing here moves a row.
  const HexOccupancy occupancy;
  auto inSecondRanges = [](int16_t id) { return (id >= 1 && id <= 100) || (id >= 901 && id <= 1999); };
  ForEachInRanges(100, 217, 2001, FIRST_TF_ID - 1, [&](int16_t first) {
    Location& a = gLocations[first];
    if (!IsOnMap(first)) return;
    auto meet = [&](int16_t second) {
      Location& b = gLocations[second];
      if (second == first || !IsOnMap(second) || !IsAdjacent(a, b)) return;
      MarkSeen(a);
      MarkSeen(b);
    };
    if (HexOnMap(a.x, a.y) < 0) {
      ForEachInRanges(1, 100, 901, 1999, meet);
      return;
    }
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int16_t second : occupancy.At(a.x + dx, a.y + dy)) {
          if (inSecondRanges(second)) meet(second);
        }
      }
    }
  });
}

void RunLeaderReassignment() {
  ShowEventMessage(1, 9, "LEADER REASSIGNMENT PHASE");
  for (int32_t id = 0; id < MAX_LEADERS; ++id) {
    Leader& leader = gLeaders[id];
    if (leader.arrivalTurn != 0 || (leader.type != LEADER_HEADQUARTERS && leader.type != LEADER_TASK_FORCE)) continue;
    if (!IsShipId(leader.shipId)) continue;
    const Ship& ship = gShips[leader.shipId];
    if (ship.captain <= 0 || ship.captain == id || ship.taskForceId != 0) continue;
    leader.shipId = 0;
    leader.locationId = 0;
    leader.airGroupId = 0;
    if (!ShowsLeaderLine(leader.nationality)) continue;
    char text[96];
    std::snprintf(text, sizeof text, "%.20s now available for reassignment", leader.name);
    ShowEventMessage(1, 9, "%s", text);
    AddOperationsReportLine(text);
  }
}

void SetMissingTaskForceFlagships() {
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].flagship >= 1 || !IsLocationValid(id)) continue;
    ForEachShipOf(id, [id](int16_t ship) {
      if (gShips[ship].taskForceId == id) gLocations[id].flagship = ship;
    });
  }
}

void ReturnSubmarinePatrols() {
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) {
    Location& row = gLocations[id];
    if (row.mission != TF_MISSION_SUB_PATROL || row.computerControl != 0 || !IsLocationValid(id)) continue;
    const int16_t submarine = FindTaskForceSubmarine(id);
    const int32_t endurance = CalcTaskForceEndurance(id);
    const int32_t distance = LocationDistance(row.homeBase, id);
    row.routeTarget = 0;
    if (distance * ENDURANCE_PER_HEX_HOME <= endurance && row.destination != row.homeBase &&
        CountShipTorpedoes(submarine) >= 1) {
      continue;
    }
    if (IsSameHex(id, row.homeBase)) {
      ReplenishTaskForceAtBase(id);
      continue;
    }
    row.destination = row.homeBase;
    SetLocationDestination(id, row.homeBase);
    row.moveGroup = 0;
    row.routeTarget = 0;
  }
}

void DisbandHumanControlledTaskForces(int16_t quiet) {
  if (quiet == 0) ShowEventMessage(BANNER_LOCATION, 9, "DISBANDING HUMAN CONTROLLED TASK FORCES");
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.autoDisband == 1 && row.computerControl == 0 && row.autoConvoy == 0 && IsAtFriendlyHome(id) &&
        HasNoOtherDestination(row)) {
      ReplenishTaskForceAtBase(id);
      DisbandReturnedTaskForce(id);
    }
    if (IsAtFriendlyHome(id) && row.inConvoyPool == 1 && row.cargoLoad == 0 && HasNoOtherDestination(row)) {
      ReplenishTaskForceAtBase(id);
      DisbandReturnedTaskForce(id);
    }
  }
}

bool DisbandReturnedTaskForce(int16_t taskForce) {
  // Only task-force rows are read: any other id is no task force to disband.
  if (!IsTaskForceId(taskForce)) return false;
  Location& row = gLocations[taskForce];
  if (row.troopsAboard + row.aircraftAboard != 0 && gCampaignState.turn > 0) {
    // Cargo and passengers go ashore first; the task force waits for that.
    row.carrier = LOAD_ORDER_UNLOAD;
    return false;
  }
  const int16_t base = BaseAtLocationHex(taskForce);
  if (!IsBaseId(base) || gLocations[base].port < MIN_DISBAND_PORT || IsSameSide(taskForce, base) == SIDE_DIFFERENT ||
      row.mission >= TF_MISSION_SUB_PATROL) {
    return false;
  }

  // A commander who is also the flagship's captain stays with his ship.
  const int16_t commander = row.leader;
  const int16_t flagship = row.flagship;
  const bool keepsShip = IsLeaderId(commander) && IsShipId(flagship) && gShips[flagship].captain == commander;
  Leader saved{};
  if (keepsShip) saved = gLeaders[commander];

  // The common disband runs under no filter: returning task forces are not subject to
  // the player's disband selection.
  const int16_t filter = gDisbandFilter;
  gDisbandFilter = 0;
  const bool disbanded = DisbandTaskForce(taskForce);
  gDisbandFilter = filter;
  if (!disbanded) return false;

  if (keepsShip) {
    gLeaders[commander].locationId = saved.locationId;
    gLeaders[commander].shipId = saved.shipId;
    gLeaders[commander].airGroupId = saved.airGroupId;
  }
  row.leader = 0;
  row.maxReactRange = 0;
  return true;
}
