#pragma once

#include <cstdint>

// Disbanding an air group into another at its place, and withdrawing it from the
// theatre; each returns when done or refused.
void DisbandAirGroupScreen(int16_t group);
void WithdrawAirGroupScreen(int16_t group);
