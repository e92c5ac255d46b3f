#pragma once
#include <cstdint>

// How a headquarters' unit reaches an objective: it marches, goes to a port first, or
// is picked up by sea or air. h is a headquarters' command location, u a unit, o an
// objective; a and b are fallback bases (0 for none).

// Sends the unit (or its piece left for lift) at the objective; 0 nothing, 1 pick-up to
// a fallback base, 2 pick-up to the objective, 3 march.
int16_t PressObjectiveWithUnit(int16_t h, int16_t u, int16_t o, int16_t a, int16_t b);
// The same with a barge move for a short hop and b as the only fallback.
void CommitUnitToEnemyObjective(int16_t h, int16_t u, int16_t o, int16_t b);
// The unit takes the objective as target and moves toward it; a unit already in the
// objective's hex only takes it as target.
void SendUnitToObjective(int16_t u, int16_t o, int16_t h);
// Units of the headquarters aimed at enemy targets are carried to the targets' jump-off
// or staging bases.
void RelayHqUnitsToStageBases(int16_t h);
// The unit and up to two of its sub-units join the attack on the objective within its
// quotas.
void AssignUnitToDriveObjective(int16_t h, int16_t u, int16_t o, int16_t b);
