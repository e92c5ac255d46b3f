/*
 * Counts the ships of a task force that can take a load, and turns the marks on units and air
 * groups into the force's own load order. Both counts walk the force's ships through one helper
 * and differ in the ship types they accept. A submarine transport force is answered from its
 * mission alone, without looking at its ships.
 */
#include "world/task_force_load_marks.h"

#include "world/air_group.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {
// 1 or 2: ships built to carry troops; 3: warships with a fixed troop load; 0 none.
int32_t TransportValue(int16_t type) {
  // CountTaskForceTransports treats 1 and 2 alike and admits 3 only on a fast transport mission.
  // Carriers and tankers, among others, fall to 0 and never count.
  switch (type) {
    case SHIP_AK:
      return 2;
    case SHIP_APD: case SHIP_AP: case SHIP_AG: case SHIP_LSD: case SHIP_LST: case SHIP_LCI: case SHIP_LCM:
    case SHIP_LCVP: case SHIP_LSV: case SHIP_LSM: case SHIP_AR: case SHIP_AGC: case SHIP_MLE: case SHIP_LCT:
      return 1;
    case SHIP_BB: case SHIP_BC: case SHIP_CA: case SHIP_CL: case SHIP_CLAA: case SHIP_CS: case SHIP_DD:
    case SHIP_SS: case SHIP_ML: case SHIP_AV: case SHIP_DM: case SHIP_DMS: case SHIP_AVD: case SHIP_AS:
    case SHIP_AD: case SHIP_AE: case SHIP_AGP:
      return 3;
    default:
      return 0;
  }
}

// Applies the given test to the type of each ship whose own record names the task force; other
// ships met on the walk are left out.
template <typename Count>
int32_t CountShips(int16_t taskForce, Count counts) {
  int32_t total = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId == taskForce && counts(GetShipType(ship))) ++total;
  });
  return total;
}

bool IsSubTransport(int16_t taskForce) { return gLocations[taskForce].mission == TF_MISSION_SUB_TRANSPORT; }
}  // namespace

int32_t CountTaskForceTransports(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  // The id check has to come first, because the mission is read by indexing gLocations with the
  // id.
  if (IsSubTransport(taskForce)) return 1;
  const bool fast = gLocations[taskForce].mission == TF_MISSION_FAST_TRANSPORT;
  // Two APs, one AK and three DDs give 3 on an ordinary transport mission and 6 on a fast
  // transport one.
  return CountShips(taskForce, [fast](int16_t type) {
    const int32_t value = TransportValue(type);
    return value == 1 || value == 2 || (fast && value > 2);
  });
}

int32_t CountTaskForceCargoShips(int16_t taskForce) {
  if (!IsTaskForceId(taskForce) || IsSubTransport(taskForce)) return 0;
  return CountShips(taskForce, [](int16_t type) { return type == SHIP_AK; });
}

void StoreTaskForceLoadOrder(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  // Ids rise, so a later mark overwrites an earlier one: with units 120 and 450 both marked, 450
  // remains.
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) {
    // The field has two meanings: on a unit it names the task force that is to carry it, on a task
    // force it is the load order. Storing a unit here replaces any other order the force held,
    // such as supplies.
    if (gLocations[unit].carrier == taskForce) force.carrier = unit;
  }
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    if (gAirGroups[group].loadTaskForce == taskForce) force.loadAirGroup = group;
  }
}
