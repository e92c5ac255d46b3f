/*
 * Answers whether a ground unit of the same or another side stands in a hex, comparing each row's
 * side, type and coordinates. The hex tests share one row test: one overload feeds it the whole
 * unit id range, the other just the rows an occupancy index lists there. The place tests take the
 * hex from a second location's row and share one scan. Nothing here changes a row.
 */
#include "ai/planning/enemy_ground_units.h"

#include <span>

#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// The test over `candidates`: every row that may stand at the hex, ascending.
bool HasEnemyGroundUnitAmong(int16_t location, int16_t x, int16_t y, std::span<const int16_t> candidates) {
  if (!IsLocationRow(location)) return false;
  const int16_t side = gLocations[location].side;
  for (int16_t id : candidates) {
    // An index may also list rows with lower ids in the hex, such as its base.
    if (id < FIRST_UNIT_ID) continue;
    const Location& row = gLocations[id];
    if (row.side != side && row.type > 0 && row.x == x && row.y == y) return true;
  }
  return false;
}

}  // namespace

bool HasEnemyGroundUnitAtHex(int16_t location, int16_t x, int16_t y) {
  return HasEnemyGroundUnitAmong(location, x, y, IdSequence(FIRST_UNIT_ID, FIRST_TF_ID));
}

bool HasEnemyGroundUnitAtHex(int16_t location, int16_t x, int16_t y, const HexOccupancy& occupancy) {
  return HasEnemyGroundUnitAmong(location, x, y, occupancy.At(x, y));
}

namespace {

// A ground unit with a type in the place's hex whose side is (or is not) the location's.
bool HasGroundUnitAtLocation(int16_t location, int16_t place, bool sameSide) {
  if (!IsLocationId(location) || !IsLocationId(place) || !IsLocationValid(place)) return false;
  const int16_t side = gLocations[location].side;
  const Location& hex = gLocations[place];
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    // With sameSide false, a row of another side gives false == false and passes.
    if ((row.side == side) == sameSide && row.type > 0 && row.x == hex.x && row.y == hex.y) return true;
  }
  return false;
}

}  // namespace

// The location is not excluded: a ground unit standing in that hex itself yields true.
bool HasSideGroundUnitAtLocation(int16_t location, int16_t place) {
  return HasGroundUnitAtLocation(location, place, true);
}

bool HasEnemyGroundUnitAtLocation(int16_t location, int16_t place) {
  return HasGroundUnitAtLocation(location, place, false);
}
