#pragma once

#include <cstdint>

// Recomputes a ground unit's load strength (Location.strength) and squad count
// (Location.assault) from its element slots; returns the strength.
int32_t ComputeGroundUnitStrength(int16_t unit);
// Effective strength of the place's side in its hex, with command, experience,
// readiness and fatigue factors; one draw of the dice per unit counted.
int32_t SumHexGroundStrength(int16_t place);
