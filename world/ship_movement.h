#pragma once

#include <cstdint>

// Ship and task-force speeds, movement allowances, endurance and the charges of each
// hex step. Movement is counted in units of which a hex costs 60; a ship of speed v has
// 12 × v units in a pulse.

constexpr int32_t MOVE_UNITS_PER_HEX = 60;
// Endurance of a task force without ships.
constexpr int32_t NO_SHIPS_ENDURANCE = 32000;

int16_t GetShipCruiseSpeed(int16_t ship);
// The cruise speed without the task force's speed-mode rule.
int16_t GetShipCruiseSpeedCached(int16_t ship);
int16_t GetShipMaxSpeed(int16_t ship);
// Movement units the ship has left this pulse at cruise and at full speed.
int32_t GetShipCruiseMoveAllowance(int16_t ship);
int32_t GetShipFullMoveAllowance(int16_t ship);
// The least allowance of the task force's ships; 999 without ships.
int32_t GetTaskForceCruiseMoveAllowance(int16_t taskForce);
int32_t GetTaskForceFullMoveAllowance(int16_t taskForce);
// The least speed of the task force's ships, at least 5; kept in its cache bytes.
int16_t CalcTaskForceCruiseSpeed(int16_t taskForce);
int16_t CalcTaskForceMaxSpeed(int16_t taskForce);
// 1 (slowest) to 6 by the least maximum speed.
int16_t GetTaskForceSpeedClass(int16_t taskForce);
// The least ship endurance, stored in Location.tfEndurance; 32000 without ships.
int32_t CalcTaskForceEndurance(int16_t taskForce);
// Charges one hex to the ship (fuel, movement, breakdown chance); returns the
// endurance taken.
int32_t ChargeShipMoveStep(int16_t ship);
// Charges one hex to every ship of the task force.
void ChargeTaskForceMoveStep(int16_t taskForce);
// Takes endurance from every ship, never more from one than half of what it has; a
// ship that cannot give the amount lowers it for the ships after it.
void DrainTaskForceFuel(int16_t taskForce, int32_t amount);
// Keep fuel and endurance in step: endurance = class endurance × fuel / class fuel.
void UpdateShipEnduranceFromFuel(int16_t ship);
void UpdateShipFuelFromEndurance(int16_t ship);
// The class's durability lowered by the ship's damage and flooding.
int32_t ScaleShipClassValueByDamage(int16_t ship);
// Anti-submarine ammunition aboard.
int32_t SumShipAswLoad(int16_t ship);
// Rounded straight-line distance; 99999 when any coordinate is below 1.
int32_t PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
