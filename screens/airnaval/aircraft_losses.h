#pragma once

#include <cstdint>

// The aircraft losses screen: the campaign's and the day's losses by aircraft type and
// cause, with both sides' sortie and loss totals.

// Runs the screen; 1 when it was left with Exit (every screen below closes too), else 0.
int32_t AircraftLossesScreen();
