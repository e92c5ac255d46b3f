#pragma once
#include <cstdint>
#include <deque>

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
// FlightPlaneIndex instead of scanning the whole table: taken at its first use, and
// taken again at the first use after a plane joined a flight (a launch, split or merge).
// A scope opened inside another reads the outer one's. The index checks its reads.
class FlightPlanesScope {
 public:
  FlightPlanesScope() : outer_(current_) { current_ = this; }
  ~FlightPlanesScope() { current_ = outer_; }
  FlightPlanesScope(const FlightPlanesScope&) = delete;
  FlightPlanesScope& operator=(const FlightPlanesScope&) = delete;

  static FlightPlanesScope* Current() { return current_; }
  const FlightPlaneIndex& Planes() {
    if (outer_ != nullptr) return outer_->Planes();
    if (planes_.empty() || !planes_.back().IsCurrent()) planes_.emplace_back();
    return planes_.back();
  }

 private:
  static inline FlightPlanesScope* current_ = nullptr;
  FlightPlanesScope* outer_;
  // The index taken last; those taken before it stay while the scope lives, so that a
  // visit under way keeps reading the one it started with.
  std::deque<FlightPlaneIndex> planes_;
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
