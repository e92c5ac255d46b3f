#pragma once

#include <cstdint>

// The screens that mark units and air groups to load into a task force, and that unmark
// them; 1 when the player left with Exit.
int32_t LoadUnitsScreen(int16_t taskForce);
int32_t CancelLoadingScreen(int16_t taskForce);
// Lists the side's ground units ashore; a pick sends the task force to fetch one.
void PickGroundUnitScreen(int16_t taskForce);
