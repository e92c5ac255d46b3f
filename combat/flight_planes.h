#pragma once
#include <cstdint>
#include <optional>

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

// While one lives, ForEachFlyingPlane(flight, visit) reads the flights' planes from a
// FlightPlaneIndex taken at its first use instead of scanning the whole table. For a
// stretch of play that launches, splits and merges no flight, where planes only leave
// flights or are lost (a raid's attacks on its target); the index checks its reads.
class FlightPlanesScope {
 public:
  FlightPlanesScope() : outer_(current_) { current_ = this; }
  ~FlightPlanesScope() { current_ = outer_; }
  FlightPlanesScope(const FlightPlanesScope&) = delete;
  FlightPlanesScope& operator=(const FlightPlanesScope&) = delete;

  static FlightPlanesScope* Current() { return current_; }
  const FlightPlaneIndex& Planes() {
    if (!planes_) planes_.emplace();
    return *planes_;
  }

 private:
  static inline FlightPlanesScope* current_ = nullptr;
  FlightPlanesScope* outer_;
  std::optional<FlightPlaneIndex> planes_;
};

template <typename Visit>
void ForEachFlyingPlane(int32_t flight, Visit visit) {
  if (FlightPlanesScope* scope = FlightPlanesScope::Current()) {
    ForEachFlyingPlaneAmong(scope->Planes().Of(flight), flight, visit);
    return;
  }
  ForEachFlyingPlaneAmong(AllPlaneIds(), flight, visit);
}

// The same, reading the flight's planes from a pass's index.
template <typename Visit>
void ForEachFlyingPlane(int32_t flight, const FlightPlaneIndex& planes, Visit visit) {
  ForEachFlyingPlaneAmong(planes.Of(flight), flight, visit);
}
