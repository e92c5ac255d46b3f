#pragma once
#include <cstdint>

// Damage of bases by bombing and shelling.

// Applies one hit of the device to the location.
int32_t BombLocationElement(int16_t device, int16_t location);
int16_t DestroyAircraftOnGround(int16_t base, int16_t hits, int16_t planes, uint8_t planeClass);
void BombUnitsAtBase(int16_t base, int16_t device);
void StrafeUnitsAtBase(int16_t base, int16_t strength, int16_t antiArmor);
int16_t PickUnitAtBase(int16_t base);
int16_t PickStrafeShip(int16_t location);
int16_t PickIndustrySlot(int16_t location, int16_t kind);
bool IsHomeIndustryBase(int16_t location);
int32_t CountBasePlanesByState(int16_t base, uint8_t planeClass);
int16_t PickAirGroupAtBase(int16_t base, uint8_t planeClass, int32_t n);
void RecountBaseAirGroups(int16_t base);
void RaiseBaseThreat(int16_t location, int32_t planes);
int32_t ShellBaseFromSea(int16_t device, int32_t shots, int16_t base);
int16_t PickShipForShoreFire(int16_t ship);
int16_t CountEnemyBombardmentShips(int16_t location);
// Turns the base's pending bomb damage into lost elements.
void UpdateBaseElementSlots(int16_t base);
