#pragma once

// The daily supply phase: needs first, then the logistics passes of the day in their
// fixed order.
void RunSupplyPhase();

// What every headquarters, unit and base needs today: element upkeep, support squads
// and the air groups standing at base-type locations. Also run once at campaign start.
void ComputeUnitSupplyNeeds();
// Each base gathers the needs, stocks and strengths of the friendly locations in its
// hex and sets the fuel it asks for. Also run once at campaign start.
void ComputeBaseSupplyNeeds();
// Unmet base demand is collected on the headquarters and on each theatre's supply
// base; some Allied areas are fed from off the map instead.
void SumSupplyDemandByArea();
