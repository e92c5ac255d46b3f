#pragma once

#include <cstdint>

// Moves of the computer's air groups between its own bases. Each move sets the group's
// transfer, carries out the pending transfers, and adjusts the bases' tallies at once,
// so that later groups of the same pass see the new totals. The ships a base counts are
// CountShipsAtOrBoundForBase (world/task_force_services.h).

// Draws fighters to a base whose bombers lack escort.
void ShiftAirGroupsToFrontBase(int16_t base, int16_t hq);
// Draws a balanced mix of bombers, recon and patrol planes to a well-stocked base.
void ShiftAirGroupsForCover(int16_t base, int16_t hq);
// Brings the long-range naval air groups of a side-0 headquarters towards its objective.
void RedeployAirGroupsByQuota(int16_t base, int16_t hq);
// Sends the headquarters' transport groups to the base.
void MoveAirGroupsToHeadquartersBase(int16_t base, int16_t hq);
// Moves the sub-groups of an offensive drive's air group along the drive's chain of
// bases (`bases`, `count` entries; `index` is the drive's place in it).
void PlanAirGroupMoveForInvasion(int16_t parentGroup, int16_t driveUnit, int32_t count, const int16_t* bases,
                                 int32_t index);
