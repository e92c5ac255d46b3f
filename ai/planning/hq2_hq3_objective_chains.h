#pragma once
#include <cstdint>

// The objective chains and drive steps of Japanese theatre headquarters 2 and 3.

// Command location 20's review of its four objectives; the objective, 0 when none.
int16_t ReviewHq2Objectives();
// Command location 27's invasion chain over its nineteen bases; the objective, 0 when
// none.
int16_t RunHq3InvasionStep();
// Theatre headquarters 2's fleet step: area operation, fleet and naval operations and
// its airfield drive.
void RunHq2FleetStep();
// Command location 20's drive step: its stage base, the objective table and its drives.
void RunHq2DriveStep();
// Command location 27's preparing step: its stage base, area operation and drives.
void RunHq3PrepareStep();
