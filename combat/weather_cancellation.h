#pragma once
#include <cstdint>

// Weather over the targets calls off air missions; flights that cannot find their
// target turn back, and flights against ships may lose their way or change target.

// Cancels the flights that the weather keeps from their targets; once per strike driver.
void CheckMissionsForWeather();
// True when the flight's mission was called off for weather or it failed to find its
// target.
bool CancelMissionsForWeather(int32_t flight);
// Lets the flight switch to another task force of its target's side in the target's
// hex, one in clearer weather and worth more.
void ChangeFlightTarget(int32_t flight);
// The flights of the same place over the flight's target hex mostly take its target.
void FollowLeadTarget(int32_t flight);
// Calls off every flight flown from the location's hex.
void CancelFlightsFromLocation(int16_t location);
// Calls off every flight aimed at the location or its hex.
void CancelFlightsAgainstLocation(int16_t location);
// Calls off the flights that follow the flight.
void CancelFollowerFlights(int32_t flight);
// Adds the flight's sorties to its base's cancelled sorties.
void CountCancelledSorties(int32_t flight);
