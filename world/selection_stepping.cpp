#include "world/selection_stepping.h"

#include "world/air_group_places.h"
#include "world/game_sides.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/selection.h"

namespace {

constexpr int32_t PICK_AIR_GROUP_DESTINATION = 2;
constexpr int TASK_FORCE_ROWS = MAX_LOCATIONS - FIRST_TF_ID;
constexpr int AIR_GROUP_ROWS = MAX_AIR_GROUPS - 1;

// A base, an airfield or a task force: the places a group can stand at that a panel
// steps through.
bool IsAirGroupPlaceKind(int16_t place) {
  if (place < 1 || place >= MAX_LOCATIONS) return false;
  const int16_t type = gLocations[place].type;
  return type == 1 || type == 5 || type == 6 || type == LOC_TYPE_TASK_FORCE;
}

}  // namespace

bool IsAtPlaceOf(int16_t location, int16_t reference) {
  return IsSameHex(location, reference) && IsSameSide(location, reference) != SIDE_DIFFERENT;
}

int16_t NextActiveTaskForce(int16_t reference) {
  if (gMapPickMode == PICK_AIR_GROUP_DESTINATION) {
    reference = FindAirGroupLocation(gSelectedAirGroup);
  }
  int32_t start = gSelectedTaskForce + 1;
  if (!IsTaskForceId(start)) start = FIRST_TF_ID;
  for (int step = 0; step < TASK_FORCE_ROWS; ++step) {
    int16_t id = static_cast<int16_t>(FIRST_TF_ID + (start - FIRST_TF_ID + step) % TASK_FORCE_ROWS);
    const Location& force = gLocations[id];
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != gAiActingSide || force.mission >= 8) {
      continue;
    }
    if (reference < 1 || IsAtPlaceOf(id, reference)) return id;
  }
  return 0;
}

int16_t NextAirGroupAtPlace(int16_t reference) {
  int32_t start = gPanelAirGroup + 1;
  if (!IsAirGroupId(start)) start = 1;
  for (int step = 0; step < AIR_GROUP_ROWS; ++step) {
    const int16_t id = static_cast<int16_t>(1 + (start - 1 + step) % AIR_GROUP_ROWS);
    // Groups aboard a ship are stepped through by the ship's own panel.
    if (gAirGroups[id].locationId > SHIP_ID_BASE) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (IsAirGroupPlaceKind(place) && IsAtPlaceOf(place, reference)) return id;
  }
  return 0;
}

bool HasActiveDevices(int16_t location) {
  if (location < 0 || location >= MAX_LOCATIONS) return false;
  const Location& row = gLocations[location];
  for (int slot = 0; slot < 20; ++slot)
    if (row.devices[slot] != 0 && row.deviceCounts[slot] + row.disabledCounts[slot] > 0) return true;
  return false;
}
