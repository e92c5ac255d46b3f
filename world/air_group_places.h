#pragma once

#include <cstdint>

// Where an air group is: its base, or for a group aboard ship n (location 9000 + n)
// the ship's task force, else the ship's base.

// The ship the group is aboard (location − 9000 when that is 0 or more), else 0.
int16_t GetAirGroupShip(int16_t group);
// The group's place; 0 (no place) for a ship-based group while the orders map picks in
// modes 3 and 4, and for a place outside the location table.
int16_t GetAirGroupLocation(int16_t group);
// The group's place whatever the orders map is doing: its base, or its ship's task
// force, else the ship's base; 0 when none.
int16_t GetAirGroupPlace(int16_t group);
// The same look-up under its second name.
int16_t LocateAirGroup(int16_t group);
// The same look-up under the name the selection stepping uses.
int16_t FindAirGroupLocation(int16_t group);
