#pragma once
#include <cstdint>

// Supplies a complete reload of the ship costs, by its type.
int32_t GetShipRearmSupplyCost(int16_t ship);
// Reloads the ship's weapons against the base's supplies (torpedoes and mines only at
// a port that can handle them, else from tenders in the hex); returns the supplies
// spent, 0 when the ship was not rearmed.
int32_t RearmShipAtBase(int16_t ship, int16_t base);
// Refills the slot from every qualifying tender at the location or in its hex.
void RearmSlotFromTender(int16_t location, int16_t ship, int32_t slot);
// Refills a minelayer's slot from the first mine tender at the location or in its hex.
void RearmSlotFromMineTender(int16_t location, int16_t ship, int32_t slot);

// Supplies an at-sea reload of the ship's guns (torpedoes are not reloaded at sea)
// would cost; 0 when nothing is missing.
int32_t CalcShipAtSeaRearmCost(int16_t ship);
int32_t CalcTaskForceRearmNeed(int16_t taskForce);
// Ships of the task force reload from ammunition ships in or beside it.
void RearmTaskForceAtSea(int16_t taskForce);
// The first ammunition ship in or beside the task force holding `need` supplies.
int16_t FindAmmunitionShip(int16_t taskForce, int32_t need);
// The ship reloads its guns from the ammunition ship's stock.
void RearmShipFromAmmunitionShip(int16_t ship, int16_t ammunitionShip);
