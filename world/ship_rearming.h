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
