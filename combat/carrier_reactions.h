#pragma once

#include <cstdint>

// Carrier task forces reacting to enemy carriers, combat air patrol over task forces at
// sea, and sub-groups flying home. FlyCapOverTaskForces is declared in
// combat/air_phases.h.

// Idle carrier task forces that detect an enemy carrier force close in on it.
void ReactCarriersToEnemyCarriers();
// One reaction step of the carrier task force toward the enemy carrier force: it and
// its following surface escorts move one hex along a sea route, keeping their orders.
void ReactCarrierTaskForce(int16_t taskForce, int16_t enemy);
// Flood of remaining steps from the start over the hex map (mode 0 sea, 1 land), then a
// climb back from the goal into gHexRoute; the number of route hexes, 0 when there is
// no route. A goal x below 0 floods from the start only (margin a is then the start's
// value) and gives 0.
int32_t FindReactionRoute(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, int32_t marginA,
                          int32_t marginB, int32_t mode);
// Keeps the combat air patrols over the task force on its hex after it moved.
void MoveCapFlightsWithTaskForce(int16_t taskForce);
// A direction near `direction` that leads from the task force's hex into open water;
// `direction` itself when none does.
int16_t PickOpenWaterDirection(int16_t taskForce, int16_t direction);
// The base fighter group on full patrol that would fly long-range CAP over the task
// force: most ready planes per hex to its next stop, within a quarter of its range;
// 0 when none qualifies.
int16_t ChooseCapGroupForTaskForce(int16_t taskForce);
// Sub-groups left at other bases fly back toward their parent group.
void RejoinAirSubGroups();
// Transfers the sub-group to the base, or to the friendly base within its range that
// lies nearest the base when the base is out of range.
void ReturnSubGroupTowardBase(int16_t subGroup, int16_t base);
