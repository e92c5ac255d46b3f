#pragma once
#include <cstdint>

#include "world/air_group_lists.h"
#include "world/flight_plane_index.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"

// The planes of a flight in the air, in plane-id order: every attack and flak pass
// takes them one after another this way. The visit returns false to stop.
template <typename PlaneIds, typename Visit>
void ForEachFlyingPlaneAmong(const PlaneIds& ids, int32_t flight, Visit visit) {
  if (gPlane == nullptr || flight < 1) return;
  for (const int32_t id : ids) {
    const Plane& plane = gPlane[id];
    if (plane.flight == flight && plane.state == PLANE_FLYING && !visit(id)) return;
  }
}

template <typename Visit>
void ForEachFlyingPlane(int32_t flight, Visit visit) {
  ForEachFlyingPlaneAmong(AllPlaneIds(), flight, visit);
}

// The same, reading the flight's planes from a pass's index.
template <typename Visit>
void ForEachFlyingPlane(int32_t flight, const FlightPlaneIndex& planes, Visit visit) {
  ForEachFlyingPlaneAmong(planes.Of(flight), flight, visit);
}
