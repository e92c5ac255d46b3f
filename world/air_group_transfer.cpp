#include "world/air_group_transfer.h"

#include "world/record_ids.h"

int32_t CountAircraftOnShip(int16_t ship) {
  int32_t count = 0;
  for (int group = 1; group < MAX_AIR_GROUPS; ++group) {
    const AirGroup& row = gAirGroups[group];
    if (row.locationId == SHIP_ID_BASE + ship) {
      count += row.readyCount + row.reserveCount + row.damagedCount;
    }
  }
  return count;
}
