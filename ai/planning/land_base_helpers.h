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
// Strength of the troops aboard the task forces of a's side in L's hex (each task
// force's garrisonValue is set to its own share).
int16_t SumTroopsAboardInHex(int16_t a, int16_t place);
// Strength of the troops aboard the task force, also stored in its garrisonValue.
int16_t SumTaskForceTroopStrength(int16_t taskForce);
// The unit's strength ashore, or that of the troops aboard the task force carrying it.
int16_t SumCarriedStrength(int16_t unit);
// The friendly base from which an operation against the objective is staged; stored as
// the objective's stage base. 0 when there is none.
int16_t ChooseStageBase(int16_t hq, int16_t objective);
// Strength of the locations 1-6999 not of the location's side in its hex or bound for it.
int32_t SumEnemyGroundStrengthAt(int16_t location);
