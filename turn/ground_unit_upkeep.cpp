/*
 * Gives the four daily upkeep steps empty bodies, so calling one changes nothing.
 */
#include "turn/ground_unit_upkeep.h"

void AdjustUnitElements() {}
void RecoverAndSupplyGroundUnits() {}
void ApplyGroundUnitWear() {}
void CalculateSpoilage() {}
