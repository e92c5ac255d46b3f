#pragma once
#include <cstdint>

// Choosing a task force's commander among the free flag officers.

// Gives the task force a flagship and the flagship a captain, then makes the best free
// flag officer (rear or vice admiral) of the flagship's nation its commander, weighing
// his ratings by the task force's mission; the lowest id wins among equals. With no
// such officer the commander stays as it was.
void PickBestLeader(int16_t taskForce);
