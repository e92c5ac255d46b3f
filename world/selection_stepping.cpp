#include "world/selection_stepping.h"

#include "world/air_group_places.h"
#include "world/game_sides.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/selection.h"

namespace {

constexpr int32_t PICK_AIR_GROUP_DESTINATION = 2;
constexpr int TASK_FORCE_ROWS = MAX_LOCATIONS - FIRST_TF_ID;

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
