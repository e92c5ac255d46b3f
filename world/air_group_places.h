#pragma once

#include <cstdint>

// Where an air group is: its base, or for a group aboard ship n (location 9000 + n)
// the ship's task force, else the ship's base.

// The ship the group is aboard (location − 9000 when that is 0 or more), else 0.
int16_t GetAirGroupShip(int16_t group);
// The group's place; 0 for a ship-based group while the orders map picks in modes 3
// and 4; 1 for anything outside the location table.
int16_t GetAirGroupLocation(int16_t group);
// The same look-up under its second name.
int16_t LocateAirGroup(int16_t group);
// As GetAirGroupLocation, but a location of 1-9000 is returned as it stands (9000
// then becomes 1), and 0 or below, or the pick-mode case, give 1.
int16_t FindAirGroupLocation(int16_t group);
