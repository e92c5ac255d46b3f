#pragma once
#include <cstdint>

// Refuelling of task forces in port and at sea. Every transfer also spends part of
// the receiving ship's pulse (Ship.tenderLoad).

// Refuels and rearms the task force at its docking base.
void ReplenishTaskForceAtBase(int16_t taskForce);
// The same on the player's command: the no-refuel order is ignored and the passes stop
// when the base has no fuel left.
void ReplenishTaskForceFromScreen(int16_t taskForce);
// Ships at sea take fuel from oilers and other ships of the task force and its hex,
// then ammunition from ammunition ships.
void RefuelWithinTaskForce(int16_t taskForce);
// The ship short of endurance that has pulse time left and the least endurance; 0 when
// none.
int16_t FindShipNeedingFuel(int16_t taskForce);
// The ship with the least fuel below its class fuel; 0 when none.
int16_t FindShipLowestFuel(int16_t taskForce);
// The best fuel source in or beside the task force holding more than `need`; 0 when
// none.
int16_t FindFuelSourceShip(int16_t taskForce, int32_t need);
// The nearest replenishment task force with at least `need` supplies, closer than 12
// hexes; 0 when none.
int16_t FindNearestReplenishTaskForce(int16_t location, int32_t need);
