#pragma once
#include <cstdint>

// The objective chains and drive steps of Japanese theatre headquarters 2 and 3.

// Headquarters 2's review of its objectives; 1 or more while it still works on one.
int16_t ReviewHq2Objectives();
// Headquarters 3's invasion step; the objective it works on, 0 for none.
int16_t RunHq3InvasionStep();
// The drive steps of headquarters 2 and 3.
void RunHq2DriveStep();
void RunHq2FleetStep();
void RunHq3PrepareStep();
