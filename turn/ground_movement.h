#pragma once
#include <cstdint>

// A defeated unit falls back one hex toward the best reachable friendly base, losing
// elements and morale; the victors may follow. False when it cannot retreat.
bool RetreatGroundUnit(int16_t unit);
// Takes the unit one hex along the last fill toward the best open neighbour that the
// enemy does not hold; it stays when there is none.
void FindRetreatHex(int16_t unit);

// The ground movement of the day: marches, pursuits and retreats.
void RunGroundMovementPhase();
