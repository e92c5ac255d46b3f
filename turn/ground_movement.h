#pragma once
#include <cstdint>

// A defeated unit falls back one hex toward the best reachable friendly base, losing
// elements and morale; the victors may follow. False when it cannot retreat.
bool RetreatGroundUnit(int16_t unit);

// The ground movement of the day: marches, pursuits and retreats.
void RunGroundMovementPhase();
