#pragma once
#include <cstdint>

// A bomb, torpedo, shell or mine hit on a ship. Callers set gRaidDistance, and
// gKamikazeAttack or gCoastalFire where they apply (world/combat_state.h), first.

// The aspect selects the armour row; attacks from above pass 4.
void ResolveShipHit(int16_t device, int16_t ship, int16_t aspect);
int16_t DeckPenetrationAtRange(int16_t calibreClass, int16_t penetration, int16_t range);
int16_t BeltPenetrationAtRange(int16_t calibreClass, int16_t penetration, int16_t range);
// 100, 75, 10 or 7.
int32_t ShipEvasionFactor(int16_t ship);
// Whether a mount of the facing bears on the aspect: 2 always, 1 on an even draw
// (RollRandom(2) below it), 0 never (also for codes beyond the table).
int32_t MountExposure(int16_t aspect, int32_t facing);
