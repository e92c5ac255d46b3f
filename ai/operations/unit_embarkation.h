#pragma once
#include <cstdint>

// Assigns ships of the task force to every ground unit bound to it and waiting in its
// hex: each chosen ship gets an empty fragment of the unit aboard (Ship.cargoUnit,
// Location.carryingShip) and the placeholder Ship.cargoLoad 1, until the room of the
// chosen ships covers the unit's load. Units of headquarters that never embark lose
// their binding instead.
void EmbarkUnitsOnTaskForce(int16_t taskForce);
// Empty transport ships of the task force's port join it until it can carry the
// supplies the base asks for.
void AddTransportShipsForSupply(int16_t taskForce, int16_t base);
// Empty transport ships of the task force's port join it until it can carry the unit.
void AddTransportShipsForUnit(int16_t taskForce, int16_t unit);
// Waiting units of the target's headquarters board the task force as cargo.
void LoadHqUnitsAsCargo(int16_t taskForce, int16_t fromBase, int16_t target);
