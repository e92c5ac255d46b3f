#pragma once

#include <cstdint>

// Air transport: troops, drops, pick-ups and supply flown by transport groups, and the
// anti-aircraft fire of one location.

// The transport block of the afternoon: troop flights and paradrops, pick-ups that
// bring a unit home, then supply runs; each walks every air group.
void FlyTroopTransportAndDrops();
void FlyAirTransportPickups();
void FlySupplyTransportMissions();
// Flak points of the location's guns against planes at the altitude over (x, y); 0
// when the location does not stand there.
int32_t GroundFlakOfLocation(int16_t location, int16_t x, int16_t y, uint16_t altitude);

// One transport plane's way to the destination: the flak over an enemy destination,
// then the enemy patrols over its hex. True when the plane was lost on the way.
void ApplyDestinationFlak(int32_t plane, int16_t destination);
bool FlyTransportLeg(int32_t plane, int16_t destination);

// One plane's load of the unit's elements, from the TOE slot the cursor (the plane's
// number in the run) points at: lifted into the part at a friendly field, dropped onto
// enemy ground, or lost with a plane that did not arrive.
void LiftUnitLoad(int16_t aircraftType, int16_t part, int16_t unit, int32_t cursor);
void DropUnitLoad(int16_t aircraftType, int16_t part, int16_t unit, int32_t cursor);
void LoseAirliftedLoad(int16_t aircraftType, int16_t unit, int32_t cursor);
// The first TOE slot holding aviation support elements; -1 when none.
int32_t FindSupportDeviceSlot(int16_t unit);

// One plane's load of supplies taken from home: delivered at the destination (a unit
// gets a random part of it), or lost with the plane.
void DeliverSupplyLoad(int16_t aircraftType, int16_t destination, int16_t home);
void LoseSupplyLoad(int16_t aircraftType, int16_t home);

// The ready planes' green pilots learn a little from every run; returns the planes
// listed.
int32_t TrainTransportPilots(int16_t group);
