#include "turn/fuel_use.h"

void RefuelFromReplenishmentTaskForces() {}
void AdjustShipFuel() {}
