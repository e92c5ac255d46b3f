#pragma once
#include <cstdint>

// Ships, air groups and ground units entering play at the end of the day: at their own
// arrival base while their side holds it, else at their nationality's reinforcement
// base.

// Daily arrivals of ships.
void ArriveShipReinforcements();
// Daily arrivals of air groups.
void ArriveAirGroupReinforcements();
// Daily arrivals of ground units.
void ArriveGroundUnitReinforcements();

// Equips an arriving side-0 unit from the national pools, upgrading devices the pools
// lack; when even that fails the unit arrives at a quarter strength. Always true.
bool PrepareArrivingGroundUnit(int16_t unit);
// Replaces the slot's device by its successor's successor, its successor or a
// predecessor that the side's pool can supply in full; false when none can.
bool UpgradeSlotDeviceFromPool(int16_t unit, int32_t slot);
// The same for the group's aircraft type and `planes` planes.
bool UpgradeAirGroupTypeFromPool(int16_t airGroup, int32_t planes);
