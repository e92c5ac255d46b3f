#pragma once

#include <cstdint>

// The ground unit reinforcement arrival schedule of the scoring screen: the side's
// units still to arrive, filtered by kind (gGroundReinforcementFilters), each opening
// its information screen (ground_unit_info.h). 1 after Exit, else 0.
int32_t GroundReinforcementScreen(int16_t side);
