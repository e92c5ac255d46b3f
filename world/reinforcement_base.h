#pragma once
#include <cstdint>

// The base where reinforcements of the nationality enter play; 0 when none.
int16_t GetReinforcementBase(int32_t nationality);
