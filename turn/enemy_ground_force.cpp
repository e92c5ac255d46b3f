/*
 * Scans the ids below the task forces, skipping bases, and answers true at the first one in the
 * same hex on the other side.
 */
#include "turn/enemy_ground_force.h"

#include "world/location_queries.h"
#include "world/record_ids.h"

bool HasEnemyGroundForceInHex(int16_t location) {
  if (location < 1 || !IsLocationRow(location)) return false;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (IsBaseId(id)) continue;
    if (IsSameHex(id, location) && IsSameSide(id, location) == SIDE_DIFFERENT) return true;
  }
  return false;
}
