#pragma once
#include <algorithm>
#include <cstdint>
#include <ranges>
#include <span>

#include "world/id_buckets.h"
#include "world/pilot_plane.h"

// Which planes fly with which flight: the planes 1 to gPlaneCount - 1 by Plane.flight,
// each flight's in ascending id order. It stands in for the scans of the plane table
// that look for the planes of one flight.
//
// Who builds it and when it is current:
// - A pass that asks about flights' planes many times and launches, splits and lands
//   nothing builds one at its start (the constructor scans the table) and hands it to
//   the queries it makes; it lives on the pass's stack and is gone when the pass ends.
// - Of() gives every plane that was in the flight at the build, so a plane lost or
//   landed since is still listed: readers test each plane's flight and state as the
//   scan did. A plane that joins a flight after the build is not listed: a pass of
//   launches reads ListedAtBuild() and adds the planes each launch joined.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class FlightPlaneIndex {
 public:
  FlightPlaneIndex();

  // Whether the index still holds every plane of every flight: no plane has joined a
  // flight since the build and the table has not grown.
  bool IsCurrent() const;
  FlightPlaneIndex(const FlightPlaneIndex&) = delete;
  FlightPlaneIndex& operator=(const FlightPlaneIndex&) = delete;

  // The planes that may be in the flight, ascending; none for an id outside 1-1999.
  std::span<const int16_t> Of(int32_t flight) const;
  // The planes listed in the flight at the build, unchecked: for a reader that adds the
  // planes joined to the flight since.
  std::span<const int16_t> ListedAtBuild(int32_t flight) const;

 private:
  IdBuckets planes_;
  int32_t end_ = 1;
  uint32_t joins_ = 0;
};

// Every write that puts a plane into a flight (a launch, a split, a merge) notes it, so
// that an index taken before it is known to be out of date; planes that leave flights
// need no note, an index listing them still.
void NotePlaneJoinedFlight();
uint32_t CountPlaneFlightJoins();

// One past the last plane id a full scan of the table visits (1 when there is none).
inline int32_t PlaneScanEnd() { return gPlane == nullptr ? 1 : std::clamp<int32_t>(gPlaneCount, 1, MAX_PLANES); }
// The plane ids a full scan of the table visits, ascending.
inline auto AllPlaneIds() { return std::views::iota(int32_t{1}, PlaneScanEnd()); }
