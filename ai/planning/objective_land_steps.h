#pragma once
#include <cstdint>

// How a headquarters' unit reaches an objective: it marches, goes to a port first, or
// is picked up by sea or air; the drive quotas of an attack; the shipping an invasion
// gathers at its staging base; and the stocks of a headquarters' own bases.
// h is a headquarters' command location, u a unit, o an objective; a and b are
// fallback bases (0 for none).

// Results of PressObjectiveWithUnit.
constexpr int16_t PRESS_NOTHING = 0;
constexpr int16_t PRESS_PICKUP_TO_FALLBACK = 1;
constexpr int16_t PRESS_PICKUP_TO_OBJECTIVE = 2;
constexpr int16_t PRESS_MARCH = 3;

// Orders convoys, fuel and replenishment for the headquarters' supply and staging bases,
// then develops the supply base.
void SupplyHqBases(int16_t h);
// The unit attacks the theatre's best weak enemy base by march or sea pick-up.
void AttackTheatreTargetWithUnit(int16_t h, int16_t u);
// The nearest weakly held enemy base of the theatre under the own side's air cover, in
// radii growing from 10 to 39 hexes from the origin (its task force when aboard); 0
// when none.
int16_t ChooseTheatreAttackTarget(int16_t origin, int16_t theatre);
// Sends the unit's piece left for lift (or the unit) at the objective; one of PRESS_*.
int16_t PressObjectiveWithUnit(int16_t h, int16_t u, int16_t o, int16_t a, int16_t b);
// The same with a barge move for a short hop and b as the only fallback.
void CommitUnitToEnemyObjective(int16_t h, int16_t u, int16_t o, int16_t b);
// The same with no port routing and a as the only fallback.
void PressObjectiveWithUnitDirect(int16_t h, int16_t u, int16_t o, int16_t a);
// Marks a as the headquarters' jump-off base and sends the unit's strongest piece there
// or at the objective.
void CommitUnitToObjectiveOrPickup(int16_t h, int16_t u, int16_t o, int16_t a);
// The unit takes the objective as target and moves toward it, or to the headquarters'
// staging base while the objective is friendly or quiet; a unit already in the
// objective's hex only takes it as target.
void SendUnitToObjective(int16_t u, int16_t o, int16_t h);
// Units of the headquarters aimed at enemy targets are carried to the targets' jump-off
// or staging bases.
void RelayHqUnitsToStageBases(int16_t h);
// The unit and up to two of its sub-units join the attack on the objective within its
// quotas of strength, command, artillery, support and engineers.
void AssignUnitToDriveObjective(int16_t h, int16_t u, int16_t o, int16_t b);
// Gathers at the staging base the ships the invasion of the objective needs; 1 when
// nothing was missing, else 0.
int16_t PrepareObjectiveLandForces(int16_t h, int16_t o);
// Flies an airborne (or infantry) unit from the staging base to the headquarters' target
// or jump-off base.
void AirliftForHqOperation(int16_t h);
