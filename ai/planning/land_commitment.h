#pragma once
#include <cstdint>

// Choosing a headquarters' ground units for a base and committing a unit's group to an
// objective (CommitLandUnitsToObjective itself is declared in objective_land_forces.h).

// The headquarters' best idle ground unit to reinforce (friendly) or attack (enemy) the
// target; 0 when none qualifies. Orders nothing.
int16_t SelectLandUnitForTarget(int16_t hq, int16_t target);
// The same choice with the reinforcement filters; the unit chosen is ordered to march on
// the target at once. 0 when none qualifies.
int16_t SelectReinforcementUnit(int16_t hq, int16_t target);
// Links the task force and the unit's loading group standing in its hex to each other:
// each gets the task force as its carrier, the task force the last of them as its load.
void LoadUnitGroupOnTaskForce(int16_t unit, int16_t taskForce);
// The port of the unit's side reached best by a fill from the target's hex; 0 when the
// fill reaches none.
int16_t FindNearestFriendlyPort(int16_t unit, int16_t target);
