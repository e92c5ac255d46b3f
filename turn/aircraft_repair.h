#pragma once

#include <cstdint>

class AirGroupIndex;

// Ready, reserve and damaged float planes and float fighters of the groups aboard a ship.
int32_t CountFloatPlanesOnShip(int16_t ship);
// The same for patrol planes, float planes and float fighters of the arrived groups at
// a location.
int32_t CountSeaplanesAtLocation(int16_t location);
// The same two, with the groups looked up in a current index.
int32_t CountFloatPlanesOnShip(int16_t ship, const AirGroupIndex& airGroups);
int32_t CountSeaplanesAtLocation(int16_t location, const AirGroupIndex& airGroups);
// True when a plane of the type can be ferried from the base to `home` through friendly
// supplied airfields.
bool HasFerryRoute(int16_t base, int16_t home, int16_t aircraftType);

// The daily aircraft repair: planes move between ready, repair and reserve by the
// support, supply and facilities where their group stands.
void RepairBaseAircraft();
void RepairShipboardAircraft();
// Daily upkeep of every group's commander, morale and pilots.
void RepairAircraft(int32_t show);
