#pragma once

#include <cstdint>

// Barge and PT-boat forces: the pools they are drawn from, turning supplies into them
// at a base or aboard a task force, and the day steps that mark forces made of them.

// Task forces of barges only get the barge mission.
void SetBargeTaskForceMissions();
// Task forces of PT boats only get the PT-boat mission.
void SetPtBoatTaskForceMissions();
// What a barge costs in supplies when it is activated; 0 for a ship that is no barge.
int16_t BargeShipCapacity(int16_t ship);
// The first free barge (neither at a base nor in a task force) among ships first to end
// whose barge capacity is 1 to need; 0 when none.
int16_t FindAvailableBargeShip(int32_t need, int16_t first, int16_t end);
// The first free PT boat among ships first to end; 0 when none.
int16_t FindAvailablePtBoatShip(int16_t first, int16_t end);
// Turns a base's supplies above 10000 into a new barge or PT-boat task force there; the
// new force is left selected.
void ActivateBaseBarges(int16_t base);
void ActivateBasePtBoats(int16_t base);
// Turns the supplies the task force's ships carry into a new barge or PT-boat task
// force at its place.
void ActivateBargeTaskForce(int16_t taskForce);
void ActivatePtBoatTaskForce(int16_t taskForce);
