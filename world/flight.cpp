#include "world/flight.h"

Flight gFlights[MAX_FLIGHTS];
int32_t gFlightCount;
int32_t gFlightSlotCount;
int32_t gFlightFreeHead;
