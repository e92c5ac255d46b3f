#pragma once
#include <cstdint>

// A ship withdrawn for refit takes its class's upgrade when it is available; returns
// the refit time in days (callers store it in Ship.arrivalTurn).
int32_t ApplyShipRefit(int16_t ship);
