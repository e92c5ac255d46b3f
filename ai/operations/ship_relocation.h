#pragma once
#include <cstdint>

// Moves of a headquarters' ships between its bases, and the evacuation of a base about
// to fall.

// The target that the task-force builders measure endurance against while ships move.
extern int16_t gCoverTarget;

// Empties a base of its ships before it is captured: each kind of ship is formed into
// task forces sent to the nearest friendly port. Ships that no step takes stay in port.
void RelocateShipsFromBase(int16_t base);

// The moves of one kind of ship of the headquarters from one base to another; each
// forms task forces while ships of its kind are left.
void RelocateCarriers(int16_t headquarters, int16_t from, int16_t to);
void MoveShipsBetweenBases(int16_t headquarters, int16_t from, int16_t to);
void RelocateFastTransports(int16_t headquarters, int16_t from, int16_t to);
void RelocateReplenishmentShips(int16_t headquarters, int16_t from, int16_t to);
void RelocateTransportShips(int16_t headquarters, int16_t from, int16_t to, int16_t cargoDestination);
void RelocateAswShips(int16_t headquarters, int16_t from, int16_t to);
void FormSubPatrolsForBase(int16_t headquarters, int16_t from, int16_t to);
void RelocateHeavyCombatShips(int16_t headquarters, int16_t from, int16_t to);
