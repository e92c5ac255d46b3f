#pragma once
#include <cstdint>

// True when a ground unit (900-6999) other than `unit`, of its side and with a type,
// stands at (x, y).
bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y);
// True when a task force (type 12) not of the base's side, with troops aboard, has the
// base as its final destination.
bool IsEnemyConvoyBoundForBase(int16_t base);
// Strength of the troops aboard the task forces of a's side in L's hex (each task
// force's garrisonValue is set to its own share).
int16_t SumTroopsAboardInHex(int16_t a, int16_t place);
// Strength of the troops aboard the task force, also stored in its garrisonValue.
int16_t SumTaskForceTroopStrength(int16_t taskForce);
// The unit's strength ashore, or that of the troops aboard the task force carrying it.
int16_t SumCarriedStrength(int16_t unit);
// The friendly base from which the headquarters stages an operation against the
// objective; stored on the headquarters.
int16_t ChooseStageBase(int16_t hq, int16_t objective);
