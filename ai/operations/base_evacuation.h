#pragma once
#include <cstdint>

// Moves of all of a headquarters' ships of a kind from one base to another, the
// gathering of its oilers, and the evacuation of a base about to fall.

// Empties a base of its ships before it is captured: each kind of ship is formed into
// task forces sent to the nearest friendly port. Ships that no step takes stay in port.
void RelocateShipsFromBase(int16_t base);

// The moves of one kind of ship of the headquarters from one base to another; each
// forms task forces while ships of its kind are left.
void RelocateCarriers(int16_t headquarters, int16_t from, int16_t to);
void MoveShipsBetweenBases(int16_t headquarters, int16_t from, int16_t to);
void RelocateFastTransports(int16_t headquarters, int16_t from, int16_t to);
void RelocateReplenishmentShips(int16_t headquarters, int16_t from, int16_t to);
// Amphibious and transport task forces go to `to`; cargo and tanker task forces to the
// cargo destination.
void RelocateTransportShips(int16_t headquarters, int16_t from, int16_t to, int16_t cargoDestination);
void RelocateAswShips(int16_t headquarters, int16_t from, int16_t to);
void FormSubPatrolsForBase(int16_t headquarters, int16_t from, int16_t to);

// Sends the headquarters' empty oiler task forces to the destination and forms tanker
// task forces at its other bases; those at a base rich in fuel first load it at the
// fuel base.
void RehomeOilerTaskForces(int16_t hq, int16_t destination, int16_t fuelBase);
