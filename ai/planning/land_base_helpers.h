#pragma once
#include <cstdint>

// True when a ground unit (900-6999) other than `unit`, of its side and with a type,
// stands at (x, y).
bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y);
// True when a task force not of the base's side, with troops aboard, is finally bound
// for it.
bool IsEnemyConvoyBoundForBase(int16_t base);
// The base of the location's side with a port that the movement fill from it reaches
// best; 0 when none.
int16_t FindNearestOwnPort(int16_t location);
// The friendly base from which an operation against the objective is staged; stored as
// the objective's stage base. 0 when there is none.
int16_t ChooseStageBase(int16_t hq, int16_t objective);
