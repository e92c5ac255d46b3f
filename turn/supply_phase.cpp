#include "turn/supply_phase.h"

void RunSupplyPhase() {}
