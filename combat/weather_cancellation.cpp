/*
 * Decides which flights fail to find their target or are grounded by weather, and which ones drift
 * to another task force in the same hex. CheckMissionsForWeather first splits large escorts, then
 * tests each flight; those not cancelled go on to the navigation test. A cancelled lead takes its
 * followers with it through leadFlight, and bad weather at the launch place stops the other
 * flights from and against that hex. Everything works in place on the gFlights rows, where index 0
 * stands for no flight.
 */
#include "combat/weather_cancellation.h"

#include <algorithm>

#include "combat/air_search.h"
#include "combat/strike_targets.h"
#include "turn/naval_movement.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_support.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t BAD_FLYING_WEATHER = 9;
constexpr int32_t CHANCE_TO_FOLLOW = 75;
// Escorts larger than this over ships fly as two flights.
constexpr int16_t LARGE_ESCORT = 5;

bool IsFlightInUse(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS && gFlights[flight].inUse != 0; }

// Loops that may add flights call this again on each pass instead of keeping the value, so that
// new rows are reached too.
int32_t FlightRows() { return std::min<int32_t>(gFlightSlotCount, MAX_FLIGHTS); }

bool IsAirborne(const Flight& flight) { return flight.planeCount > 0 && IsAircraftTypeId(flight.aircraftType); }

bool SameHex(const Location& a, const Location& b) { return a.x == b.x && a.y == b.y; }

// The place the flight was launched from; 0 when its group has none.
int16_t LaunchPlace(const Flight& flight) {
  if (!IsAirGroupId(flight.airGroup)) return 0;
  const int16_t place = GetAirGroupLocation(flight.airGroup);
  return IsLocationId(place) ? place : 0;
}

// The row stays in use with its planes; only target and mission change. The distance is left to
// the caller, since the cases differ.
void CallOff(Flight& flight) {
  flight.target = 0;
  flight.mission = FLIGHT_KIND_ABORTED;
}

void ClearMapOverlays() {
  ClearMapSquares();
  ClearMapLines();
}

// How well the group finds its way to ships at sea: carriers with a small air wing or
// a crowded deck, and land-based groups, navigate worse.
int32_t NavigationValue(int32_t flightId) {
  const Flight& flight = gFlights[flightId];
  const AirGroup& group = gAirGroups[flight.airGroup];
  const int16_t place = LaunchPlace(flight);
  const int16_t ship = GetAirGroupShip(flight.airGroup);
  // An example for side 0: a group at a base starts from 120 / 4 = 30. With the lead at the same
  // base and 6 planes it ends at 120, with the lead elsewhere at 10, before the difficulty
  // scaling.
  int32_t value = group.side == 1 && gCampaignState.year <= 42 ? 60 : 120;
  if (ship > 0) {
    const int16_t type = ShipTypeOf(ship);
    // The ship type replaces the starting value instead of scaling it, so side and year no longer
    // matter to it here.
    if (type == SHIP_CS) value = 6;
    if (type == SHIP_CVE) value = 30;
  }
  if (IsBaseId(place)) value /= 4;
  if (IsTaskForceId(place)) {
    const int32_t onDeck = gLocations[place].planeCount;
    // Up to 200 planes never halve the value and 400 or more always do; 300 do so half the time.
    if (onDeck > RollRandom(200) + 200) value /= 2;
    if (group.side == 1) {
      if (gCampaignState.year < 43) {
        // This halving comes on top of the one above: 250 planes halve the value here for certain,
        // and above on one draw in four, so 60 becomes 30 or 15.
        if (onDeck > RollRandom(100) + 100) value /= 2;
      } else if (gCampaignState.year == 43) {
        if (onDeck > RollRandom(150) + 150) value /= 2;
      }
    }
  }
  const int32_t lead = flight.leadFlight;
  const int16_t leadPlace = lead >= 1 && lead < MAX_FLIGHTS ? LaunchPlace(gFlights[lead]) : 0;
  if (leadPlace != place) {
    value /= 3;
  } else if (ship <= 0) {
    value *= flight.planeCount < 7 ? 4 : 2;
  }
  return ScaleByDifficulty(group.side, value);
}

// A follower flying against ships at sea may lose its way: it arrives in a later raid,
// or over another task force of the hex.
void NavigateToShips(int32_t flightId) {
  Flight& flight = gFlights[flightId];
  const int16_t target = flight.target;
  // Only followers are tested; a lead, an escort or a flight against anything but a task force
  // keeps its course.
  if (flight.planeCount <= 0 || !IsTaskForceId(target) || flight.mission == FLIGHT_KIND_ESCORT ||
      flight.leadFlight == 0) {
    return;
  }
  const Location& targetRow = gLocations[target];
  // A task force linked to another location or lying in a base's hex does not count as being at
  // sea.
  if (targetRow.linkedLocation != 0 || GetBaseAtHex(targetRow.x, targetRow.y) != 0) return;
  // Skill 90 passes on 91 of 300 rolls, so even good pilots usually go on to the navigation test.
  if (RollRandom(300) <= flight.bestPilotSkill) return;

  const int32_t value = std::max(0, NavigationValue(flightId));
  const int32_t sense = RollRandom(value);
  // The opposing roll is at least 4, so a value of 4 or less always loses the way. At distance 5
  // it runs from 4 to 31.
  if (sense < RollRandom(4 * flight.distance + 8) + 4) {
    // The longer distance is set before FollowLeadTarget, which copies it to the flights that come
    // along. The extra hex added further down stays with this flight alone.
    flight.distance = static_cast<int16_t>(flight.distance + RollRandomOneTo(3));
    ChangeFlightTarget(flightId);
    FollowLeadTarget(flightId);
    const int32_t second = RollRandom(4 * value);
    if (second < RollRandom(flight.distance + 8) + 4) ++flight.distance;
    return;
  }
  // A flight that kept its way can still pick another task force in the hex, but its distance does
  // not grow.
  if (IsAirGroupId(flight.airGroup) && RollRandom(100) > flight.bestPilotSkill) ChangeFlightTarget(flightId);
}

}  // namespace

void CheckMissionsForWeather() {
  // The row count is fixed before the splitting starts, so flights added by a split are not split
  // again in the same pass.
  const int32_t rows = FlightRows();
  for (int32_t id = 1; id < rows; ++id) {
    const Flight& flight = gFlights[id];
    if (flight.inUse != 0 && flight.mission == FLIGHT_KIND_ESCORT && flight.planeCount > LARGE_ESCORT &&
        IsTaskForceId(flight.target)) {
      SplitFlight(id);
    }
  }
  // The splits and the cancellations may add flights; those are tested too.
  for (int32_t id = 1; id < FlightRows(); ++id) {
    if (!IsFlightInUse(id) || CancelMissionsForWeather(id)) continue;
    NavigateToShips(id);
  }
}

bool CancelMissionsForWeather(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return false;
  Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (flight.planeCount <= 0 || !IsLocationId(flight.target) || type == nullptr) return false;
  const int16_t target = flight.target;
  const Location& targetRow = gLocations[target];
  // A target detected this well is always found, and the launch weather is not looked at either.
  if (targetRow.detectionLevel > 99) return false;
  const bool taskForce = IsTaskForceId(target);
  // Near targets on land are found without a test.
  if (!taskForce && RollRandom(20) > flight.distance) return false;

  const int16_t base = BaseAtLocationHex(target);
  const int32_t weather = IsBaseId(base) ? (gLocations[base].localWeather + 1) / 3 : 0;
  // At sea the weather term is 0: 4 moves used, skill 70 and distance 6 give 4 - 7 + 0 + 6 = 3.
  // Failing both sighting draws below makes that 12 and then 48, and a follower has 192.
  int32_t difficulty = targetRow.movesUsed - flight.bestPilotSkill / 10 + weather + flight.distance;
  if (base == 0) {
    // A negative difficulty is raised to the weather below whatever these draws give.
    const int32_t seen = RollRandom(2 * targetRow.detectionLevel) / 2;
    if (seen < RollRandom(std::max(0, difficulty))) difficulty *= 4;
    const int32_t sightings = RollRandom(CountShipSightings(target)) / 2;
    // This draw uses the difficulty already raised by the first one, so a failure there makes a
    // second one likelier.
    if (sightings < RollRandom(std::max(0, difficulty))) difficulty *= 4;
  }
  if (flight.leadFlight != 0) difficulty *= 4;
  const bool heldInPort = taskForce && (targetRow.carrier != 0 || targetRow.linkedLocation != 0 ||
                                        (targetRow.retirement != 0 && base != 0 && IsTaskForceAtDestination(target)));
  if (!taskForce || heldInPort) difficulty /= 16;
  // The weather is a floor applied after the division, so a target in port under weather 3 never
  // drops below 3. The night factor comes later and multiplies the floor as well.
  difficulty = std::max(difficulty, weather);
  if (gAirPhase == AIR_PHASE_NIGHT && taskForce && targetRow.peakDetectionLevel < 8) difficulty *= 4;

  const int16_t launch = LaunchPlace(flight);
  // Only a lead, or a flight on its own, triggers the grounding; a follower goes on to its own
  // search test.
  if (launch != 0 && gLocations[launch].localWeather > BAD_FLYING_WEATHER && flight.leadFlight == 0) {
    flight.target = 0;
    // The distance must be 0 before CancelFollowerFlights runs, as that function reads it to set
    // the distance of the followers.
    flight.distance = 0;
    ClearMapOverlays();
    const Location& home = gLocations[launch];
    if (IsTaskForceId(launch)) {
      ShowEventMessage(launch, 0, "TF %d air missions canceled ~ due to poor weather", launch % FIRST_TF_ID);
    } else {
      ShowEventMessage(launch, 0, "%.20s air missions canceled ~ due to poor weather", home.name);
    }
    // This works by hex and also covers the current flight, whose mission is marked as aborted
    // here. Followers launched from other hexes are left to the next call.
    CancelFlightsFromLocation(launch);
    CancelFollowerFlights(flightId);
    CancelFlightsAgainstLocation(launch);
    return true;
  }

  // Cruise speed 180 and range 20 give min(9, 5) = 5, so the search roll runs from 0 to 4.
  const int32_t reach = std::min<int32_t>(type->cruiseSpeed / 20, type->range / 4);
  const int32_t search = RollRandom(reach);
  // A tie finds the target, so a difficulty of 1 can never fail.
  if (search >= RollRandom(std::max(0, difficulty))) return false;
  // A flight over its own hex (distance 0) stays at 0: a negative distance would be no
  // hex distance at all, and a patrol engaging with it would shed disorder.
  flight.distance = static_cast<int16_t>(std::max(0, flight.distance - 1));
  flight.target = 0;
  // A follower that finds nothing drops out alone and without a message. A lead keeps its mission
  // but takes its followers out.
  if (flight.leadFlight == 0) {
    ClearMapOverlays();
    ShowFlightEventMessage(flightId, 0, "%d x %.20s ~ UNABLE TO LOCATE TARGET", flight.planeCount, type->name);
    CancelFollowerFlights(flightId);
  }
  return true;
}

void ChangeFlightTarget(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  Flight& flight = gFlights[flightId];
  const int16_t first = flight.target;
  if (!IsTaskForceId(first)) return;
  int16_t chosen = first;
  int32_t value = ShipTargetValueAtLocation(chosen);
  for (int16_t other = FIRST_TF_ID; other < MAX_LOCATIONS; ++other) {
    if (other == chosen) continue;
    const Location& row = gLocations[other];
    // Each candidate is compared with the latest choice, not with the first target, so the flight
    // can move on several times in one pass.
    const Location& current = gLocations[chosen];
    if (row.side != current.side || !SameHex(row, current) || !IsLocationValid(other)) continue;
    if (!RollBelow(row.localWeather, current.localWeather) || row.mission >= 8) continue;
    const int32_t otherValue = ShipTargetValueAtLocation(other);
    // The second test bars poor swaps: against a current value of 500 the other must be worth more
    // than 50, however the dice fall.
    if (RollBelow(value, otherValue) && value / 10 < otherValue) {
      chosen = other;
      value = otherValue;
    }
  }
  if (chosen == first) return;
  // The new target shares the hex of the old one, so destX and destY are left alone.
  flight.target = chosen;
  gLocations[chosen].pulseMarkA = 1;
  if (flight.leadFlight != 0) {
    FollowLeadTarget(flightId);
    return;
  }
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& follower = gFlights[id];
    if (id == flightId || follower.inUse == 0 || follower.leadFlight != flightId) continue;
    // Half of the followers go along. The others keep their old target but lose their lead, and
    // from then on count as flights on their own in the weather tests.
    if (RollRandom(100) < 50) {
      follower.target = chosen;
    } else {
      follower.leadFlight = 0;
    }
  }
}

void FollowLeadTarget(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  const Flight& lead = gFlights[flightId];
  const int16_t place = LaunchPlace(lead);
  // The flight itself is among them and takes its draw too; its own target and
  // distance stay as they are.
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& other = gFlights[id];
    if (other.inUse == 0 || other.planeCount <= 0) continue;
    // Flights are matched by launch place and destination hex, not by leadFlight, so flights of
    // other leads can be drawn along too.
    if (other.destX != lead.destX || other.destY != lead.destY || LaunchPlace(other) != place) continue;
    if (RollRandom(100) < CHANCE_TO_FOLLOW) {
      other.target = lead.target;
      other.distance = lead.distance;
    }
  }
}

void CancelFlightsFromLocation(int16_t location) {
  if (!IsLocationId(location)) return;
  const Location& place = gLocations[location];
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& flight = gFlights[id];
    if (flight.inUse == 0 || !IsAirborne(flight)) continue;
    const int16_t home = LaunchPlace(flight);
    // The comparison is by hex, so grounding a task force in port also grounds the flights of the
    // base there.
    if (home == 0 || !SameHex(gLocations[home], place)) continue;
    // The count has to come before CallOff, which overwrites the mission that the sortie count
    // depends on.
    CountCancelledSorties(id);
    CallOff(flight);
    flight.distance = 0;
  }
}

void CancelFlightsAgainstLocation(int16_t location) {
  if (!IsLocationId(location)) return;
  const Location& place = gLocations[location];
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& flight = gFlights[id];
    // Flights without a target, such as those already called off, are passed over. No sorties are
    // counted for the flights stopped here.
    if (flight.inUse == 0 || flight.planeCount <= 0 || flight.target == 0) continue;
    if (flight.target != location && (flight.destX != place.x || flight.destY != place.y)) continue;
    CallOff(flight);
    flight.distance = 0;
  }
}

void CancelFollowerFlights(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  // The lead's distance must already have its final value when this function is called.
  const int16_t leadDistance = gFlights[flightId].distance;
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& flight = gFlights[id];
    if (id == flightId || flight.inUse == 0 || !IsAirborne(flight) || flight.leadFlight != flightId) continue;
    CallOff(flight);
    // Held at 0 for the same reason as the lead's own distance.
    flight.distance = leadDistance < 1 ? 0 : static_cast<int16_t>(std::max(0, flight.distance - 1));
  }
}

void CountCancelledSorties(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  const Flight& flight = gFlights[flightId];
  const int16_t base = LaunchPlace(flight);
  // Only flights launched from a base are counted; those from a task force add nothing.
  if (!IsBaseId(base)) return;
  int32_t sorties = flight.planeCount;
  if (flight.mission == FLIGHT_KIND_TRAINING || flight.mission == FLIGHT_KIND_PATROL ||
      flight.mission == FLIGHT_KIND_STANDING) {
    // The division drops the remainder, so 20 planes on these missions count as 6 sorties.
    sorties /= 3;
  }
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  // Load weighs in for level bombers: a maximum load of 4500 gives a factor of 4 + 1 = 5, so 20
  // planes count as 100.
  if (type != nullptr && type->kind == KIND_LEVEL_BOMBER) sorties *= type->maxLoad / 1000 + 1;
  gLocations[base].cancelledSorties += sorties;
}
