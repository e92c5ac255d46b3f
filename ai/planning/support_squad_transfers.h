#pragma once

#include <cstdint>

// Aviation support squads that follow air groups to their new bases.

// A unit of the template in the location's hex, else a new one made from the template
// there; 0 when no unit row is free.
int16_t FindOrCreateUnitAtLocation(int16_t templateUnit, int16_t location);
// Moves aviation support squads from the giving unit into the receiving unit's first
// support slot (by slot: into the slot of the same index).
void TransferSupportSquads(int16_t giver, int16_t receiver, int32_t amount, int16_t donorBase,
                           int16_t receivingBase);
void TransferSupportSquadsBySlot(int16_t giver, int16_t receiver, int32_t amount, int16_t donorBase,
                                 int16_t receivingBase);
// Sends aviation support squads to the base from a donor base that can spare them.
void SupplySupportSquadsToBase(int16_t base);
