#pragma once

#include <cstdint>

// The ship reinforcement schedule: a side's ships still to come, when and where each
// arrives and, for the Japanese side building its own ships, how fast each is built.

// The schedule of a side; 1 after Exit (here or in a ship sheet), else 0.
int32_t ShipReinforcementScreen(int16_t side);
// Ships with ids in [firstShip, endShip) neither at a base nor in a task force whose class
// is of a barge type (AG, LCM, LCVP, LCT), or of the PT type, due within 30 days.
int32_t CountArrivingLandingCraft(int16_t firstShip, int16_t endShip);
int32_t CountArrivingPtBoats(int16_t firstShip, int16_t endShip);
// The build rate a click on the rate of the ship makes: Halted, Normal, Accelerated in
// turn, but a ship is accelerated only in its last 30 days per point of durability and
// halted only in its last 10.
uint8_t NextShipBuildRate(int16_t ship);
