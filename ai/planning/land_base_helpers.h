#pragma once
#include <cstdint>

// True when a ground unit (900-6999) other than `unit`, of its side and with a type,
// stands at (x, y).
bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y);
// The friendly base from which the headquarters stages an operation against the
// objective; stored as the objective's stage base, and the base targets the objective.
int16_t ChooseStageBase(int16_t hq, int16_t objective);
