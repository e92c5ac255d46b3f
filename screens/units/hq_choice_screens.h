#pragma once

#include <cstdint>

// Attaching an air group, a ground unit or a base to another headquarters, paid in
// political points; the record changes before the screen returns.
void ChooseAirGroupHqScreen(int16_t group);
void ChooseGroundUnitHqScreen(int16_t unit);
void ChooseBaseHqScreen(int16_t base);
