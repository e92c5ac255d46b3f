/*
 * An upkeep call with an empty body: it changes no state.
 */
#include "world/carrier_upkeep.h"

void UpdateOverloadedCarrierAirGroups() {}
