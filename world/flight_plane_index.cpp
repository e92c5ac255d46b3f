#include "world/flight_plane_index.h"

#include "world/flight.h"
#include "world/index_checks.h"

namespace {

uint32_t gPlaneFlightJoins = 0;

// Planes outside any flight are filed nowhere: no reader asks for flight 0.
int32_t FlightOfPlane(int16_t plane) {
  const int32_t flight = gPlane[plane].flight;
  return flight >= 1 ? flight : -1;
}

}  // namespace

void NotePlaneJoinedFlight() { ++gPlaneFlightJoins; }

uint32_t CountPlaneFlightJoins() { return gPlaneFlightJoins; }

FlightPlaneIndex::FlightPlaneIndex() {
  joins_ = gPlaneFlightJoins;
  end_ = PlaneScanEnd();
  // A lambda, not the function's address, so that the build's scan reads the key inline.
  planes_.Build(MAX_FLIGHTS, 1, end_, [](int16_t plane) { return FlightOfPlane(plane); });
}

bool FlightPlaneIndex::IsCurrent() const { return joins_ == gPlaneFlightJoins && PlaneScanEnd() <= end_; }

std::span<const int16_t> FlightPlaneIndex::Of(int32_t flight) const {
  if (IndexChecksEnabled() && flight >= 1 && flight < MAX_FLIGHTS &&
      (PlaneScanEnd() > end_ || !planes_.BucketHoldsEveryId(flight, FlightOfPlane))) {
    FailIndexCheck("FlightPlaneIndex", "Of", flight);
  }
  return ListedAtBuild(flight);
}

std::span<const int16_t> FlightPlaneIndex::ListedAtBuild(int32_t flight) const {
  if (flight < 1 || flight >= MAX_FLIGHTS) return {};
  return planes_.Bucket(flight);
}
