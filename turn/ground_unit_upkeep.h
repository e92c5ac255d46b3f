#pragma once

// Daily upkeep of ground units inside the supply phase: element adjustment,
// recovery and resupply, wear, and spoilage of stocks.
void AdjustUnitElements();
void RecoverAndSupplyGroundUnits();
void ApplyGroundUnitWear();
void CalculateSpoilage();
