/*
 * Accepts a purchase request and returns without changing any state.
 */
#include "turn/device_purchases.h"

void BuyDeviceUnits(int16_t, int32_t, int16_t) {}
