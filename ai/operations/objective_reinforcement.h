#pragma once
#include <cstdint>

// Convoy task forces the computer re-routes to a base that needs their cargo.

// Diverts the best idle cargo task force(s) of the headquarters' side to the base until
// the capacity wanted is gathered (0: one task force); the last one diverted is left in
// gSelectedTaskForce.
void DivertCargoTaskForce(int16_t hq, int16_t base, int32_t amount);
// Diverts the best idle tanker task force with oil aboard to the base.
void DivertTankerToBase(int16_t hq, int16_t base);
