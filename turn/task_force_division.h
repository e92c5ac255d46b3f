#pragma once
#include <cstdint>

// One task force becoming two: a transport force dividing between two landing
// targets, and crippled ships leaving a task force for port.

// Ships carrying units for the task force's landing target, and every second ship
// without a unit, form a new task force bound for that target.
void SplitTaskForce(int16_t taskForce);
// The bombardment force covering the old transport force gives every second ship to
// a new force that follows the new transport force to the target.
void SplitCoveringTaskForce(int16_t newTaskForce, int16_t target, int16_t oldTaskForce);
// Damaged ships that slow their task forces leave for port in a new task force; a
// force that has lost too much turns home.
void DivideCrippledTaskForces();
