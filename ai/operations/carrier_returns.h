#pragma once

#include <cstdint>

// Carrier task forces the computer turns back to refuel, rearm or avoid a stronger
// enemy.

// Turns back the headquarters' carrier task forces that must return.
void ReturnCarriersToBase(int16_t hq);

// Planes aboard the friendly carrier group around the location.
int32_t SumFriendlyCarrierStrengthNear(int16_t location);
// Planes aboard enemy carrier task forces near the location.
int32_t SumEnemyCarrierStrengthNear(int16_t location);
