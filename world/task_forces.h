#pragma once

#include <cstdint>

// Task forces are Location rows of type 12 in their side's range (7000-7999 side 0,
// 8000-8999 side 1), each holding a chain of ships.

// Only task forces whose Location.controlTag matches are disbanded while it is above 0.
extern int16_t gDisbandFilter;

// A new task force at the creator's hex and side in the first free row from
// 7001 + 1000 × side; 0 when the side's range is full.
int16_t CreateTaskForce(int16_t creator);
// As CreateTaskForce, never taking the last `reserved` rows of the range, and keeping
// the row's load order, control tag, convoy, speed and disband settings.
int16_t CreateTaskForceWithReserve(int16_t creator, int16_t reserved);
// Dissolves every task force whose chain holds none of its own ships (and stray
// task-force records among bases and units).
void PurgeEmptyTaskForces();
// Docks the task force at the selected base or the first friendly port in its hex;
// false (and undocked) when there is none.
bool SetTaskForceDockingBase(int16_t taskForce);
// Disbands the task force at the base of its hex, returning its ships to port.
bool DisbandTaskForce(int16_t taskForce);
// Disbands the task force at the given base, handing its carried air groups ashore.
bool DisbandTaskForceAtBase(int16_t taskForce, int16_t base);
// Lands the air groups the task force carries at the base, when it has an airfield.
void HandOnCarriedAirGroups(int16_t taskForce, int16_t base);
