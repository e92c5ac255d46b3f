#pragma once
#include <cstdint>

// The computer's PT boats and supply barges.

// Sends barges with supplies to the base.
void OrderBargeSupply(int16_t base);
