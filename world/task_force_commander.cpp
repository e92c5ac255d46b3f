#include "world/task_force_commander.h"

#include "world/leader.h"
#include "world/leaders.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"

namespace {

// Flag ranks that command task forces: rear and vice admiral of each side's navy.
constexpr uint8_t FLAG_RANK_LOW[2] = {20, 29};
constexpr uint8_t FLAG_RANK_HIGH[2] = {21, 30};

// How well the leader suits a task force on the mission.
int32_t CommandScore(const Leader& leader, uint8_t mission) {
  switch (mission) {
    case TF_MISSION_SURFACE_COMBAT:
      return leader.naval + leader.aggression;
    case TF_MISSION_BOMBARDMENT:
      return leader.land + leader.naval;
    case TF_MISSION_TRANSPORT:
      return leader.admin + leader.land;
    case TF_MISSION_AIR_COMBAT:
      return leader.air;
    default:
      return leader.naval;
  }
}

bool IsFreeFlagOfficer(const Leader& leader, uint8_t nationality, int side) {
  // A slot without a name is no leader, whatever its other fields still hold.
  return !IsFreeLeaderSlot(leader) && leader.nationality == nationality && leader.type == LEADER_TASK_FORCE &&
         leader.locationId < 1 && leader.shipId < 1 && leader.airGroupId < 1 && leader.arrivalTurn == 0 &&
         leader.rank >= FLAG_RANK_LOW[side] && leader.rank <= FLAG_RANK_HIGH[side];
}

}  // namespace

void PickBestLeader(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  ChooseTaskForceFlagship(taskForce);
  Location& force = gLocations[taskForce];
  const int16_t flagship = force.flagship;
  // A task force without a flagship has no nation to pick its commander from.
  if (!IsShipId(flagship)) return;
  Ship& ship = gShips[flagship];
  if (ship.captain < 1) AssignShipCaptain(flagship, 0, 0);
  if (IsLeaderId(ship.captain)) gLeaders[ship.captain].shipId = flagship;

  const int side = taskForce < FIRST_ALLIED_TF_ID ? 0 : 1;
  int32_t best = 0;
  int32_t bestScore = CommandScore(gLeaders[0], force.mission);
  for (int32_t id = 0; id < MAX_LEADERS; ++id) {
    const Leader& leader = gLeaders[id];
    if (!IsFreeFlagOfficer(leader, ship.nationality, side)) continue;
    int32_t score = CommandScore(leader, force.mission);
    if (score <= bestScore) continue;
    best = id;
    bestScore = score;
  }
  if (best < 1) return;
  Leader& chosen = gLeaders[best];
  chosen.airGroupId = 0;
  chosen.shipId = flagship;
  chosen.locationId = taskForce;
  force.leader = static_cast<int16_t>(best);
  NoteLeaderChanged(best);
}
