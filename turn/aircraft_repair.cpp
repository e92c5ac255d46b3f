#include "turn/aircraft_repair.h"

int32_t ChangeAirGroupPlaneState(int16_t, uint8_t, uint8_t, int32_t) { return 0; }
