#pragma once

#include <cstdint>

#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"

// Calls visit(ship) for the ships of the task force's side (ids 1-2999 side 0,
// 3000-9999 side 1) that sail in it, in a friendly task force in its hex or lie at a
// friendly base in its hex, until visit returns false.
template <typename Visit>
void ForEachShipBesideTaskForce(int16_t taskForce, Visit visit) {
  const Location& force = gLocations[taskForce];
  bool allied = force.side == SIDE_ALLIED;
  int16_t first = allied ? FIRST_ALLIED_SHIP : 1;
  int16_t last = allied ? MAX_SHIPS - 1 : FIRST_ALLIED_SHIP - 1;
  for (int16_t id = first; id <= last; ++id) {
    const Ship& ship = gShips[id];
    if (ship.classId == 0) continue;
    int16_t place = ship.taskForceId > 0 ? ship.taskForceId : ship.baseId;
    bool beside = place == taskForce ||
                  ((IsTaskForceId(place) || IsBaseId(place)) && IsSameHex(place, taskForce) &&
                   IsSameSide(place, taskForce) == SIDE_SAME);
    if (beside && !visit(id)) return;
  }
}
