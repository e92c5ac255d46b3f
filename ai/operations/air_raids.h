#pragma once

#include <cstdint>

// A headquarters' major air raid: the worthiest enemy base near its staging base, hit
// by the bombers and fighters of every friendly base near enough and strong enough.

// Clears the targets of the headquarters' groups, then (on about one day in three while
// an operation runs) picks a target and orders every qualifying base's groups onto it.
void PlanAirRaid(int16_t hq);
