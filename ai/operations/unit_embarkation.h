#pragma once
#include <cstdint>

// Assigns ships of the task force to every ground unit bound to it and waiting in its
// hex: each chosen ship gets an empty fragment of the unit aboard (Ship.cargoUnit,
// Location.carryingShip) and the placeholder Ship.cargoLoad 1, until the room of the
// chosen ships covers the unit's load. Units of headquarters that never embark lose
// their binding instead.
void EmbarkUnitsOnTaskForce(int16_t taskForce);
