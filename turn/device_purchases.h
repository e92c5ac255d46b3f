#pragma once
#include <cstdint>

// Orders `count` units of a device for the side's national pool, paid from the
// national stocks (only side 0 buys).
void BuyDeviceUnits(int16_t device, int32_t count, int16_t side);
