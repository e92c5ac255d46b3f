#pragma once
#include <cstdint>

// How much supply, fuel and oil the computer's task forces are already bringing to a
// base, so that its cargo orders do not send the same load twice. Read only.

// Supplies aboard Transport task forces bound for the base, less what Transport task
// forces with a supplies order will carry away from it (the sum may be negative).
int32_t SumSupplyEnRoute(int16_t base);
// Fuel bound for the base: Transport cargo, Replenishment forces based there and close
// by, less what fuel-order Transport forces will carry away.
int32_t SumFuelEnRoute(int16_t base);
// Fuel of the task forces counted as bound for the base that are within 10 route hexes.
int32_t SumFuelShippingNear(int16_t base);
// Oil aboard Transport task forces bound for the base.
int32_t SumOilEnRoute(int16_t base);
