#pragma once

#include <cstdint>

// The automatic convoy pool screen: which ships at the side's home harbours sail in the
// automatic convoys, and which bases those convoys serve.

// Runs the screen; returns 1 when the player leaves it (it has no leave-all result).
int32_t AutoConvoyPoolScreen();
// A ship of a type the automatic convoys take: escorts, cargo ships and tankers (patrol
// craft only for the Japanese side).
bool IsPoolableShipType(int16_t type, int16_t side);
// A base the automatic convoys may start to serve: on the map west of x 130, on the
// coast and within 50 cost units of the side's convoy origin (the last cost fill from it).
bool IsConvoyEligibleBase(int16_t base);
