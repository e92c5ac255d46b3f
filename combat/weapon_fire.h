#pragma once
#include <cstdint>

// Guns and torpedoes of ships fired at ships.

// Shots of the device at the target ship; the aspect goes on to the hit.
void FireWeaponAtShip(int16_t device, int16_t shots, int16_t target, int16_t aspect);
// An exchange of fire between two ships. Modes: 0 both fire; 1 only A, torpedoes only;
// 2 and 3 only A, every weapon through the gun test; 4 only A, torpedoes first. The
// caller sets gRaidDistance, gEngagementLimit and gCombatKind and resets
// gShipEngagementCount for a new battle.
void ExchangeShipFire(int16_t shipA, int16_t aspectA, int16_t shipB, int16_t aspectB, int16_t mode);
int16_t ShipRadarRating(int16_t ship);
