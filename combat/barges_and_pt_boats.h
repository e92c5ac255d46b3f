#pragma once

#include <cstdint>

// Barge and PT-boat forces.

// Task forces of barges only get the barge mission.
void SetBargeTaskForceMissions();
// Task forces of PT boats only get the PT-boat mission.
void SetPtBoatTaskForceMissions();
// The first free barge (neither at a base nor in a task force) among ships first to end
// whose barge capacity is 1 to need; 0 when none.
int16_t FindAvailableBargeShip(int32_t need, int16_t first, int16_t end);
// The first free PT boat among ships first to end; 0 when none.
int16_t FindAvailablePtBoatShip(int16_t first, int16_t end);
// Turns the supplies the task force's ships carry into a new barge or PT-boat task
// force at its place.
void ActivateBargeTaskForce(int16_t taskForce);
void ActivatePtBoatTaskForce(int16_t taskForce);
