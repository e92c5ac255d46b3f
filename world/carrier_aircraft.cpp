#include "world/carrier_aircraft.h"

bool IsCarrierCapableType(int32_t) { return true; }
