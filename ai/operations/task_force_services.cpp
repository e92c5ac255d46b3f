/*
 * Sets where a location is heading and answers yes-or-no and home-base questions about task forces
 * straight from gLocations. The searches walk the rows from FIRST_TF_ID up to MAX_LOCATIONS and
 * stop at the first match. No result is stored between calls, so an answer holds until one of the
 * rows it was read from changes. Ids are checked before the public queries index the table, and a
 * bad id gives false or 0.
 */
#include "ai/operations/task_force_services.h"

#include "world/campaign_state.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

// An exclusive limit: 999 supplies do not make a force loaded, 1000 do.
constexpr int32_t LOADED_SUPPLIES = 999;

// Replacement base of each nationality when the side has lost its home base.
constexpr int16_t NATIONAL_BASE[NATIONALITY_COUNT] = {0,   342, 342, 0,   852, 852, 852,
                                                      766, 775, 473, 766, 766, 413, 887,
                                                      473, 473, 852, 0,   0};

// Reads the row before any check of the id, so callers must pass an id already known to lie in the
// table, such as a loop counter over the task-force rows.
bool IsLiveTaskForce(int16_t id) {
  return gLocations[id].type == LOC_TYPE_TASK_FORCE && IsLocationValid(id);
}

}  // namespace

void SetLocationDestination(int16_t location, int16_t target) {
  if (!IsLocationRow(location) || location < 1) return;
  Location& row = gLocations[location];
  // The pending hex wins even when the target is invalid, because the target is checked further
  // down. One positive coordinate is enough to count as pending. Clearing both makes the order
  // good for one call; the next call uses the target.
  if (row.homeX > 0 || row.homeY > 0) {
    row.destX = row.startX = row.homeX;
    row.destY = row.startY = row.homeY;
    row.homeX = 0;
    row.homeY = 0;
    return;
  }
  if (!IsLocationRow(target)) return;
  row.destX = row.startX = gLocations[target].x;
  row.destY = row.startY = gLocations[target].y;
}

int16_t GetHomeBase(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return 0;
  const Location& row = gLocations[location];
  if (row.side == SIDE_JAPANESE || row.side == SIDE_ALLIED) {
    // The campaign's home base counts while the side still holds it. Once it has changed hands the
    // nationality table decides, and that can give 0, so callers must cope with having no base.
    int16_t home = gCampaignState.homeBase[0][row.side];
    if (IsBaseId(home) && gLocations[home].side == row.side) return home;
  }
  return NationalReplacementBase(row.nationality);
}

int16_t NationalReplacementBase(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? NATIONAL_BASE[nationality] : 0;
}

bool HasEnemyTaskForceInHex(int16_t location) {
  if (!IsLocationRow(location) || location < 1 || !IsLocationValid(location)) return false;
  const Location& row = gLocations[location];
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.x == row.x && other.y == row.y && other.side != row.side &&
        other.type == LOC_TYPE_TASK_FORCE) {
      return true;
    }
  }
  return false;
}

bool HasReplenishmentTaskForceFor(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.mission == TF_MISSION_REPLENISHMENT && other.moveGroup == taskForce &&
        other.side == gLocations[taskForce].side && IsLiveTaskForce(tf)) {
      return true;
    }
  }
  return false;
}

bool IsCoveredBySurfaceCombat(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  const Location& row = gLocations[taskForce];
  if (row.destination < 1) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    // The covering force must share the destination, and the force asked about is skipped so that
    // it cannot cover itself.
    if (tf == taskForce || other.mission != TF_MISSION_SURFACE_COMBAT ||
        other.side != row.side || other.destination != row.destination ||
        !IsLiveTaskForce(tf)) {
      continue;
    }
    // The distance is measured from the covering force to the shared destination, not to the force
    // it protects. With a routeTarget of 3, a distance of 3 covers and 4 does not.
    if (LocationDistance(tf, other.destination) <= other.routeTarget) return true;
  }
  return false;
}

bool FindLoadedCargoTaskForceFor(int16_t location) {
  if (!IsLocationRow(location) || location < 1) return false;
  int16_t side = gLocations[location].side;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& other = gLocations[tf];
    if (other.type != LOC_TYPE_TASK_FORCE || other.side != side ||
        other.missionKind != TF_KIND_CARGO || other.destination != location) {
      continue;
    }
    // Cargo already aboard or a load order still to be filled will do: 1000 supplies with carrier
    // 0 passes, as does an empty force whose carrier is 1.
    if (other.suppliesAboard > LOADED_SUPPLIES ||
        (other.carrier >= 1 && other.carrier <= 9008)) {
      return true;
    }
  }
  return false;
}

// The rules below belong to the computer's naval planning; until it is in place they
// answer as a task force with no movement table, no air threat and no fuel routing.
int16_t TaskForceMoveSlot(int16_t) { return 0; }
int16_t TaskForceFullSpeedSlot(int16_t) { return 0; }
int16_t TaskForceCruiseSlot(int16_t) { return 0; }
bool IsUnderEnemyAirThreat(int16_t, int16_t) { return false; }
bool RouteTaskForceForFuel(int16_t) { return false; }
void FormReplenishmentTaskForce(int16_t, int16_t) {}
int16_t NearestFriendlyPort(int16_t taskForce) { return GetHomeBase(taskForce); }
void ChooseTaskForceFlagship(int16_t) {}
