#include "world/carrier_aircraft.h"

// The rule is on the type's place in the aircraft table, not on its kind: the table
// keeps each side's carrier types together.
bool IsCarrierCapableType(int32_t aircraftType) {
  return aircraftType < 25 || (aircraftType >= 76 && aircraftType <= 101) || aircraftType > 243;
}
