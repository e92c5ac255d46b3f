#pragma once

#include <cstdint>

// The computer's routine handling of a headquarters' air force: supply runs, fighter
// ratios, combat air patrol levels, withdrawals, raids and night missions. The steps
// only write orders into air groups (and long-range CAP tallies of locations); the air
// phases fly them. While gActiveAiModule is above 0 only its groups, bases and task
// forces are touched.

// Runs every step below for the headquarters (1-216), announcing each on the row of its
// staging base.
void RunRoutineAirOperations(int16_t hq);

// Transports (and a few others) at the supply base fly supplies to the forward air base
// or the expand base when that needs them.
void AssignAirSupplyRuns(int16_t hq);
// Bases short of fighters for their bombers draw fighters forward; bases rich in
// fighters send some to cover others.
void CheckBaseAircraftRatios(int16_t hq);
// Patrol levels of the headquarters' fighters, long-range CAP over the cover point, then
// routine CAP over task forces and over the objective (unless the long-range CAP spent
// the fighters).
void SetCapLevels(int16_t hq);
void SetRoutineCapOverTaskForces(int16_t hq);
void SetCapOverObjective(int16_t hq);
// Rebuilds one empty group in place, else sends weak groups back towards their
// nationality's rear base.
void WithdrawDepletedAirGroups(int16_t hq);
// Orders a transfer to the first friendly base on the way to the rear base within a hop;
// nothing when no base fits or there is no rear base.
void WithdrawAirGroupToRear(int16_t group, int16_t rearBase);
// Level bombers and patrol planes of safe rear bases fly supplies to bases short of them.
void AssignBombersToSupplyRuns(int16_t hq);
// Night fighters, night raids by level bombers and night CAP against enemy night
// bombers.
void AssignNightMissions(int16_t hq);

// Fighter planes flying combat air patrol in the group's hex (groups patrolling at 100
// or more do not count).
int16_t LocalCapStrength(int16_t group);
// Hexes from the location to the next stop of the nearest detected enemy carrier task
// force (50 planes or more); 9999 when there is none.
int16_t NearestEnemyCarrierDistance(int16_t location);
// True when some night-flying bomber (of either side, not on patrol) has the location
// within a third of its range.
bool IsNightBomberInRange(int16_t location);
