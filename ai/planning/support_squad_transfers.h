#pragma once

#include <cstdint>

// Aviation support squads that follow air groups to their new bases.

// Brings support squads to the base from the nearby base with the most to spare for the
// aircraft there.
void SupplySupportSquadsToBase(int16_t base);
// The unit of the base's side in its hex (not a base's own) holding the most support
// squads; 0 when none holds any.
int16_t FindSupportDonorUnit(int16_t base);
// A unit of the template in the location's hex, else a new one made from the template
// there; 0 when no unit row is free.
int16_t FindOrCreateUnitAtLocation(int16_t templateUnit, int16_t location);
// Moves aviation support squads from the giving unit into the receiving unit's first
// support slot (by slot: into the slot of the same index).
void TransferSupportSquads(int16_t giver, int16_t receiver, int32_t amount, int16_t donorBase,
                           int16_t receivingBase);
void TransferSupportSquadsBySlot(int16_t giver, int16_t receiver, int32_t amount, int16_t donorBase,
                                 int16_t receivingBase);
