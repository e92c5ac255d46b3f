#pragma once

#include <cstdint>

// Tools that shape the computer's task forces: forming a new task force from ships of a
// task force or a port, and detaching ships into a new one.

// The source task force's transports and loaded ships form a new task force for the
// destination; the new id (0 when none was formed).
int16_t FormTaskForceFromLocationShips(int16_t source, int16_t destination);
// Cargo ships of a base or task force form a supply task force for the destination.
int16_t FormTaskForceFromPortShips(int16_t source, int16_t destination);
// Empty tankers of the task force form a new task force for the base.
int16_t DetachShipsIntoNewTaskForce(int16_t taskForce, int16_t base);
