/*
 * Sums the planes of the groups standing at one place; ships and locations share the loop because
 * a ship's place is SHIP_ID_BASE plus its id.
 */
#include "world/air_group_transfer.h"

#include <span>

#include "world/air_group_index.h"
#include "world/id_buckets.h"
#include "world/record_ids.h"

namespace {

int32_t CountAircraftAmong(int32_t place, std::span<const int16_t> groups) {
  int32_t count = 0;
  for (int16_t group : groups) {
    const AirGroup& row = gAirGroups[group];
    // Tested for indexed groups too, so a group that has moved since the index was built is not
    // counted.
    if (row.locationId == place) {
      count += row.readyCount + row.reserveCount + row.damagedCount;
    }
  }
  return count;
}

}  // namespace

int32_t CountAircraftOnShip(int16_t ship) {
  return CountAircraftAmong(SHIP_ID_BASE + ship, IdSequence(1, MAX_AIR_GROUPS));
}

int32_t CountAircraftAtLocation(int16_t location) { return CountAircraftAmong(location, IdSequence(1, MAX_AIR_GROUPS)); }

bool IsShipBasedAirGroup(int16_t airGroup) {
  // A place equal to SHIP_ID_BASE itself is not a ship.
  return IsAirGroupId(airGroup) && gAirGroups[airGroup].locationId > SHIP_ID_BASE;
}

int32_t CountAircraftOnShip(int16_t ship, const AirGroupIndex& airGroups) {
  return CountAircraftAmong(SHIP_ID_BASE + ship, airGroups.At(SHIP_ID_BASE + ship));
}
