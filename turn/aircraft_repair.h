#pragma once
#include <cstdint>

// Changes up to `count` of the group's planes in state `from` to state `to`, in chain
// order: a plane made ready gets a pilot, any other loses its pilot, state 0 deletes
// it. The group's counters are the caller's. Returns the number changed.
int32_t ChangeAirGroupPlaneState(int16_t airGroup, uint8_t from, uint8_t to, int32_t count);
// Ready, reserve and damaged float planes and float fighters of the groups aboard a ship.
int32_t CountFloatPlanesOnShip(int16_t ship);
// The same for patrol planes, float planes and float fighters of the arrived groups at
// a location.
int32_t CountSeaplanesAtLocation(int16_t location);
// True when a plane of the type can be ferried from the base to `home` through friendly
// supplied airfields.
bool HasFerryRoute(int16_t base, int16_t home, int16_t aircraftType);

// The daily aircraft repair: planes move between ready, repair and reserve by the
// support, supply and facilities where their group stands.
void RepairBaseAircraft();
void RepairShipboardAircraft();
// Daily upkeep of every group's commander, morale and pilots.
void RepairAircraft(int32_t show);
