#pragma once
#include <cstdint>

// Tops the side's pool of the device up by purchase toward `count`.
void BuyDeviceUnits(int16_t device, int32_t count, int16_t side);
