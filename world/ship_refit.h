#pragma once
#include <cstdint>

// The time a ship sent home spends away for repair and refit, and the class upgrade it
// takes there when one is due.

// The refit days of a ship sent home from Ship.arrivalBase; a due class upgrade is
// applied first (the slots follow the new class). One draw from the rule dice.
int32_t GetShipUpgradeClass(int16_t ship);
// The same from the base the ship lies at.
int32_t UpgradeShipClass(int16_t ship);
// What UpgradeShipClass would give now, leaving the ship and the dice as they are: the
// days a "return for refit" order given at this moment will set.
int32_t PreviewShipRefitDays(int16_t ship);
// An estimate of the refit days from Ship.arrivalBase that changes nothing and draws
// nothing: what a screen may show before the player decides.
int16_t EstimateRefitDays(int16_t ship);
// The estimate from the base given.
int16_t EstimateRefitDaysAt(int16_t ship, int16_t base);
