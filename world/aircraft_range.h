#pragma once
#include <cstdint>

class RandomGen;

// Endurance, distance and weapon loads of planes. Plane record 0 serves the air data
// screens as a scratch plane, so plane 0 is accepted here.

// Distance flown on endurance e by the type (climb first, then cruise).
uint32_t GetAircraftSpeedAtAltitude(int32_t aircraftType, int32_t endurance);
// Endurance the type needs to fly distance d after climbing to altitude h.
int32_t CalcAircraftPerformance(int32_t aircraftType, int32_t distance, int32_t altitude);
// Plane.extraEndurance := the fuel of the drop tanks the plane carries.
void CalcPlaneDropTankFuel(int32_t plane);
// The plane's ten weapon slots from its group's settings (group above 0) or from its
// type's defaults; the endurance becomes the type's.
void SetPlaneLoadout(int32_t plane, int16_t airGroup, int32_t aircraftType);
// Drops or lightens bombs until the plane's endurance reaches the limit; returns the
// endurance reached, at most the limit.
uint32_t FitPlaneLoadoutToLimit(int32_t plane, uint32_t limit);
// Adjusts the plane's slots for a mission of the distance against the target. A plane of
// no group loads as a group with no orders. Its draws come from the game's dice, or from
// the generator given (the data sheets pass the looks generator).
void ChoosePlaneLoadout(int32_t plane, int32_t distance, int16_t target, RandomGen* dice = nullptr);

// Two figures of an aircraft type, 0 for no type: the endurance with the fuel of its
// default drop tanks, and the summed effect of its default guns (16-bit products, as
// the data screens always showed them).
int16_t GetAircraftEndurance(int32_t aircraftType);
int32_t GetAircraftGunValue(int32_t aircraftType);
