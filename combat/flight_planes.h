#pragma once
#include <cstdint>

#include "world/air_group_lists.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"

// The planes of a flight in the air, in plane-id order: every attack and flak pass
// takes them one after another this way. The visit returns false to stop.
template <typename Visit>
void ForEachFlyingPlane(int32_t flight, Visit visit) {
  if (gPlane == nullptr || flight < 1) return;
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    const Plane& plane = gPlane[id];
    if (plane.flight == flight && plane.state == PLANE_FLYING && !visit(id)) return;
  }
}
