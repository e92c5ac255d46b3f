/*
 * Derives a task force's mission from the types of its ships and takes forces without ships off
 * the map. Each ship type has a fixed priority and mission, and the highest priority present
 * decides for the whole force. A CV or CVL overrides that ranking. The result is returned for the
 * caller to store, but the force's kind, and for a carrier force the mission too, is written
 * directly.
 */
#include "world/map_icon_index.h"
#include "world/task_force_mission.h"

#include "world/campaign_state.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

// A value for Location.missionKind, not a mission: it marks a force that includes a CVE.
constexpr uint8_t FORMATION_ESCORT_CARRIER = 14;

// What one ship type asks for, and how strongly it asks against the other types in the force.
struct TypeMission {
  int16_t priority;
  int16_t mission;
};

// Priority and mission by ship type 0-48.
TypeMission MissionOfType(int16_t type) {
  // Support and transport types outrank warships, so one AO at 9000 makes a force with battleships
  // at 200 a replenishment force.
  switch (type) {
    case SHIP_AO: case SHIP_AE:
      return {9000, TF_MISSION_REPLENISHMENT};
    case SHIP_AP: case SHIP_AK: case SHIP_LSD: case SHIP_LST: case SHIP_LCI: case SHIP_LSV:
      return {8000, TF_MISSION_TRANSPORT};
    case SHIP_TK:
      return {7000, TF_MISSION_REPLENISHMENT};
    case SHIP_LSM:
      return {6000, TF_MISSION_TRANSPORT};
    case SHIP_AG: case SHIP_LCM: case SHIP_LCVP: case SHIP_AGC: case SHIP_LCT:
      return {5000, TF_MISSION_TRANSPORT};
    // In practice this row serves CVE, since the caller settles CV and CVL before asking. At 2500
    // a CVE yields to an AP at 8000, and the force becomes a transport force.
    case SHIP_CV: case SHIP_CVL: case SHIP_CVE:
      return {2500, TF_MISSION_AIR_COMBAT};
    case SHIP_BB: case SHIP_BC:
      return {200, TF_MISSION_SURFACE_COMBAT};
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA: case SHIP_CS:
      return {100, TF_MISSION_SURFACE_COMBAT};
    case SHIP_ML:
      return {100, TF_MISSION_MINE_WARFARE};
    case SHIP_AV:
      return {80, TF_MISSION_TRANSPORT};
    case SHIP_DM:
      return {60, TF_MISSION_MINE_WARFARE};
    case SHIP_DD: case SHIP_TB:
      return {50, TF_MISSION_SURFACE_COMBAT};
    case SHIP_APD:
      return {50, TF_MISSION_FAST_TRANSPORT};
    case SHIP_SS:
      return {50, TF_MISSION_SUB_PATROL};
    case SHIP_DMS:
      return {50, TF_MISSION_TRANSPORT};
    case SHIP_LSM_R: case SHIP_LCI_G: case SHIP_LCI_M: case SHIP_LCI_R: case SHIP_LCS_L:
      return {50, TF_MISSION_TRANSPORT};
    case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AR: case SHIP_AGP: case SHIP_MLE:
      return {50, TF_MISSION_REPLENISHMENT};
    case SHIP_PG:
      return {25, TF_MISSION_SURFACE_COMBAT};
    case SHIP_MSW:
      return {15, TF_MISSION_MINE_WARFARE};
    case SHIP_PC:
      return {15, TF_MISSION_SURFACE_COMBAT};
    case SHIP_PT: case SHIP_SC:
      return {10, TF_MISSION_SURFACE_COMBAT};
    default:
      return {0, TF_MISSION_NONE};
  }
}

}  // namespace

// Does not check the id or look for remaining ships. The caller must pass a valid task force id
// and know the force is empty, as ChooseTaskForceFlagship does.
void RemoveEmptyTaskForce(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  // 2 is neither of the playing sides 0 and 1, so the record no longer belongs to either.
  force.side = 2;
  force.detectionLevel = 0;
  force.type = 0;
  force.x = 0;
  force.y = 0;
  force.slotX = 0;
  force.slotY = 0;
  NoteMapIconChanged(taskForce);
  // The icon has its own side and slot fields, which must be cleared along with the record's.
  MapIcon& icon = gMapIcons[taskForce];
  icon.side = 2;
  icon.slotX = 0;
  icon.slotY = 0;
  icon.hidden = 1;
}

int16_t SetTaskForceMissionFromShips(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return TF_MISSION_NONE;
  Location& force = gLocations[taskForce];
  int counted = 0;
  int16_t bestType = 0;
  int16_t bestPriority = -1;
  bool fleetCarrier = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // The walk is not broken off at a fleet carrier; this test makes the remaining ships pass
    // without effect.
    if (fleetCarrier || gShips[ship].taskForceId != taskForce) return;
    ++counted;
    int16_t type = ShipTypeOf(ship);
    if (type == SHIP_CV || type == SHIP_CVL) {
      fleetCarrier = true;
      return;
    }
    // Set during the walk, so the later test for an empty kind finds 14 and leaves it, even when
    // another type decides the mission.
    if (type == SHIP_CVE) force.missionKind = FORMATION_ESCORT_CARRIER;
    int16_t priority = MissionOfType(type).priority;
    // Strictly greater, so the first ship met keeps a tie: CA and ML both have 100, and whichever
    // comes first decides between surface combat and mine warfare.
    if (priority > bestPriority) {
      bestPriority = priority;
      bestType = type;
    }
  });
  // Overwrites the kind even if a CVE met earlier had set it to 14.
  if (fleetCarrier) {
    force.missionKind = TF_MISSION_AIR_COMBAT;
    force.mission = TF_MISSION_AIR_COMBAT;
    return TF_MISSION_AIR_COMBAT;
  }
  if (counted == 0) {
    RemoveEmptyTaskForce(taskForce);
    return TF_MISSION_NONE;
  }
  int16_t mission = MissionOfType(bestType).mission;
  // Relies on the numeric order of the ship type codes from SHIP_BB to SHIP_DD; renumbering them
  // would change which forces may bombard.
  bool gunship = bestType >= SHIP_BB && bestType <= SHIP_DD;
  // Before turn 1, a BB force bound for an enemy place gets bombardment; from turn 1 on the same
  // force stays on surface combat.
  if (mission == TF_MISSION_SURFACE_COMBAT && gunship && gCampaignState.turn < 1 &&
      IsSameSide(taskForce, force.destination) == SIDE_DIFFERENT) {
    mission = TF_MISSION_BOMBARDMENT;
  }
  // A kind that is already set is kept, so calling this again after ships join does not reset it.
  if (force.missionKind == 0) force.missionKind = static_cast<uint8_t>(mission);
  return mission;
}
